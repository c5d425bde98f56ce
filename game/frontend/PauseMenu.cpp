/*
 * Runs the pause list over a halted table game. The init picks a layout by play mode, and that
 * layout then decides the rows for input, placing and painting until the next init. A chosen item
 * resumes the table, opens a dialog or enters the options or help; which dialog depends on the
 * mode. The init and the leave work as a pair: one saves and hides the hand, the other restores
 * it.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/FrontendParts.h"
#include "game/frontend/MenuList.h"
#include "game/frontend/MenuRows.h"

#include "device/lcdui/Graphics.h"
#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"

#include <array>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFirstText = 1;
// Seven items take text elements 1 to 7 and bars 10 to 16, so the two ranges don't meet.
constexpr std::int32_t kFirstBar = 10;

// Every item is offered: the lists of quick play and career, and the shorter one of a lesson.
constexpr std::array<bool, 7> kOffered = {true, true, true, true, true, true, true};
constexpr menu::Rows kRows{kOffered};
// A lesson's list lacks kExit; its kMainMenu row opens the save-and-exit dialog instead, and its
// kEnd row the main menu one.
constexpr menu::Rows kLessonRows{std::span(kOffered).first(6)};

// The values are row indices and element offsets at once, so a new order here needs the same order
// in the layouts.
enum Item : std::int32_t { kResume, kLeaveDeal, kOptions, kHelp, kEnd, kMainMenu, kExit };

// Four rows of 70 pixels from y 118 end at 398, clear of the arrow boxes, which end at 103 and
// start at 413.
constexpr menu::ListGeometry kGeometry{.left = 0,
                                       .width = kFrameWidth,
                                       .firstRowTop = 118,
                                       .cursorY = 146,
                                       .clipTop = 117,
                                       .upArrow = {340, 460, 18, 103},
                                       .downArrow = {340, 460, 413, 503},
                                       .upArrowY = 78,
                                       .downArrowY = 438};

StaticFields& f() { return statics(); }

// A lesson: a learn deal, or learn mode.
bool inLesson() { return f().cGame_s_tutorialActive || f().cGame_s_playMode == PLAY_MODE_LEARN; }

const menu::Rows& rows()
{
    return f().cGame_s_pauseLayout == cGame::LAYOUT_PAUSE_LEARN ? kLessonRows : kRows;
}

menu::ListState listState()
{
    return {rows(), f().cGame_s_pauseSelection, f().cGame_s_pauseScroll};
}

// Every play mode but career and the lessons has the quick-play list.
void chooseList()
{
    // Tested before the career mode: a career game with a tutorial active gets the lesson list.
    if (inLesson()) {
        f().cGame_s_pauseLayout = cGame::LAYOUT_PAUSE_LEARN;
    } else {
        f().cGame_s_pauseLayout = f().cGame_s_playMode == PLAY_MODE_CAREER
                                      ? cGame::LAYOUT_PAUSE_CAREER
                                      : cGame::LAYOUT_PAUSE_QUICK;
    }
    f().cGame_s_pauseCount = rows().items();
}

std::int32_t leaveDealDialog()
{
    // The bonus round comes first, so in a career it leaves to the world instead of asking to end
    // the deal. endDialog makes no such exception.
    if (f().cGame_s_variant == STATE_BONUS_ROUND) return cGame::DIALOG_LEAVE_TO_WORLD;
    if (inLesson()) return cGame::DIALOG_LEAVE_TUTORIAL;
    if (f().cGame_s_playMode == PLAY_MODE_CAREER) return cGame::DIALOG_CAREER_END_DEAL;
    return cGame::DIALOG_RESTART_DEAL;
}

std::int32_t endDialog()
{
    if (inLesson()) return cGame::DIALOG_MAIN_MENU;
    if (f().cGame_s_playMode == PLAY_MODE_CAREER) return cGame::DIALOG_END_GAME;
    return cGame::DIALOG_LEAVE_TO_VARIANT_SELECT;
}

void resume() { cGame::setState(f().cGame_s_variant, true, false); }

void perform(std::int32_t item)
{
    switch (item) {
    case kResume: return resume();
    case kLeaveDeal: return cGame::openDialog(leaveDealDialog());
    case kOptions: return cGame::setState(STATE_OPTIONS, false, true);
    // Options and help share this selection; zeroed here, help's init doesn't find the row last
    // used in the options.
    case kHelp: f().cGame_s_listSelection = 0; return cGame::setState(STATE_HELP_MENU, false, true);
    case kEnd: return cGame::openDialog(endDialog());
    case kMainMenu:
        return cGame::openDialog(inLesson() ? cGame::DIALOG_SAVE_AND_EXIT
                                            : cGame::DIALOG_MAIN_MENU);
    case kExit: return cGame::openDialog(cGame::DIALOG_SAVE_AND_EXIT);
    default: return;
    }
}

}  // namespace

void Menus::initPauseMenu()
{
    TesselPlayer::stopAllSoundChannels();
    f().cGame_s_headerDirty = true;
    chooseList();
    cGame::setSoftkeysForState(STATE_PAUSE_MENU);
    // Saved before it is cleared. A second init without a leave between would save false, and the
    // hand would stay hidden after resuming.
    f().cGame_s_savedShowHand = f().cGame_s_showHand;
    f().cGame_s_showHand = false;
    f().cGame_s_pauseSelection = 0;
    f().cGame_s_pauseScroll = 0;
    cGame::stopAll();
    // Comes last because placing the rows reads the layout and the selection set above.
    refreshPauseMenu();
}

// The list is painted over a fresh copy of the table picture in every frame, so the arrows
// and the cursor never leave a trace.
void Menus::updatePauseMenu()
{
    const menu::ListInput input =
        menu::readListInput(listState(), kGeometry, menu::ScrollRule::kPause);
    if (input.selectionChanged) refreshPauseMenu();
    f().cGame_s_backgroundDirty = true;
    // A select wins over the right softkey when both arrive in one frame.
    if (input.activate) {
        perform(f().cGame_s_pauseSelection);
        menu::playConfirm();
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        f().cGame_s_pauseScroll = 0;
        resume();
        menu::playConfirm();
    }
}

// A table that waited for input places its cursor again.
void Menus::leavePauseMenu()
{
    cGame::setSoftkeysForState(f().cGame_s_variant);
    f().cGame_s_showHand = f().cGame_s_savedShowHand;
    if (f().cGame_s_playPhase == PLAY_INPUT) f().cGame_s_playPhase = PLAY_RETARGET;
    f().cGame_s_redrawRequest = 1;
    f().cGame_s_backgroundDirty = true;
}

void Menus::refreshPauseMenu()
{
    // Elements are placed by item, without the scroll: item 5 stands 350 pixels below item 0 even
    // when scrolled. paintRows gets the scroll when painting. No slide, so the selected text keeps
    // its x.
    menu::placeRows(rows(), f().cGame_s_pauseLayout, kFirstText, kFirstBar,
                    f().cGame_s_pauseSelection, false);
    f().cGame_s_backgroundDirty = true;
}

void Menus::paintPauseMenu(Graphics* g)
{
    if (g == nullptr) return;
    menu::paintBand(g);
    menu::paintRows(g, kGeometry, f().cGame_s_pauseLayout, f().cGame_s_pauseScroll);
}

void paintPauseMenuCell() { cGame::paintPauseMenu(statics().cGame_s_g); }

void paintPauseMenuOverlay()
{
    menu::paintArrows(kGeometry);
    menu::paintCursor(listState(), kGeometry);
}
