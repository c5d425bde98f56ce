#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "runtime/ClassTable.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/contactsheet/ContactSheet.h"

#include <utility>

namespace contactsheet {

namespace {

// The game's font: item 26 of a pack, drawn with item 21 as its character map.
constexpr std::int32_t kFontItem = 26;
constexpr std::int32_t kCharMapItem = 21;
constexpr const char* kBootPack = "boot";
// A palette's text goes on the purple of the screens without a picture, or on paper when it
// is too dark for the purple.
constexpr std::int32_t kDarkGround = 0x3B115A;
constexpr std::int32_t kLightGround = 0xECE6D8;
constexpr std::int32_t kDarkestOnPurple = 110;
constexpr char16_t kSample[] = u": The quick brown fox jumps over the lazy dog. 0123456789 ,/+-:%#";

std::u16string unitsOf(const String* text)
{
    return text != nullptr ? std::u16string(text->chars(), static_cast<std::size_t>(text->length()))
                           : std::u16string();
}

std::u16string decimal(std::int32_t n)
{
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

std::int32_t entryCount()
{
    const ObjectArray* names = statics().javax_microedition_io_ResourceInputStream_s_entryNames;
    return names != nullptr ? names->m_length : 0;
}

// Entry i's name, reread from the index, which an allocation may move; null for a refused one.
String* entryName(std::int32_t i)
{
    const ObjectArray* names = statics().javax_microedition_io_ResourceInputStream_s_entryNames;
    return static_cast<String*>(names->data()[i]);
}

// Opens the pack of entry name; its item count, 0 when the entry is no pack.
std::int32_t openedItems(String* name)
{
    ResourcePack::openPack(name);
    return statics().cGame_s_packFirstItems != nullptr ? statics().cGame_s_packItemCount : 0;
}

// Item of pack as the game loads a sprite; null when the item is empty or no sprite.
ASprite* loadedSprite(String* pack, std::int32_t item)
{
    ResourcePack::openPack(pack);
    if (ResourcePack::selectPackItem(item) <= 0) return nullptr;
    ByteArray* data = ResourcePack::readPackItem(item);
    ASprite* sprite = newObject<ASpriteEx>();
    if (data == nullptr || sprite == nullptr || !sprite->load(data, 0)) return nullptr;
    return sprite;
}

// The pack's font with its character map; null when the pack holds no such pair.
ASprite* packFont(String* pack)
{
    if (openedItems(pack) <= kFontItem || ResourcePack::selectPackItem(kCharMapItem) <= 0) {
        return nullptr;
    }
    Object* map = ResourcePack::readPackArray(kCharMapItem);
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) return nullptr;
    ASprite* font = loadedSprite(pack, kFontItem);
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
        for (std::int32_t i = 0; i < entryCount() && m_labelFont == nullptr; ++i) {
            String* name = entryName(i);
            if (name != nullptr && name->equalsIgnoreCaseAscii(kBootPack))
                m_labelFont = packFont(name);
        }
    }

    void addFonts()
    {
        for (std::int32_t i = 0; i < entryCount(); ++i) {
            String* name = entryName(i);
            ASprite* font = name != nullptr ? packFont(name) : nullptr;
            if (font == nullptr) continue;
            if (m_labelFont == nullptr) m_labelFont = font;
            addFont(font,
                    unitsOf(name) + u"/" + decimal(kFontItem) + u" with " + decimal(kCharMapItem));
        }
    }

    void addSprites()
    {
        for (std::int32_t i = 0; i < entryCount(); ++i) {
            String* name = entryName(i);
            const std::int32_t items = name != nullptr ? openedItems(name) : 0;
            for (std::int32_t item = 0; item < items; ++item) {
                ASprite* sprite = loadedSprite(name, item);
                if (sprite != nullptr) addSprite(sprite, unitsOf(name) + u"/" + decimal(item));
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
        Section section{label(name), {}, true};
        for (std::int32_t p = 0; p < font->m_paletteCount; ++p) {
            font->m_currentPalette = p;
            const std::u16string line = u"palette " + decimal(p) + kSample;
            section.tiles.push_back(textPicture(font, line, sampleGround(font, p)));
        }
        m_sections.push_back(std::move(section));
    }

    void addSprite(ASprite* sprite, const std::u16string& name)
    {
        Section section{label(name), {}, false};
        for (std::int32_t f = 0; f < sprite->getFrameCount(); ++f) {
            section.tiles.push_back(framePicture(sprite, f));
        }
        m_sections.push_back(std::move(section));
    }

    ASprite* m_labelFont = nullptr;
    std::vector<Section> m_sections;
};

}  // namespace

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
