/*
 * Reads the layouts into plain records first and checks them afterwards, since a check of one
 * layout follows its sub-layouts into others. The game's walk leaves each record in shared static
 * fields that the next record overwrites, so readLayout copies them out one by one. LayoutChecker
 * keeps the copies, runs its checks on each expected layout and gathers the faults in one list. A
 * layout that gave neither records nor a stop is passed over in silence.
 */
#include "tools/contentcheck/LayoutChecks.h"

#include "engine/TextPack.h"
#include "game/core/cGame.h"
#include "game/frontend/LayoutWalk.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/contentcheck/ArchiveContents.h"
#include "tools/contentcheck/InterfacePalettes.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace contentcheck {

namespace {

constexpr const char* kEntry = "layouts";
constexpr std::int32_t kNoText = -1;
constexpr std::int32_t kNoLayout = -1;

// One record as the game's walk read it into the current element.
struct Element {
    std::int32_t layout;
    std::int32_t offset;
    std::int32_t type;
    std::int32_t id;
    std::int32_t sprite;
    std::int32_t textId;
    std::int32_t textSlot;
    std::int32_t height;
    std::int32_t subLayout;
};

struct ReadLayout {
    std::vector<Element> elements;
    std::string stop;  // why the walk ended before the layout's end; "" at its end
};

// A text element's sprite field names its font, which is why the text types count here too.
bool namesSprite(std::int32_t type)
{
    return type == layout::LAYOUT_ELEM_FRAME || type == layout::LAYOUT_ELEM_TEXT ||
           type == layout::LAYOUT_ELEM_TEXT_BOX || type == layout::LAYOUT_ELEM_ANIM;
}

bool isText(std::int32_t type)
{
    return type == layout::LAYOUT_ELEM_TEXT || type == layout::LAYOUT_ELEM_TEXT_BOX;
}

Element current(std::int32_t layout, std::int32_t offset)
{
    const StaticFields& f = statics();
    // The second parameter is taken as a layout number for this type alone; other types get
    // kNoLayout, so later code can test subLayout without looking at the type.
    const bool sub = f.cGame_s_elemType == layout::LAYOUT_ELEM_SUBLAYOUT;
    return {layout,
            offset,
            f.cGame_s_elemType,
            f.cGame_s_elemId,
            f.cGame_s_elemSprite,
            f.cGame_s_elemTextId,
            f.cGame_s_elemTextSlot,
            f.cGame_s_elemH,
            sub ? f.cGame_s_elemParamB : kNoLayout};
}

// The layout's records through the game's walk; the walk's own log lines name a stop too.
ReadLayout readLayout(std::int32_t id)
{
    ReadLayout read;
    // The result stays empty, without a stop, which check takes as nothing to report.
    if (!layout::selectLayout(id)) return read;
    StaticFields& f = statics();
    while (layout::recordAhead(id)) {
        // Taken before the reads below move the position on, so that a fault can point to the
        // record's start.
        const std::int32_t offset = f.cGame_s_layoutPos;
        cGame::layoutReadElement(0);
        // The type comes from the call above and selects what this one reads, so the two calls
        // cannot change places.
        cGame::layoutReadElement(f.cGame_s_elemType + 1);
        read.elements.push_back(current(id, offset));
    }
    const std::int32_t at = f.cGame_s_layoutPos;
    // The walk ended with data left over. At exactly the array's length it has consumed
    // everything, and stop stays empty.
    if (f.cGame_s_layout != nullptr && at < f.cGame_s_layout->m_length) {
        read.stop = "the records stop at offset " + std::to_string(at) +
                    ": a record cut short or of a type above 8";
    }
    return read;
}

// The offset tells apart two elements that share an id.
std::string where(const Element& e)
{
    return "element " + std::to_string(e.id) + " (offset " + std::to_string(e.offset) + ")";
}

class LayoutChecker {
public:
    std::vector<CheckFault> run()
    {
        cGame::loadLayouts();
        // All layouts are read before any is checked: the checks keep pointers into these records,
        // and a map does not move its entries when others are added.
        for (std::int32_t id = 0; id < kFirstScenePair; ++id) m_layouts[id] = readLayout(id);
        for (const ExpectedPack& pack : expectedPacks()) {
            if (std::string(pack.entry) != kEntry) continue;
            for (const ExpectedItems& items : pack.items) {
                for (std::int32_t id = items.first; id <= items.last; ++id) check(id);
            }
        }
        // Moves the list out, so a checker serves for one run; layoutFaults makes a new one for
        // each call.
        return std::move(m_faults);
    }

private:
    void fault(std::int32_t id, std::string message)
    {
        m_faults.push_back({kEntry, id, std::move(message)});
    }

    void check(std::int32_t id)
    {
        const ReadLayout& read = m_layouts[id];
        // Having no elements is not enough to skip: a walk that stopped at its first record has
        // none either, but has a stop to report.
        if (read.elements.empty() && read.stop.empty()) return;
        if (!read.stop.empty()) fault(id, read.stop);
        std::set<std::int32_t> ids;
        for (const Element& e : read.elements) {
            // The insert fails from the second use on, so an id used three times gives two faults.
            if (!ids.insert(e.id).second) fault(id, where(e) + ": the id is used twice");
            checkTexts(id, e);
        }
        checkInterfaces(id);
        checkCycle(id);
        if (const LayoutRules* rules = rulesOfLayout(id)) checkTouched(id, *rules);
    }

    void checkTexts(std::int32_t id, const Element& e)
    {
        if (!isText(e.type)) return;
        if (e.textSlot < -1 || e.textSlot >= layout::kTextSlotCount) {
            fault(id, where(e) + ": text slot " + std::to_string(e.textSlot) + " is not -1..9");
        }
        // A slot other than -1 supplies the text itself, so the text id matters only without one,
        // and -1 there means no text at all.
        if (e.textSlot != -1 || e.textId == kNoText) return;
        // The range is tested first, so getString is asked only for ids below the loaded count.
        const bool present = e.textId >= 0 && e.textId < statics().cGame_s_textCount &&
                             TextPack::getString(e.textId)->length() > 0;
        if (!present) {
            fault(id, where(e) + ": text " + std::to_string(e.textId) + " is missing or empty");
        }
    }

    // Every sprite the layout and its sub-layouts name against the interfaces of its rules.
    void checkInterfaces(std::int32_t id)
    {
        const LayoutRules* rules = rulesOfLayout(id);
        std::set<std::int32_t> visited;
        std::vector<const Element*> named;
        collectSprites(id, visited, named);
        for (const Element* e : named) {
            // A layout without rules can only be held to the range of interface numbers; one with
            // rules must use an interface from their list, in its sub-layouts as well.
            const bool allowed =
                rules == nullptr
                    ? e->sprite >= 0 && e->sprite < layout::kInterfaceCount
                    : std::ranges::find(rules->interfaces, e->sprite) != rules->interfaces.end();
            if (!allowed) {
                const std::string in =
                    e->layout == id ? "" : " of sub-layout " + std::to_string(e->layout);
                fault(id, where(*e) + in + ": sprite " + std::to_string(e->sprite) +
                              " is no interface loaded wherever layout " + std::to_string(id) +
                              " is painted");
            }
        }
    }

    void collectSprites(std::int32_t id, std::set<std::int32_t>& visited,
                        std::vector<const Element*>& named)
    {
        // The visited set ends the recursion when sub-layouts form a ring, and lists the sprites
        // of a layout used twice only once.
        if (id < 0 || id >= layout::kLayoutCount || !visited.insert(id).second) return;
        for (const Element& e : m_layouts[id].elements) {
            if (namesSprite(e.type)) named.push_back(&e);
            if (e.subLayout != kNoLayout) collectSprites(e.subLayout, visited, named);
        }
    }

    void checkCycle(std::int32_t id)
    {
        std::vector<std::int32_t> path;
        // The ring need not include id itself: for 5 to 7 to 9 to 7 the path ends as 5, 7, 9, 7,
        // and its last entry names layout 7.
        if (leadsBack(id, path))
            fault(id, "its sub-layouts lead back to layout " + std::to_string(path.back()));
        for (const Element& e : m_layouts[id].elements) {
            if (e.subLayout != kNoLayout &&
                (e.subLayout < 0 || e.subLayout >= layout::kLayoutCount))
                fault(id, where(e) + ": sub-layout " + std::to_string(e.subLayout) +
                              " is outside 0..97");
        }
    }

    // True when a sub-layout chain from id reaches a layout already on path.
    bool leadsBack(std::int32_t id, std::vector<std::int32_t>& path)
    {
        if (std::ranges::find(path, id) != path.end()) {
            path.push_back(id);
            return true;
        }
        path.push_back(id);
        for (const Element& e : m_layouts[id].elements) {
            if (e.subLayout >= 0 && e.subLayout < layout::kLayoutCount &&
                leadsBack(e.subLayout, path))
                return true;
        }
        // Only layouts still being entered stay on path, so one reached by two separate branches
        // is no ring.
        path.pop_back();
        return false;
    }

    // Each touched element gives at most one fault, as the tests form one chain: presence, type,
    // height, then palettes. Of elements that share an id, the first is judged.
    void checkTouched(std::int32_t id, const LayoutRules& rules)
    {
        for (const TouchedElement& touched : rules.touched) {
            const auto& elements = m_layouts[id].elements;
            const auto found = std::ranges::find(elements, touched.id, &Element::id);
            const std::string name = "element " + std::to_string(touched.id);
            if (found == elements.end()) {
                fault(id, name + ", which the code uses, is missing");
            } else if ((touched.types >> found->type & 1) == 0) {
                fault(id, name + " is of type " + std::to_string(found->type) +
                              ", which does not serve the code's use");
            } else if (touched.positiveHeight && found->height <= 0) {
                fault(id, name + " needs a height above 0");
            } else if (touched.leastPalettes > 0) {
                checkPalettes(id, *found, touched.leastPalettes);
            }
        }
    }

    // Keeps the answer per interface, a failed load included, because each lookup opens the pack
    // and loads at least one sprite where a resource exists.
    InterfaceSprite spriteOf(std::int32_t iface)
    {
        auto known = m_sprites.find(iface);
        if (known == m_sprites.end())
            known = m_sprites.emplace(iface, interfaceSprite(iface)).first;
        return known->second;
    }

    // The code draws the element in palettes up to least - 1, which its sprite must hold.
    void checkPalettes(std::int32_t id, const Element& e, std::int32_t least)
    {
        const InterfaceSprite sprite = spriteOf(e.sprite);
        // A count of -1 is left to the item's own check. With least 3 the palettes drawn are 0 to
        // 2, so a sprite with 2 is reported as lacking palette 2.
        if (sprite.palettes < 0 || sprite.palettes >= least) return;
        fault(id, "element " + std::to_string(e.id) + " is drawn in palette " +
                      std::to_string(least - 1) + ", which sprite " + std::to_string(e.sprite) +
                      " (pack 1 item " + std::to_string(sprite.item) + ") lacks: it has " +
                      std::to_string(sprite.palettes));
    }

    std::map<std::int32_t, ReadLayout> m_layouts;
    std::map<std::int32_t, InterfaceSprite> m_sprites;  // by interface, read once
    std::vector<CheckFault> m_faults;
};

}  // namespace

std::vector<CheckFault> layoutFaults()
{
    LayoutChecker checker;
    return checker.run();
}

}  // namespace contentcheck
