#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "engine/TextPack.h"
#include "game/core/cGame.h"
#include "runtime/ClassTable.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/contactsheet/ContactSheet.h"
#include "tools/contentcheck/ArchiveContents.h"

#include <array>

// The layouts' cells: the game's interface sprites set up as the screens' load lists leave
// them, the text pack and the layouts loaded as the boot loads them, and each layout painted
// by the game's interpreter at its screen's origin.
namespace contactsheet {

namespace {

// The pack-1 item each interface sprite is loaded from (the world background of world 0); -1
// for the interfaces that are never filled. Interfaces 0 and 14 are the font.
constexpr std::int32_t kFont = -2;
constexpr std::array<std::int32_t, 28> kInterfaceItems = {
    kFont, -1, -1, 14, -1, -1, -1, -1, 30, 31, -1, 32, -1, -1,
    kFont, -1, 27, 39, 43, 42, 1,  44, 45, 46, 56, 54, 51, 53};
constexpr std::int32_t kFontItem = 26;
constexpr std::int32_t kCharMapItem = 21;
constexpr std::int32_t kTextEndItem = 60;
constexpr std::int32_t kNumberedPackName = 94;  // "/" + "1" names pack 1
constexpr std::int32_t kBootPackName = 89;
constexpr std::int32_t kTextPackName = 90;
constexpr std::int32_t kDialogAreaElement = 7;
constexpr std::int32_t kDialogLineSpacing = 3;

String* packName(std::int32_t constant, const char* suffix)
{
    String* name = getStringConstant(constant);
    if (name == nullptr || suffix[0] == '\0') return name;
    return newStringFromAscii((logTextOf(name) + suffix).c_str());
}

ASprite* packFont(String* pack)
{
    ResourcePack::openPack(pack);
    Object* map = ResourcePack::readPackArray(kCharMapItem);
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) return nullptr;
    ASprite* font = loadedSprite(pack, kFontItem);
    if (font != nullptr) font->setCharMap(static_cast<ShortArray*>(map));
    return font;
}

void loadInterfaces()
{
    StaticFields& f = statics();
    f.cGame_s_uiSprites = newObjectArray(static_cast<std::int32_t>(kInterfaceItems.size()));
    String* one = packName(kNumberedPackName, "1");
    ASprite* font = packFont(one);
    for (std::size_t i = 0; i < kInterfaceItems.size(); ++i) {
        const std::int32_t item = kInterfaceItems[i];
        ASprite* sprite = item == kFont ? font : item >= 0 ? loadedSprite(one, item) : nullptr;
        statics().cGame_s_uiSprites->data()[i] = sprite;
    }
    statics().cGame_s_textEndSprite =
        static_cast<ASpriteEx*>(loadedSprite(packName(kBootPackName, ""), kTextEndItem));
    ResourcePack::closePack();
}

// The dialog's buttons stand under a one-line question, as the sound question's do.
std::pair<std::int32_t, std::int32_t> layoutOrigin(std::int32_t layout)
{
    if (layout != cGame::LAYOUT_DIALOG) return {0, 0};
    const ASprite* font = static_cast<const ASprite*>(statics().cGame_s_uiSprites->data()[14]);
    const std::int32_t textHeight = font != nullptr ? font->m_fontHeight + kDialogLineSpacing : 0;
    cGame::loadLayoutElement(layout, kDialogAreaElement);
    const std::int32_t area = statics().cGame_s_elemH;
    const std::int32_t top = 240 - ((area + textHeight) >> 1);
    return {400, textHeight + top + 10};
}

// The scene pairs share the layout pack from contentcheck::kFirstScenePair on; they are
// no layouts.
bool authored(std::int32_t layout)
{
    if (layout >= contentcheck::kFirstScenePair) return false;
    const Object* bytes = statics().cGame_s_layouts->data()[layout];
    return bytes != nullptr && static_cast<const ByteArray*>(bytes)->m_length > 0;
}

std::u16string labelOf(std::int32_t layout)
{
    const std::string text = "layouts/" + std::to_string(layout);
    return {text.begin(), text.end()};
}

// The log held back while the layouts' data is loaded and painted: an archive that lacks an
// interface sprite, the text pack or the layouts is the checker's to report, and the sheet
// shows what the game would paint without them.
class QuietLog final : public LogSink {
public:
    QuietLog() : m_previous(setLogSink(this)) {}
    ~QuietLog() { setLogSink(m_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    void write(LogKind, std::string_view) override {}

private:
    LogSink* m_previous;
};

}  // namespace

void addLayoutSections(std::vector<Section>& sections)
{
    const QuietLog quiet;
    loadInterfaces();
    TextPack::loadTextPack(getStringConstant(kTextPackName), 0);
    cGame::loadLayouts();
    if (statics().cGame_s_layouts == nullptr) return;
    auto* labelFont = static_cast<ASprite*>(statics().cGame_s_uiSprites->data()[14]);
    for (std::int32_t layout = 0; layout < statics().cGame_s_layouts->m_length; ++layout) {
        if (!authored(layout)) continue;
        Section section;
        if (labelFont != nullptr) {
            labelFont->m_currentPalette = 0;
            section.label = textPicture(labelFont, labelOf(layout), kSheetGround);
        }
        const auto [x, y] = layoutOrigin(layout);
        section.rows.push_back({layoutPicture(layout, x, y)});
        sections.push_back(std::move(section));
    }
}

}  // namespace contactsheet
