/*
 * Runs the help list that opens from the main menu and, in shorter forms, from the pause menu.
 * Starting the screen picks one of three lists from the play mode and stores its layout, row count
 * and return state in shared statics; input, refresh and painting then read those statics, so the
 * choice must come first. An activated row is turned into an item, and the item into a help page,
 * the current game's rules or the variant grid. The right softkey goes back to the stored state.
 */
#include "game/core/CoreStates.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/MenuList.h"
#include "game/frontend/MenuRows.h"

#include "runtime/StaticClass.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFirstText = 1;
constexpr std::int32_t kFirstBar = 10;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kRulesTitle = 616;
constexpr std::int32_t kRulesBody = 630;
constexpr std::int32_t kLastVariant = 13;
// Over a table the band reaches above the first row's bar.
constexpr std::int32_t kBandTop = 96;

enum Item : std::int32_t { kRules, kLearn, kFirstPage };

// The six help pages of items 2..7: title and body.
struct Page {
    std::int32_t title;
    std::int32_t body;
};
constexpr std::array<Page, 6> kPages = {
    {{608, 644}, {610, 646}, {611, 647}, {614, 648}, {612, 649}, {613, 650}}};

// The items of each list, by row: the main menu's has every item; the pause menu's lists
// leave out learn mode, and the short one also the last five pages.
constexpr std::array<std::int32_t, 8> kMainItems = {0, 1, 2, 3, 4, 5, 6, 7};
// A row is not an item number here: row 1 is item 2, since item 1 is left out. The row tables
// below must stay as long as these lists, because rows are counted from one and items looked up in
// the other.
constexpr std::array<std::int32_t, 7> kCareerItems = {0, 2, 3, 4, 5, 6, 7};
constexpr std::array<std::int32_t, 2> kShortItems = {0, 2};
constexpr std::array<bool, 8> kEightRows = {true, true, true, true, true, true, true, true};
constexpr menu::Rows kMainRows{std::span(kEightRows)};
constexpr menu::Rows kCareerRows{std::span(kEightRows).first(7)};
constexpr menu::Rows kShortRows{std::span(kEightRows).first(2)};

// Four rows show from y 104; the arrows of a longer list step it.
constexpr menu::ListGeometry kLongGeometry{.left = 150,
                                           .width = 500,
                                           .firstRowTop = 104,
                                           .cursorY = 134,
                                           .clipTop = 105,
                                           .upArrow = {360, 440, 34, 94},
                                           .downArrow = {360, 440, 394, 454},
                                           .upArrowY = 64,
                                           .downArrowY = 424};
// Both ranges end before they begin, so no touch can fall inside; the short list needs no arrows,
// as both its rows fit.
constexpr menu::ArrowBox kNoArrow = {0, -1, 0, -1};
constexpr menu::ListGeometry kShortGeometry{.left = 150,
                                            .width = 500,
                                            .firstRowTop = 104,
                                            .cursorY = 134,
                                            .clipTop = 105,
                                            .upArrow = kNoArrow,
                                            .downArrow = kNoArrow,
                                            .upArrowY = 0,
                                            .downArrowY = 0};

StaticFields& f() { return statics(); }

const menu::Rows& rows()
{
    switch (f().cGame_s_listLayout) {
    case cGame::LAYOUT_MAIN_HELP: return kMainRows;
    case cGame::LAYOUT_CAREER_HELP: return kCareerRows;
    default: return kShortRows;
    }
}

std::span<const std::int32_t> items()
{
    switch (f().cGame_s_listLayout) {
    case cGame::LAYOUT_MAIN_HELP: return kMainItems;
    case cGame::LAYOUT_CAREER_HELP: return kCareerItems;
    default: return kShortItems;
    }
}

// Eight and seven rows exceed the four shown, so only the short list of two stands still. Input,
// rows and arrows all depend on this one test, which keeps the geometry used for touch in step
// with what is drawn.
bool scrolls() { return rows().count() > menu::kShownRows; }

const menu::ListGeometry& geometry() { return scrolls() ? kLongGeometry : kShortGeometry; }

menu::ListState listState() { return {rows(), f().cGame_s_listSelection, f().cGame_s_helpScroll}; }

// The play mode decides where the list returns to: the rules mode to the main menu, any other to
// the pause menu. The layout must be stored before the count is taken, because rows() looks at it.
void chooseList()
{
    StaticFields& s = f();
    if (s.cGame_s_playMode == PLAY_MODE_RULES) {
        s.cGame_s_listLayout = cGame::LAYOUT_MAIN_HELP;
        s.cGame_s_listReturnState = STATE_MAIN_MENU;
    } else {
        s.cGame_s_listLayout = s.cGame_s_playMode == PLAY_MODE_CAREER ? cGame::LAYOUT_CAREER_HELP
                                                                      : cGame::LAYOUT_SHORT_HELP;
        s.cGame_s_listReturnState = STATE_PAUSE_MENU;
    }
    s.cGame_s_listCount = rows().count();
}

// The rules of the game being played; from the main menu, the rules mode of the grid.
void openRules()
{
    StaticFields& s = f();
    if (s.cGame_s_listReturnState == STATE_MAIN_MENU) {
        s.cGame_s_selectedVariant = 0;
        cGame::setState(STATE_VARIANT_SELECT, false, true);
        return;
    }
    // The variant becomes an index from 0 to 13, with anything outside moved to the nearer end, so
    // titles stay within 616 to 629 and bodies within 630 to 643. Index 3, for instance, gives
    // strings 619 and 633.
    const std::int32_t v = std::clamp(s.cGame_s_variant - STATE_VARIANT_FIRST, 0, kLastVariant);
    cGame::openHelpPage(cGame::getString(kRulesTitle + v), cGame::getString(kRulesBody + v));
}

void perform(std::int32_t item)
{
    StaticFields& s = f();
    if (item == kRules) return openRules();
    if (item == kLearn) {
        s.cGame_s_playMode = PLAY_MODE_LEARN;
        s.cGame_s_selectedVariant = 0;
        cGame::setState(STATE_VARIANT_SELECT, true, true);
        return;
    }
    // Items 0 and 1 have returned by now, so the index starts at 0: item 2 takes the first page,
    // strings 608 and 644, and item 7 the sixth, 613 and 650.
    const Page& page = kPages[static_cast<std::size_t>(item - kFirstPage)];
    cGame::openHelpPage(cGame::getString(page.title), cGame::getString(page.body));
}

void leave()
{
    const std::int32_t back = f().cGame_s_listReturnState;
    f().cGame_s_helpScroll = 0;
    cGame::setState(back, false, false);
    cGame::setSoftkeysForState(back);
    f().cGame_s_forceRepaint = true;
    menu::playConfirm();
}

}  // namespace

// From the main menu (or back from the grid's rules) the menu's background goes into the
// background image; from the pause menu the table's picture stays there, under the band.
void MenuScreens::initHelpMenu()
{
    // The order matters: the chosen list decides which rows exist and whether the menu background
    // is painted at all. The refresh also plays the move sound, so opening the list sounds like a
    // move.
    chooseList();
    menu::keepSelectionShown(listState());
    if (f().cGame_s_listReturnState == STATE_MAIN_MENU) paintMenuBackground();
    cGame::refreshListMenu();
    cGame::setSoftkeys(-1, 0);
}

void MenuScreens::updateHelpMenu()
{
    const menu::ListInput input =
        menu::readListInput(listState(), geometry(), menu::ScrollRule::kPause);
    if (input.selectionChanged) cGame::refreshListMenu();
    f().cGame_s_backgroundDirty = true;
    if (input.activate) {
        const std::span<const std::int32_t> list = items();
        const auto row = static_cast<std::size_t>(f().cGame_s_listSelection);
        // A negative selection becomes a very large unsigned row, so this one comparison keeps out
        // both ends; such a row performs nothing, yet the confirm sound still plays.
        if (row < list.size()) perform(list[row]);
        menu::playConfirm();
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        leave();
    }
}

// Both lists offer their first s_listCount items, each on its own row; the rest are hidden.
void MenuScreens::refreshListMenu()
{
    const StaticFields& s = f();
    // With a count of 2, entries 2 to 7 turn false and only two rows are offered. The clamp keeps
    // the start of the fill inside the array whatever the count holds.
    std::array<bool, kEightRows.size()> offered = kEightRows;
    const auto count =
        static_cast<std::size_t>(std::clamp<std::int32_t>(s.cGame_s_listCount, 0, 8));
    std::fill(offered.begin() + static_cast<std::ptrdiff_t>(count), offered.end(), false);
    menu::placeRows(menu::Rows{offered}, s.cGame_s_listLayout, kFirstText, kFirstBar,
                    s.cGame_s_listSelection, false);
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
    f().cGame_s_backgroundDirty = true;
}

void MenuScreens::paintHelpMenu(Graphics* g)
{
    if (g == nullptr) return;
    if (f().cGame_s_listReturnState == STATE_PAUSE_MENU) menu::paintBand(g, kBandTop);
    if (scrolls()) {
        menu::paintRows(g, kLongGeometry, f().cGame_s_listLayout, f().cGame_s_helpScroll);
    } else {
        cGame::paintLayout(g, f().cGame_s_listLayout, 0, 0);
    }
}

void paintHelpMenuCell() { cGame::paintHelpMenu(statics().cGame_s_g); }

void paintHelpMenuOverlay()
{
    if (scrolls()) menu::paintArrows(kLongGeometry);
    menu::paintCursor(listState(), geometry());
}
