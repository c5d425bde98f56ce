/*
 * Runs the main menu by tying the shared list code in menu:: to this screen's rows, geometry and
 * statics. initMainMenu settles the selection and lays out the rows, updateMainMenu turns a
 * frame's input into a new layout or an action, and paintMainMenuOverlay draws the result. The
 * selection and scroll live in statics and are changed through the references that listState hands
 * out.
 */
#include "game/core/CoreStates.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/FrontendParts.h"
#include "game/frontend/MenuList.h"
#include "game/frontend/MenuRows.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"

#include <array>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kMusicChannel = 0;
constexpr std::int32_t kTitleMusic = 23;
constexpr std::int32_t kFirstText = 6;
constexpr std::int32_t kFirstBar = 15;
constexpr std::int32_t kCareerMapSlot = 3;

// The items offered, by item: item 3 is never shown.
constexpr std::array<bool, 8> kOffered = {true, true, true, false, true, true, true, true};
// Seven of the eight items are offered, so the items after 3 sit one row higher than their number:
// item 4 is on row 3. With four rows shown, the scroll runs from 0 to 3.
constexpr menu::Rows kRows{kOffered};

// The values index kOffered and are also added to kFirstText and kFirstBar, so kOptions uses text
// element 10 and bar 19. The jump to 4 leaves out the item that is not offered.
enum Item : std::int32_t { kCareer, kQuickPlay, kExtras, kOptions = 4, kHelp, kCredits, kExit };

constexpr menu::ListGeometry kGeometry{.left = 100,
                                       .width = 600,
                                       .firstRowTop = 104,
                                       .cursorY = 136,
                                       .clipTop = 103,
                                       .upArrow = {300, 500, 4, 89},
                                       .downArrow = {300, 500, 404, 494},
                                       .upArrowY = 64,
                                       .downArrowY = 424};

menu::ListState listState()
{
    StaticFields& f = statics();
    // The item and scroll are bound by reference, so the list functions write straight into the
    // statics.
    return {kRows, f.cGame_s_mainMenuItem, f.cGame_s_mainMenuScroll};
}

void perform(std::int32_t item)
{
    StaticFields& f = statics();
    switch (item) {
    case kCareer:
        // The statics an action needs are set before the state changes, so the new state finds
        // them in place.
        f.cGame_s_mapSlot = kCareerMapSlot;
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        return cGame::setState(STATE_WORLD_MAP, true, true);
    case kQuickPlay:
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_selectedVariant = 0;
        return cGame::setState(STATE_VARIANT_SELECT, true, true);
    case kExtras:
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        return cGame::startLoading(STATE_EXTRAS_MENU);
    case kOptions: return cGame::setState(STATE_OPTIONS, false, true);
    case kHelp:
        f.cGame_s_playMode = PLAY_MODE_RULES;
        f.cGame_s_listSelection = 0;
        return cGame::setState(STATE_HELP_MENU, true, true);
    case kCredits: return cGame::setState(STATE_CREDITS, true, true);
    case kExit: return cGame::openDialog(cGame::DIALOG_EXIT);
    default: return;
    }
}

}  // namespace

void Menus::initMainMenu()
{
    StaticFields& f = statics();
    f.cGame_s_mainMenuLayout = LAYOUT_MAIN_MENU;
    cGame::setSoftkeysForState(STATE_MAIN_MENU);
    // Music is not started again when the title state came before.
    if (f.cGame_s_prevState != STATE_TITLE) cGame::playSound(kMusicChannel, kTitleMusic, 0, true);
    paintMenuBackground();
    // The selection has to be valid before updateMenuStrip, which highlights whatever item the
    // static holds.
    menu::keepSelectionShown(listState());
    updateMenuStrip();
    f.cGame_s_backgroundDirty = true;
}

void Menus::updateMainMenu()
{
    StaticFields& f = statics();
    const menu::ListInput input =
        menu::readListInput(listState(), kGeometry, menu::ScrollRule::kMainMenu);
    // The rows are laid out before the activation is looked at, so a change made in the same frame
    // is not lost when the menu is left.
    if (input.selectionChanged) updateMenuStrip();
    if (!input.activate) return;
    f.cGame_s_tutorialActive = false;
    menu::playConfirm();
    perform(f.cGame_s_mainMenuItem);
}

void Menus::updateMenuStrip()
{
    const StaticFields& f = statics();
    menu::placeRows(kRows, f.cGame_s_mainMenuLayout, kFirstText, kFirstBar, f.cGame_s_mainMenuItem,
                    true);
}

void Menus::paintMainMenuOverlay(Graphics* g)
{
    const StaticFields& f = statics();
    // Only the background and the rows go to g; paintArrows and paintCursor draw on cGame_s_g.
    // paintMainMenuCell passes cGame_s_g itself, so everything lands on one target. The background
    // comes first because it would cover the rest.
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    if (f.cGame_s_backgroundImage != nullptr) g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
    menu::paintArrows(kGeometry);
    menu::paintRows(g, kGeometry, f.cGame_s_mainMenuLayout, f.cGame_s_mainMenuScroll);
    menu::paintCursor(listState(), kGeometry);
}

void paintMainMenuCell() { cGame::paintMainMenuOverlay(statics().cGame_s_g); }
