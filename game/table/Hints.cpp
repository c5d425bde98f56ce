#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/System.h"

// A hint shows the game's next possible move for a second (a second and a half in Golf,
// Monte Carlo and Pyramid); asked again, the next one, cycling.

bool CardTable::showHint(bool found)
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount > 0 || !found) {
        setCursorAnim(2);
        return false;
    }
    f.cGame_s_hintShown = true;
    f.cGame_s_stateChanged = true;
    f.cGame_s_redrawRequest = 1;
    const std::int32_t v = f.cGame_s_variant;
    const bool longer = v == STATE_GOLF || v == STATE_MONTE_CARLO || v == STATE_PYRAMID;
    const std::int64_t shown = longer ? 1500 : 1000;
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis() + shown;
    cGame::resetKeys();
    cGame::playSound(0, 17, 0, true);
    return true;
}

void CardTable::hideHintIfDue()
{
    StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return;
    if (!cGame::isTimerExpired() && cGame::firstKeyDown() == -1) return;
    f.cGame_s_hintShown = false;
    f.cGame_s_stateChanged = true;
    f.cGame_s_redrawRequest = 1;
}

// The search numbers its candidates 1, 2, ...; the one after the last shown is next, and
// after the last of all the first again. A search with no candidate gives no hint.
std::int32_t CardTable::nextHintNumber(std::int32_t count)
{
    StaticFields& f = statics();
    if (count <= 0) {
        f.cGame_s_hintCounter = 0;
        return 0;
    }
    f.cGame_s_hintCounter = f.cGame_s_hintCounter < count ? f.cGame_s_hintCounter + 1 : 1;
    return f.cGame_s_hintCounter;
}
