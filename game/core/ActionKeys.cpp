#include "game/core/cGame.h"

#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"

namespace {

// A second select press within this many ms of the first is a double tap; a single select is
// reported once this time has passed, and select counts as held only from then on.
constexpr std::int64_t kDoubleTapWindow = 200;
// A held key repeats once more than this many frames have passed since its last report.
constexpr std::int32_t kRepeatFrames = 5;

// The variants whose select acts at once: they have no double tap.
bool selectIsImmediate()
{
    switch (statics().cGame_s_variant) {
    case STATE_GRID_CAPTURE:
    case STATE_MONTE_CARLO:
    case STATE_SUIT_PAIRS:
    case STATE_PYRAMID:
    case STATE_BLACK_HOLE: return true;
    default: return false;
    }
}

// While an injection is pending only the injected key answers, and asking for it ends the
// injection.
bool answerInjected(bool& pending, std::int32_t key)
{
    if (key != statics().cGame_s_injectedKey) return false;
    pending = false;
    return true;
}

std::int64_t sinceSelectPress()
{
    StaticFields& f = statics();
    f.cGame_s_selectHoldTime = jmath::sub(f.cGame_s_nowTick, f.cGame_s_selectPressTick);
    return f.cGame_s_selectHoldTime;
}

// Select, held back until it is known whether a second tap follows: the first press only
// starts the count; a second press inside the window reports a double tap at once; otherwise
// the single tap is reported at the first test after the window.
bool delayedSelect(bool pressed)
{
    StaticFields& f = statics();
    if (f.cGame_s_selectTapCount == 0) {
        if (!pressed) return false;
        f.cGame_s_selectTapCount = 1;
        f.cGame_s_selectPressTick = f.cGame_s_nowTick;
        return false;
    }
    if (sinceSelectPress() < kDoubleTapWindow) {
        if (!pressed) return false;
        f.cGame_s_selectPressTick = f.cGame_s_nowTick;
        f.cGame_s_quickMoveRequest = true;
        f.cGame_s_selectTapCount = 0;
        return true;
    }
    f.cGame_s_quickMoveRequest = f.cGame_s_selectTapCount > 1;
    f.cGame_s_selectTapCount = 0;
    return true;
}

}  // namespace

bool cGame::isActionPressed(std::int32_t key)
{
    StaticFields& f = statics();
    if (f.cGame_s_injectedKeyPending) return answerInjected(f.cGame_s_injectedKeyPending, key);
    const bool pressed = isKeyPressed(key);
    if (key != kActionSelect || selectIsImmediate()) return pressed;
    return delayedSelect(pressed);
}

bool cGame::isActionHeld(std::int32_t key)
{
    StaticFields& f = statics();
    if (f.cGame_s_injectedHeldPending) return answerInjected(f.cGame_s_injectedHeldPending, key);
    const bool held = isKeyDown(key);
    if (key != kActionSelect) return held;
    return sinceSelectPress() >= kDoubleTapWindow && held;
}

// A press, or a hold that has gone unreported for more than kRepeatFrames frames: a held key
// so repeats every sixth frame from its press.
bool cGame::isActionRepeated(std::int32_t key)
{
    StaticFields& f = statics();
    const bool repeated = isActionPressed(key) ||
                          (isActionHeld(key) && jmath::sub(f.cGame_s_frameCount,
                                                           f.cGame_s_repeatTimeLo) > kRepeatFrames);
    if (repeated) f.cGame_s_repeatTimeLo = f.cGame_s_frameCount;
    return repeated;
}
