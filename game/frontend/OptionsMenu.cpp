#include "game/core/CoreStates.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/frontend/MenuList.h"
#include "game/frontend/MenuRows.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <array>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFirstText = 1;
constexpr std::int32_t kMainMenuOptions = 4;
constexpr std::int32_t kColonConstant = 112;
constexpr std::int32_t kOnText = 602;
constexpr std::int32_t kOffText = 603;
// The three options' names; option 1 and option 2 are settings bytes 6 and 7.
constexpr std::array<std::int32_t, 3> kOptionTexts = {601, 604, 605};
constexpr std::int32_t kCompanionByte = 6;
constexpr std::int32_t kCardPreviewByte = 7;
// The first-run hints of the world map, the variant selection and the extras menu: once one
// was shown (a byte above 0, read signed), the main menu's list offers the reset row.
constexpr std::array<std::int32_t, 3> kHintBytes = {2, 3, 4};

enum Item : std::int32_t { kSound, kCompanion, kCardPreview, kResetData };

// The lists offer their first items: all four with the reset row, the three options, or the
// sound alone.
constexpr std::array<bool, 4> kOffered = {true, true, true, true};
constexpr menu::Rows kResetRows{kOffered};
constexpr menu::Rows kThreeRows{std::span(kOffered).first(3)};
constexpr menu::Rows kSoundRows{std::span(kOffered).first(1)};

// Rows from y 156 between x 150 and 650; no arrows.
constexpr menu::ArrowBox kNoArrow = {0, -1, 0, -1};
constexpr menu::ListGeometry kGeometry{.left = 150,
                                       .width = 500,
                                       .firstRowTop = 156,
                                       .cursorY = 176,
                                       .clipTop = 156,
                                       .upArrow = kNoArrow,
                                       .downArrow = kNoArrow,
                                       .upArrowY = 0,
                                       .downArrowY = 0};

StaticFields& f() { return statics(); }

const menu::Rows& rows()
{
    switch (f().cGame_s_listLayout) {
    case cGame::LAYOUT_MAIN_OPTIONS: return kResetRows;
    case cGame::LAYOUT_LESSON_OPTIONS: return kSoundRows;
    default: return kThreeRows;
    }
}

// At most four rows: the list never scrolls, and the steps keep this at 0.
std::int32_t s_noScroll = 0;

menu::ListState listState() { return {rows(), f().cGame_s_listSelection, s_noScroll}; }

std::int32_t settingsByte(std::int32_t i)
{
    const ByteArray* settings = f().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) ? settings->get(i) : 0;
}

void setSettingsByte(std::int32_t i, std::int32_t value)
{
    ByteArray* settings = f().cGame_s_settings;
    if (settings != nullptr && settings->inBounds(i))
        settings->set(i, static_cast<std::int8_t>(value));
}

bool hintShown()
{
    for (std::int32_t i : kHintBytes) {
        if (settingsByte(i) > 0) return true;
    }
    return false;
}

void chooseList()
{
    StaticFields& s = f();
    if (s.cGame_s_mainMenuItem == kMainMenuOptions) {
        s.cGame_s_listReturnState = STATE_MAIN_MENU;
        s.cGame_s_listLayout =
            hintShown() ? cGame::LAYOUT_MAIN_OPTIONS : cGame::LAYOUT_MAIN_OPTIONS_SHORT;
    } else {
        s.cGame_s_listReturnState = STATE_PAUSE_MENU;
        const bool lesson = s.cGame_s_tutorialActive || s.cGame_s_playMode == PLAY_MODE_LEARN;
        s.cGame_s_listLayout = lesson ? cGame::LAYOUT_LESSON_OPTIONS : cGame::LAYOUT_PAUSE_OPTIONS;
    }
    s.cGame_s_listCount = rows().count();
}

// "Sound: On" into the option's element and text slot.
void showOption(std::int32_t option, bool on)
{
    StringBuffer* line = newStringBuffer(24);
    if (line == nullptr) return;
    line->append(cGame::getString(kOptionTexts[static_cast<std::size_t>(option)]))
        ->append(getStringConstant(kColonConstant))
        ->append(cGame::getString(on ? kOnText : kOffText));
    element::setText(f().cGame_s_listLayout, kFirstText + option, option, line->toString());
}

void switchSound()
{
    StaticFields& s = f();
    s.cGame_s_soundOn = !s.cGame_s_soundOn;
    if (s.cGame_s_soundOn) return;
    cGame::stopAll();
    s.cGame_s_musicId = -1;
}

void toggleByte(std::int32_t i) { setSettingsByte(i, settingsByte(i) != 0 ? 0 : 1); }

void activate(std::int32_t item)
{
    switch (item) {
    case kSound: switchSound(); break;
    case kCompanion: toggleByte(kCompanionByte); break;
    case kCardPreview:
        toggleByte(kCardPreviewByte);
        if (settingsByte(kCardPreviewByte) == 1) f().cGame_s_cardPreviewOn = false;
        break;
    case kResetData: cGame::openDialog(cGame::DIALOG_RESET_DATA); break;
    default: break;
    }
    cGame::refreshOptionsMenu();
    menu::playConfirm();
    cGame::saveSettings();
}

void leave()
{
    const std::int32_t back = f().cGame_s_listReturnState;
    cGame::saveSettings();
    cGame::setState(back, false, false);
    cGame::setSoftkeysForState(back);
    f().cGame_s_forceRepaint = true;
    menu::playConfirm();
}

}  // namespace

// From the main menu the menu's background stays in the background image; from the pause
// menu the table's picture does, under the band.
void MenuScreens::initOptionsMenu()
{
    chooseList();
    f().cGame_s_listSelection = 0;
    if (f().cGame_s_listReturnState == STATE_MAIN_MENU) paintMenuBackground();
    cGame::refreshOptionsMenu();
    cGame::setSoftkeys(-1, 0);
}

// The cursor blinks over the rows, so the frame is painted again in every frame.
void MenuScreens::updateOptionsMenu()
{
    const menu::ListInput input =
        menu::readListInput(listState(), kGeometry, menu::ScrollRule::kPause);
    if (input.selectionChanged) cGame::refreshOptionsMenu();
    f().cGame_s_backgroundDirty = true;
    if (input.activate) {
        activate(f().cGame_s_listSelection);
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        leave();
    }
}

void MenuScreens::refreshOptionsMenu()
{
    const std::int32_t count = rows().items();
    if (count > kSound) showOption(kSound, f().cGame_s_soundOn);
    if (count > kCompanion) showOption(kCompanion, settingsByte(kCompanionByte) != 0);
    if (count > kCardPreview) showOption(kCardPreview, settingsByte(kCardPreviewByte) != 0);
    cGame::refreshListMenu();
}

void MenuScreens::paintOptionsMenu(Graphics* g)
{
    if (g == nullptr) return;
    if (f().cGame_s_listReturnState == STATE_PAUSE_MENU) menu::paintBand(g);
    cGame::paintLayout(g, f().cGame_s_listLayout, 0, 0);
}

void paintOptionsMenuCell() { cGame::paintOptionsMenu(statics().cGame_s_g); }

void paintOptionsMenuOverlay() { menu::paintCursor(listState(), kGeometry); }
