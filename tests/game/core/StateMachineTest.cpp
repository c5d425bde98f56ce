/*
 * Checks the state machine that switches game states between frames, along with the softkey, timer
 * and clock helpers used around it. A request only records what should come next; the step at the
 * end of a frame carries it out, one phase at a time. Phases are written as numbers here: 0 is
 * init, 1 is run and 2 is leave. The tests set the state fields directly, make requests and then
 * compare the state and phase after each step, so no handler runs in between.
 */
#include "tests/game/GameFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using StatePhase = std::pair<std::int32_t, std::int32_t>;

class StateMachineTest : public GameTest {
protected:
    // Current and next state are set to the same value so that nothing is requested yet, and a
    // step does not switch by itself.
    void enter(std::int32_t state, std::int32_t phase)
    {
        StaticFields& f = statics();
        f.cGame_s_state = state;
        f.cGame_s_nextState = state;
        f.cGame_s_phase = phase;
    }

    // The state and phase after each of the given number of frame ends.
    std::vector<StatePhase> stepFrames(int frames)
    {
        std::vector<StatePhase> seen;
        for (int i = 0; i < frames; ++i) {
            cGame::stepStateMachine();
            seen.emplace_back(statics().cGame_s_state, statics().cGame_s_phase);
        }
        return seen;
    }
};

struct Request {
    std::int32_t next;
    bool leave;
    bool init;
};

struct TransitionCase {
    const char* name;
    StatePhase from;
    std::vector<Request> requests;  // in one frame, in order
    std::vector<StatePhase> frames;
};

TEST_F(StateMachineTest, RequestsTakeEffectAtTheEndOfTheFrame)
{
    // With leave and init both asked for, 3 goes through {3, 2}, {5, 0} and {5, 1}, one step each.
    // A request made while already in the leave phase does not leave a second time. In the case
    // with two requests, the leave and init wishes of the first are replaced together with its
    // target, so 7 starts straight in its run phase.
    const std::vector<TransitionCase> cases = {
        {"init lasts one frame", {3, 1}, {{5, false, true}}, {{5, 0}, {5, 1}, {5, 1}}},
        {"without init the run phase comes first", {3, 1}, {{5, false, false}}, {{5, 1}, {5, 1}}},
        {"leave lasts one frame, then init", {3, 1}, {{5, true, true}}, {{3, 2}, {5, 0}, {5, 1}}},
        {"leave, then straight to run", {3, 1}, {{5, true, false}}, {{3, 2}, {5, 1}}},
        {"the current state with leave does nothing", {3, 1}, {{3, true, true}}, {{3, 1}, {3, 1}}},
        {"a request during the leave phase switches", {3, 2}, {{5, true, true}}, {{5, 0}, {5, 1}}},
        {"a second request replaces the first",
         {3, 1},
         {{5, true, true}, {7, false, false}},
         {{7, 1}, {7, 1}}},
        {"a state without a handler is still entered",
         {3, 1},
         {{4, false, true}},
         {{4, 0}, {4, 1}}},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.from.first, c.from.second);
        // Cleared first, because setState has to raise this flag itself, even when the requested
        // state is the current one.
        statics().cGame_s_stateChanged = false;
        for (const Request& r : c.requests) cGame::setState(r.next, r.leave, r.init);
        // Up to the first step the old state stays current, so the rest of the frame still works
        // with it. The previous state is recorded at the request, not at the switch.
        EXPECT_EQ(statics().cGame_s_state, c.from.first);
        EXPECT_EQ(statics().cGame_s_prevState, c.from.first);
        EXPECT_TRUE(statics().cGame_s_stateChanged);
        EXPECT_EQ(stepFrames(static_cast<int>(c.frames.size())), c.frames);
    }
}

TEST_F(StateMachineTest, EveryStepOfAChangeAsksForARedraw)
{
    enter(3, 1);
    cGame::setState(5, true, true);
    // These two steps are {3, 2} and {5, 0}. The request count is put back to 0 before each one so
    // that a redraw left from the step before cannot pass for a new one.
    for (const char* step : {"to the leave phase", "the switch"}) {
        SCOPED_TRACE(step);
        statics().cGame_s_redrawRequest = 0;
        cGame::stepStateMachine();
        EXPECT_EQ(statics().cGame_s_redrawRequest, 1);
    }
    statics().cGame_s_redrawRequest = 0;
    // The third step moves state 5 from init to run, which asks for no redraw.
    cGame::stepStateMachine();
    EXPECT_EQ(statics().cGame_s_redrawRequest, 0);
}

TEST_F(StateMachineTest, AnInjectedKeyNeverReachesTheNextState)
{
    struct Case {
        const char* name;
        Request request;
        bool pendingAfter;
    };
    // Both cases start in the init phase with both pending flags set. Switching to 5 clears them,
    // so a key meant for the old state cannot act in the new one, while asking for the state that
    // is already current loses nothing.
    const Case cases[] = {
        {"the switch drops it", {5, false, true}, false},
        {"the current state keeps it", {3, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(3, 0);
        statics().cGame_s_injectedKeyPending = true;
        statics().cGame_s_injectedHeldPending = true;
        cGame::setState(c.request.next, c.request.leave, c.request.init);
        cGame::stepStateMachine();
        EXPECT_EQ(statics().cGame_s_injectedKeyPending, c.pendingAfter);
        EXPECT_EQ(statics().cGame_s_injectedHeldPending, c.pendingAfter);
    }
}

TEST_F(StateMachineTest, StartLoadingLeavesStopsTheSoundsAndForgetsTheMusic)
{
    StaticFields& f = statics();
    enter(STATE_MAIN_MENU, 1);
    f.cGame_s_stateChanged = false;
    // Any values other than -1 will do here, so that the checks show both fields being reset.
    f.cGame_s_musicId = 4;
    f.cGame_s_musicOff = 2;
    cGame::startLoading(STATE_WORLD_MAP);
    EXPECT_EQ(f.cGame_s_prevState, STATE_MAIN_MENU);
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_WORLD_MAP);
    EXPECT_TRUE(f.cGame_s_stopAllSounds);
    EXPECT_EQ(f.cGame_s_musicId, -1);
    EXPECT_EQ(f.cGame_s_musicOff, -1);
    // Unlike setState, startLoading leaves this flag alone, although it records the previous state
    // in the same way.
    EXPECT_FALSE(f.cGame_s_stateChanged);
    // The main menu gets its leave phase first, then loading begins with its init.
    const std::vector<StatePhase> expected = {{STATE_MAIN_MENU, 2}, {STATE_LOADING, 0}};
    EXPECT_EQ(stepFrames(2), expected);
}

TEST_F(StateMachineTest, SetSoftkeysKeepsTheSidesGivenAsMinusTwo)
{
    struct Case {
        std::int32_t left, right, wantLeft, wantRight;
    };
    // The sides start as 1 and 2, so {-2, 7} gives 1 and 7. The value -1 is not a keep mark and is
    // stored as given. A redraw is asked for in each case, also when one side stays.
    const Case cases[] = {{4, 7, 4, 7}, {-2, 7, 1, 7}, {4, -2, 4, 2}, {-1, -1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        statics().cGame_s_softkeyLeft = 1;
        statics().cGame_s_softkeyRight = 2;
        statics().cGame_s_redrawRequest = 0;
        cGame::setSoftkeys(c.left, c.right);
        EXPECT_EQ(statics().cGame_s_softkeyLeft, c.wantLeft);
        EXPECT_EQ(statics().cGame_s_softkeyRight, c.wantRight);
        EXPECT_EQ(statics().cGame_s_redrawRequest, 1);
    }
}

TEST_F(StateMachineTest, TheTimerExpiresStrictlyAfterItsDeadline)
{
    // At the deadline itself the timer still runs; one millisecond later it has expired.
    statics().cGame_s_timerLo = m_now;
    EXPECT_FALSE(cGame::isTimerExpired());
    ++m_now;
    EXPECT_TRUE(cGame::isTimerExpired());
    statics().cGame_s_timerLo = m_now + 500;
    EXPECT_FALSE(cGame::isTimerExpired());
}

TEST_F(StateMachineTest, ResetClockGivesTheLimitOnlyInTimedQuickPlay)
{
    ShortArray* limits = newShortArray(12);
    // Each of the twelve entries gets its own value, so reading the wrong one would give a
    // different clock.
    for (std::int32_t i = 0; i < 12; ++i) limits->set(i, static_cast<std::int16_t>(100 + i));
    statics().cGame_s_timeLimits = limits;
    struct Case {
        const char* name;
        bool timed;
        std::int32_t playMode;
        std::int32_t variant;
        std::int32_t clock;
    };
    // The limit is multiplied by 1000: entry 0 holds 100 and gives 100000, entry 11 holds 111 and
    // gives 111000. Timed mode, play mode 0 and a variant with an entry must come together; if one
    // is missing, the clock starts at 0.
    const Case cases[] = {
        {"timed quick play, first variant", true, 0, STATE_KLONDIKE, 100000},
        {"timed quick play, last timed variant", true, 0, STATE_BLACK_HOLE, 111000},
        {"memory pairs has no limit", true, 0, STATE_MEMORY_PAIRS, 0},
        {"bonus round has no limit", true, 0, STATE_BONUS_ROUND, 0},
        {"no variant", true, 0, -1, 0},
        {"career", true, 1, STATE_KLONDIKE, 0},
        {"untimed quick play", false, 0, STATE_KLONDIKE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = statics();
        f.cGame_s_timedMode = c.timed;
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_variant = c.variant;
        // The three fields get leftover values from an earlier game, so a reset that skips one of
        // them is noticed, also where the expected clock is 0.
        f.cGame_s_clock = 12345;
        f.cGame_s_clearedCards = 9;
        f.cGame_s_targetReached = true;
        cGame::resetClock();
        EXPECT_EQ(f.cGame_s_clock, c.clock);
        EXPECT_EQ(f.cGame_s_clearedCards, 0);
        EXPECT_FALSE(f.cGame_s_targetReached);
    }
}

}  // namespace
