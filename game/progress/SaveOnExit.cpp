#include "game/core/Play.h"
#include "game/progress/Progress.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"

#include <algorithm>

// The save when the application is destroyed (the window closed, the program ended). A deal
// that has ended is never kept: its end states, and a dialog opened over one, stand after the
// end test has cleared the won and lost flags.

namespace {

constexpr std::int32_t kPointsCap = 9999999;

bool endState(std::int32_t state)
{
    return state == STATE_WIN_ANIMATION || state == STATE_GAME_WON || state == STATE_GAME_LOST;
}

bool dealEnded()
{
    const StaticFields& f = statics();
    if (f.cGame_s_gameWon || f.cGame_s_gameLost || endState(f.cGame_s_state)) return true;
    return f.cGame_s_state == STATE_DIALOG && endState(f.cGame_s_prevState);
}

// A running deal of a patience game or memory pairs in quick play or career, not a lesson.
bool gameToKeep()
{
    const StaticFields& f = statics();
    const std::int32_t mode = f.cGame_s_playMode;
    return !dealEnded() && f.cGame_s_variant >= STATE_VARIANT_FIRST &&
           f.cGame_s_variant <= STATE_MEMORY_PAIRS &&
           (mode == PLAY_MODE_QUICK || mode == PLAY_MODE_CAREER) && !f.cGame_s_tutorialActive;
}

// A career level without a reward keeps no game; its piece bonus is banked instead.
void bankPieceBonus()
{
    StaticFields& f = statics();
    if (f.cGame_s_pieceBonus > 0) {
        f.cGame_s_points = std::min(jmath::add(f.cGame_s_points, f.cGame_s_pieceBonus), kPointsCap);
    }
}

}  // namespace

void Progress::saveOnExit()
{
    const StaticFields& f = statics();
    if (gameToKeep()) {
        if (f.cGame_s_playMode == PLAY_MODE_QUICK || f.cGame_s_levelReward != 0) {
            saveGame();
        } else {
            bankPieceBonus();
        }
        RAISED(0) return;
    }
    saveStatistics();
}
