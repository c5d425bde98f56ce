/*
 * Builds the table of handlers and paints at compile time and hands out the one in force. The
 * core's cells are written first, then each subsystem's function adds to the same object, so a
 * later write to a cell wins. Readers go through gameParts(), which prefers an installed table to
 * the built one.
 */
#include "game/core/GameParts.h"

#include "game/core/CoreStates.h"
#include "game/core/cGame.h"
#include "game/frontend/CareerParts.h"
#include "game/frontend/FrontendParts.h"
#include "game/frontend/TutorialParts.h"
#include "game/progress/ProgressParts.h"
#include "game/table/TableParts.h"

namespace {

// Every state the system knows: the cells the core has, then each subsystem's.
constexpr GameParts makeBuiltParts()
{
    GameParts parts;
    auto& s = parts.states;
    s[STATE_SPLASH].init = &cGame::initSplash;
    s[STATE_SPLASH].run = &cGame::updateSplash;
    s[STATE_SPLASH].leave = &cGame::leaveSplash;
    s[STATE_LOADING].init = &cGame::initLoading;
    s[STATE_LOADING].run = &cGame::runLoading;
    s[STATE_LOADING].leave = &cGame::leaveLoading;
    s[STATE_MAIN_MENU].background = &paintMenuBackground;
    s[STATE_TITLE].leave = &cGame::releaseTitleLogo;
    s[STATE_WORLD_VARIANTS].overlay = &paintWorldVariantArrows;
    for (std::int32_t state :
         {STATE_HELP_PAGE, STATE_FIRST_RUN_HINT, STATE_WORLD_STORY, STATE_CONFIRM_START}) {
        s[state].init = &markBackgroundDirty;
    }
    s[STATE_HALF_IMAGE].init = &initHalfImage;
    s[STATE_EXIT].init = &initExit;
    s[STATE_NOTICE].init = &cGame::initNoticeState;
    s[STATE_NOTICE].run = &cGame::updateNoticeState;
    s[STATE_MESSAGE].init = &cGame::initMessageState;
    s[STATE_MESSAGE].run = &cGame::updateMessageState;
    for (std::int32_t state : {STATE_GAME_WON, STATE_GAME_LOST}) {
        // Replaces the whole cell, so leave, background and overlay are null here unless a later
        // call fills them.
        s[state] = StateParts{.init = &cGame::initGameEnd,
                              .run = &cGame::updateGameEnd,
                              .frame = &cGame::paintMessageFrame};
    }
    parts.endOfDeal = &cGame::endOfDeal;
    addFrontendParts(parts);
    addCareerParts(parts);
    addTableParts(parts);
    addProgressParts(parts);
    addTutorialParts(parts);
    return parts;
}

// Being constexpr, it needs each add function above to work at compile time, and is ready before
// dynamic initialisers run.
constexpr GameParts kBuiltParts = makeBuiltParts();
const GameParts* s_installed = nullptr;

}  // namespace

const GameParts& builtGameParts() { return kBuiltParts; }

// Chosen anew on each call, so an install shows at the next call; a reference already taken keeps
// the old table.
const GameParts& gameParts() { return s_installed != nullptr ? *s_installed : kBuiltParts; }

void installGameParts(const GameParts* parts) { s_installed = parts; }
