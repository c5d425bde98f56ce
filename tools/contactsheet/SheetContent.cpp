#include "device/io/ResourceArchive.h"
#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "runtime/ClassTable.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/contactsheet/ContactSheet.h"
#include "tools/contentcheck/ArchiveContents.h"

#include <string_view>
#include <utility>

namespace contactsheet {

namespace {

using contentcheck::CheckedKind;
using contentcheck::ExpectedItems;
using contentcheck::ExpectedPack;

constexpr std::string_view kBootPack = "boot";
// A palette's text goes on the purple of the screens without a picture, or on paper when it
// is too dark for the purple.
constexpr std::int32_t kDarkGround = 0x3B115A;
constexpr std::int32_t kLightGround = 0xECE6D8;
constexpr std::int32_t kDarkestOnPurple = 110;
constexpr char16_t kSample[] = u": The quick brown fox jumps over the lazy dog. 0123456789 ,/+-:%#";

std::u16string decimal(std::int32_t n)
{
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

// "1 frame", "14 frames".
std::u16string counted(std::int32_t n, const std::u16string& noun)
{
    return decimal(n) + u" " + noun + (n == 1 ? u"" : u"s");
}

std::u16string unitsOf(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

String* packName(const ExpectedPack& pack)
{
    return newStringFromAscii((std::string("/") + pack.entry).c_str());
}

// The first item of kind that the pack's table lists; -1 when it lists none.
std::int32_t firstOfKind(const ExpectedPack& pack, CheckedKind kind)
{
    for (const ExpectedItems& items : pack.items) {
        if (items.kind == kind) return items.first;
    }
    return -1;
}

// The pack's item total; 0 when the archive holds no such pack.
std::int32_t itemTotal(String* pack)
{
    if (ResourceArchive::find(pack) < 0) return 0;
    ResourcePack::openPack(pack);
    return statics().cGame_s_packName != nullptr ? statics().cGame_s_packItemCount : 0;
}

// The pack's font with its character map; null when the pack holds no such pair.
ASprite* packFont(const ExpectedPack& pack)
{
    const std::int32_t fontItem = firstOfKind(pack, CheckedKind::Font);
    const std::int32_t mapItem = firstOfKind(pack, CheckedKind::CharMap);
    if (fontItem < 0 || mapItem < 0) return nullptr;
    String* name = packName(pack);
    const std::int32_t total = itemTotal(name);
    if (fontItem >= total || mapItem >= total || ResourcePack::selectPackItem(mapItem) <= 0)
        return nullptr;
    Object* map = ResourcePack::readPackArray(mapItem);
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) return nullptr;
    ASprite* font = loadedSprite(name, fontItem);
    if (font == nullptr) return nullptr;
    font->setCharMap(static_cast<ShortArray*>(map));
    return font->m_charMapSize > 0 ? font : nullptr;
}

// The ground that palette's text reads on: judged by its most opaque colour's brightness.
std::int32_t sampleGround(const ASprite* font, std::int32_t palette)
{
    const Object* entry = font->m_palettes != nullptr ? font->m_palettes->data()[palette] : nullptr;
    if (entry == nullptr || entry->m_classIndex != index(ClassId::IntArray)) return kDarkGround;
    const auto* colours = static_cast<const IntArray*>(entry);
    std::uint32_t strongest = 0;
    for (std::int32_t i = 0; i < colours->m_length; ++i) {
        const auto colour = static_cast<std::uint32_t>(colours->data()[i]);
        if ((colour >> 24) >= (strongest >> 24)) strongest = colour;
    }
    const std::uint32_t r = strongest >> 16 & 0xFF, g = strongest >> 8 & 0xFF, b = strongest & 0xFF;
    return (30 * r + 59 * g + 11 * b) / 100 >= kDarkestOnPurple ? kDarkGround : kLightGround;
}

// Builds the sections pack by pack. It lives on the native stack, so the fonts it holds stay
// reachable for the collector.
class Collector {
public:
    void findBootFont()
    {
        for (const ExpectedPack& pack : contentcheck::expectedPacks()) {
            if (m_labelFont == nullptr && pack.entry == kBootPack) m_labelFont = packFont(pack);
        }
    }

    void addFonts()
    {
        for (const ExpectedPack& pack : contentcheck::expectedPacks()) {
            ASprite* font = packFont(pack);
            if (font == nullptr) continue;
            if (m_labelFont == nullptr) m_labelFont = font;
            addFont(font, unitsOf(pack.entry) + u"/" +
                              decimal(firstOfKind(pack, CheckedKind::Font)) + u" with " +
                              decimal(firstOfKind(pack, CheckedKind::CharMap)));
        }
    }

    // Items past the pack's total are the checker's to report.
    void addSprites()
    {
        for (const ExpectedPack& pack : contentcheck::expectedPacks()) {
            std::int32_t total = -1;  // read once the pack lists a picture
            for (const ExpectedItems& items : pack.items) {
                const bool font = items.kind == CheckedKind::Font;
                if (items.kind != CheckedKind::Sprite && !font) continue;
                if (total < 0) total = itemTotal(packName(pack));
                for (std::int32_t item = items.first; item <= items.last && item < total; ++item)
                    addSprite(pack, item, font);
            }
        }
    }

    std::vector<Section> take() { return std::move(m_sections); }

private:
    sprite::Picture label(const std::u16string& text)
    {
        if (m_labelFont == nullptr) return {};
        m_labelFont->m_currentPalette = 0;
        return textPicture(m_labelFont, text, kSheetGround);
    }

    void addFont(ASprite* font, const std::u16string& name)
    {
        Section section{label(name), {}};
        for (std::int32_t p = 0; p < font->m_paletteCount; ++p) {
            font->m_currentPalette = p;
            const std::u16string line = u"palette " + decimal(p) + kSample;
            section.rows.push_back({textPicture(font, line, sampleGround(font, p))});
        }
        m_sections.push_back(std::move(section));
    }

    // A row per palette (a font's glyphs in its first only, its section shows the rest).
    void addSprite(const ExpectedPack& pack, std::int32_t item, bool font)
    {
        ASprite* sprite = loadedSprite(packName(pack), item);
        if (sprite == nullptr) return;
        const std::int32_t frames = sprite->getFrameCount();
        const std::int32_t palettes = font ? 1 : std::max(sprite->m_paletteCount, 1);
        Section section{
            label(unitsOf(pack.entry) + u"/" + decimal(item) + u" (" + counted(frames, u"frame") +
                  u", " + counted(sprite->m_paletteCount, u"palette") + u")"),
            {}};
        for (std::int32_t p = 0; p < palettes; ++p) {
            sprite->m_currentPalette = p;
            std::vector<sprite::Picture> row;
            if (palettes > 1) row.push_back(label(u"palette " + decimal(p)));
            for (std::int32_t f = 0; f < frames; ++f) row.push_back(framePicture(sprite, f));
            section.rows.push_back(std::move(row));
        }
        m_sections.push_back(std::move(section));
    }

    ASprite* m_labelFont = nullptr;
    std::vector<Section> m_sections;
};

}  // namespace

ASprite* loadedSprite(String* pack, std::int32_t item)
{
    ResourcePack::openPack(pack);
    if (ResourcePack::selectPackItem(item) <= 0) return nullptr;
    ByteArray* data = ResourcePack::readPackItem(item);
    ASprite* sprite = newObject<ASpriteEx>();
    if (data == nullptr || sprite == nullptr || !sprite->load(data, 0)) return nullptr;
    return sprite;
}

std::vector<Section> collectSections()
{
    Collector collector;
    collector.findBootFont();
    collector.addFonts();
    collector.addSprites();
    ResourcePack::closePack();
    std::vector<Section> sections = collector.take();
    addLayoutSections(sections);
    return sections;
}

}  // namespace contactsheet
