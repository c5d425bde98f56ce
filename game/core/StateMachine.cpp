#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

namespace {

// The value of a setSoftkeys side that keeps its icon.
constexpr std::int32_t kKeepSoftkey = -2;

// The time-limit table covers the variants up to this one; the later ones are never timed.
constexpr std::int32_t kLastTimedVariant = STATE_BLACK_HOLE;

// The switch itself. An injected key belongs to the state it was injected for: left pending,
// it would answer every question of the next state's handlers and block all other keys.
void enterNextState(StaticFields& f)
{
    f.cGame_s_state = f.cGame_s_nextState;
    f.cGame_s_phase = f.cGame_s_initRequested ? PHASE_INIT : PHASE_RUN;
    f.cGame_s_injectedKeyPending = false;
    f.cGame_s_injectedHeldPending = false;
}

// The current variant's limit in ms, or 0 when the variant has none.
std::int32_t timeLimitOf(std::int32_t variant)
{
    const ShortArray* limits = statics().cGame_s_timeLimits;
    const std::int32_t index = variant - STATE_VARIANT_FIRST;
    if (limits == nullptr || variant > kLastTimedVariant || !limits->inBounds(index)) return 0;
    return limits->get(index) * 1000;
}

}  // namespace

void cGame::setState(std::int32_t next, bool leave, bool init)
{
    StaticFields& f = statics();
    f.cGame_s_prevState = f.cGame_s_state;
    f.cGame_s_leaveRequested = leave;
    f.cGame_s_stateChanged = true;
    f.cGame_s_nextState = next;
    f.cGame_s_initRequested = init;
}

// A pending change with a leave first gives the current state one frame of its leave phase,
// and switches at the end of that frame.
void cGame::stepStateMachine()
{
    StaticFields& f = statics();
    if (f.cGame_s_nextState != f.cGame_s_state) {
        if (f.cGame_s_phase != PHASE_LEAVE && f.cGame_s_leaveRequested) {
            f.cGame_s_phase = PHASE_LEAVE;
        } else {
            enterNextState(f);
        }
        f.cGame_s_redrawRequest = 1;
    } else if (f.cGame_s_phase == PHASE_INIT) {
        f.cGame_s_phase = PHASE_RUN;
    }
}

// Not a change the screens see: s_stateChanged stays as it is.
void cGame::startLoading(std::int32_t target)
{
    StaticFields& f = statics();
    f.cGame_s_prevState = f.cGame_s_state;
    f.cGame_s_loadingTarget = target;
    f.cGame_s_leaveRequested = true;
    f.cGame_s_initRequested = true;
    f.cGame_s_nextState = STATE_LOADING;
    f.cGame_s_stopAllSounds = true;
    f.cGame_s_musicId = -1;
    f.cGame_s_musicOff = -1;
}

void cGame::setSoftkeys(std::int32_t left, std::int32_t right)
{
    StaticFields& f = statics();
    if (left != kKeepSoftkey) f.cGame_s_softkeyLeft = left;
    if (right != kKeepSoftkey) f.cGame_s_softkeyRight = right;
    f.cGame_s_redrawRequest = 1;
}

bool cGame::isTimerExpired()
{
    return java_lang_System::currentTimeMillis() > statics().cGame_s_timerLo;
}

// Only timed quick play counts down from a limit; every other deal starts its clock at 0.
void cGame::resetClock()
{
    StaticFields& f = statics();
    f.cGame_s_clearedCards = 0;
    f.cGame_s_targetReached = false;
    const bool timed = f.cGame_s_timedMode && f.cGame_s_playMode == PLAY_MODE_QUICK;
    f.cGame_s_clock = timed ? timeLimitOf(f.cGame_s_variant) : 0;
}
