/*
 * Checks the frame loop from outside: tests move the fixture's clock, run single frames or the
 * whole loop, then compare the handler calls gathered in s_calls, the sleep times gathered in
 * m_pumps and the game's static fields. The handlers are plain functions, so they reach the clock
 * and the frame cost through file-level variables, which SetUp resets before it starts the game. A
 * loop run ends once the game thread state is -1, set either by the pump hook or by the game
 * itself.
 */
#include "tests/game/GameFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/lang/String.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the test handlers reach: the fixture's clock, and how long a frame takes on it.
std::uint32_t* s_clock = nullptr;
// In milliseconds. It may be negative: the cast to unsigned wraps, so adding -500 turns the clock
// back by 500.
std::int32_t s_frameCost = 0;
int s_saves = 0;

// Moves the clock from inside the frame, so the loop measures a frame that took s_frameCost.
void spendFrameTime()
{
    recordOverlay();
    *s_clock += static_cast<std::uint32_t>(s_frameCost);
}

// Enters runFrame again while the outer frame is still running. The nested call has to return at
// once, or this handler would be called again without end.
void paintNested()
{
    recordPhase();
    cGame::runFrame(statics().cGame_s_screenGraphics);
}

void raisePending()
{
    recordPhase();
    throwNew(ClassId::java_lang_IllegalStateException, newStringFromAscii("broken deal"));
}

// Derives from std::exception, so its text can appear in the log.
void throwNative()
{
    recordPhase();
    throw std::runtime_error("native fault");
}

// An int has no what(), so only a catch-all can stop it and the log has no detail to show.
void throwInteger()
{
    recordPhase();
    throw 7;
}

void countSave() { ++s_saves; }

// A started game with the recording table installed; frames run under the fake clock.
class FrameLoopTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        s_clock = &m_now;
        s_frameCost = 0;
        s_saves = 0;
        // The game is given a pointer to this member, so a test can still swap a handler after
        // SetUp and the next frame calls the new one.
        m_parts = recordingParts();
        m_parts.saveOnExit = &countSave;
        installGameParts(&m_parts);
        m_game = startGame();
        ASSERT_NE(m_game, nullptr);
        statics().cGame_s_inPaint = false;  // as the frame loop leaves it
    }

    // Frames whose step runs past the first one, with nothing recorded from before.
    void pastFirstFrame()
    {
        frame();
        s_calls.clear();
    }

    // Runs the frame loop until the given number of pumps have happened.
    void runLoopFor(std::size_t pumps)
    {
        // m_pumps already counts the pump that calls the hook, so a limit of 3 gives exactly 3
        // pumps.
        m_onPump = [this, pumps] {
            if (m_pumps.size() >= pumps) statics().cGame_s_gameThreadState = -1;
        };
        m_game->run();
    }

    GameParts m_parts;
    cGame* m_game = nullptr;
};

TEST_F(FrameLoopTest, TheFirstFrameOnlyMakesTheFrameImageAndTheSplashInitComesNext)
{
    // Fills the screen with a known colour first, so that presenting a frame would visibly change
    // the corner pixel.
    application().m_screenGraphics->setColor(0x123456);
    application().m_screenGraphics->fillRect(0, 0, 480, 800);
    const std::uint32_t before = screenPixel(479, 0);

    frame();
    EXPECT_NE(statics().cGame_s_frameImage, nullptr);
    EXPECT_TRUE(s_calls.empty());
    EXPECT_EQ(screenPixel(479, 0), before) << "the first frame presents nothing";

    frame();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"0 0", "overlay 0"}));
    EXPECT_NE(screenPixel(479, 0), before) << "the second frame is presented";
    frame();
    EXPECT_EQ(s_calls.at(2), "0 1");
}

TEST_F(FrameLoopTest, PausedFramesAndNestedPaintsDoNothing)
{
    pastFirstFrame();
    statics().cGame_s_paused = true;
    const std::int32_t frames = statics().cGame_s_frameCount;
    frame();
    EXPECT_TRUE(s_calls.empty());
    EXPECT_EQ(statics().cGame_s_frameCount, frames);

    // The paused frame left the splash init still to come, so the handler set here runs in the
    // next frame.
    statics().cGame_s_paused = false;
    m_parts.states[STATE_SPLASH].init = &paintNested;
    frame();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"0 0", "overlay 0"}));
    EXPECT_EQ(statics().cGame_s_frameCount, frames + 1);
    EXPECT_FALSE(statics().cGame_s_inPaint);
}

// The previous tick follows the clock even when the delta is cut, so the rest is dropped and not
// carried over: after 1500 ms the total grows by 1000 and the next frame starts from the current
// time.
TEST_F(FrameLoopTest, TheFrameDeltaIsClampedToOneSecond)
{
    struct Case {
        std::int32_t advance;
        std::int32_t delta;
    };
    const Case cases[] = {{40, 40}, {1500, 1000}, {-200, 0}, {0, 0}};
    pastFirstFrame();
    for (const Case& c : cases) {
        const std::int32_t total = statics().cGame_s_totalTime;
        m_now += static_cast<std::uint32_t>(c.advance);
        frame();
        EXPECT_EQ(statics().cGame_s_frameDelta, c.delta) << c.advance;
        EXPECT_EQ(statics().cGame_s_totalTime, total + c.delta) << c.advance;
        EXPECT_EQ(statics().cGame_s_prevFrameTick, m_now) << c.advance;
    }
}

// Counts by prefix, whatever the state number, because one case of the gap test moves from the
// table to the pause menu while it counts.
std::size_t backgroundFrames()
{
    std::size_t count = 0;
    for (const std::string& call : s_calls) count += call.rfind("background ", 0) == 0;
    return count;
}

TEST_F(FrameLoopTest, AFrameGapPausesAndResumesAndOpensThePauseMenuDuringAGame)
{
    struct Case {
        std::int32_t rightSoftkey;
        std::int32_t variant;
        std::int32_t stateAfter;
    };
    const Case cases[] = {
        {7, 0, STATE_PAUSE_MENU}, {7, -1, STATE_KLONDIKE}, {3, 0, STATE_KLONDIKE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rightSoftkey << " " << c.variant);
        StaticFields& f = statics();
        pastFirstFrame();
        // State and next state are set together so that no change is pending when the gap is
        // noticed.
        f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_phase = PHASE_RUN;
        f.cGame_s_softkeyRight = c.rightSoftkey;
        f.cGame_s_variant = c.variant;
        const std::int32_t frames = f.cGame_s_frameCount;
        // One more than the 4000 ms that the end of this test shows to be no gap.
        m_now += 4001;
        frame();
        // The resume paints one frame from inside this one, which then goes on.
        EXPECT_EQ(f.cGame_s_frameCount, frames + 2);
        EXPECT_EQ(f.cGame_s_frameDelta, 0);
        EXPECT_FALSE(f.cGame_s_paused);
        EXPECT_FALSE(f.cGame_s_pauseToggled);
        EXPECT_EQ(f.cGame_s_state, c.stateAfter);
        // The gap frame and the one nested in it painted 2 backgrounds; these 12 bring the count
        // to 14.
        for (int i = 0; i < 12; ++i) frame();
        EXPECT_EQ(backgroundFrames(), 14u);
        frame();
        EXPECT_EQ(backgroundFrames(), 14u) << "the redraw after a resume lasts 14 frames";
        m_now += 4000;
        frame();
        // 2 frames for the gap, 12, 1 and this one make 16; another resume would have added a
        // nested frame.
        EXPECT_EQ(f.cGame_s_frameCount, frames + 16) << "4000 ms is no gap";
    }
}

struct FailureCase {
    const char* name;
    GameStep handler;
    const char* logged;
};

class FailingFrameTest : public FrameLoopTest, public testing::WithParamInterface<FailureCase> {};

// The first pass makes the frame image and the second runs the failing init, hence 2 pumps. The
// overlay is missing from the calls because the failure cuts the frame short, yet the loop still
// pumps once before it ends.
TEST_P(FailingFrameTest, AFailureEndsTheLoopAfterItsFrameAndSkipsTheSaveAtExit)
{
    m_parts.states[STATE_SPLASH].init = GetParam().handler;
    testing::internal::CaptureStdout();
    // The limit of 10 only stops the loop if the failure does not.
    runLoopFor(10);
    statics().Marlquin_s_instance->destroyApp(true);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(s_calls, (std::vector<std::string>{"0 0"})) << "the loop ends after the frame";
    EXPECT_EQ(m_pumps.size(), 2u);
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_EQ(statics().cGame_s_gameThreadState, -1);
    EXPECT_TRUE(statics().cGame_s_frameFailed);
    EXPECT_FALSE(statics().cGame_s_inPaint);
    EXPECT_EQ(s_saves, 0);
    EXPECT_NE(log.find("save at exit is skipped"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingFrameTest,
    testing::Values(FailureCase{"Pending", &raisePending,
                                "java_lang_IllegalStateException: broken deal"},
                    FailureCase{"Native", &throwNative, "native exception: native fault"},
                    FailureCase{"Unknown", &throwInteger, "native exception"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(FrameLoopTest, TheLoopSleepsWhatIsLeftOfTheFrameTimeAtLeastOneMs)
{
    // Pass 1 is the first frame; then frames of 10 ms, 50 ms and one whose clock went back.
    m_parts.states[STATE_SPLASH].overlay = &spendFrameTime;
    // The hook sets the cost for the next pass. With 33 ms a frame, 10 leaves 23, 50 leaves
    // nothing and is raised to 1, and -500 gives the full 33 and no longer sleep.
    std::vector<std::int32_t> costs = {0, 10, 50, -500};
    std::size_t pass = 0;
    m_onPump = [&] {
        if (++pass < costs.size()) s_frameCost = costs[pass];
        if (m_pumps.size() >= costs.size()) statics().cGame_s_gameThreadState = -1;
    };
    m_game->run();
    EXPECT_EQ(m_pumps, (std::vector<std::int32_t>{33, 23, 1, 33}));
    EXPECT_EQ(statics().cGame_s_frameCount, 4);
    EXPECT_EQ(statics().cGame_s_keyCounters, nullptr) << "the key tables go with the loop";
    EXPECT_EQ(statics().cGame_s_keyEventCounters, nullptr);
}

TEST_F(FrameLoopTest, WhilePausedTheLoopOnlyYields)
{
    statics().cGame_s_paused = true;
    runLoopFor(3);
    EXPECT_EQ(m_pumps, (std::vector<std::int32_t>{5, 5, 5}));
    EXPECT_EQ(statics().cGame_s_frameCount, 0);
}

TEST_F(FrameLoopTest, TheExitStateEndsTheLoop)
{
    // Borrows the init of the real exit state, so the loop ends through the game's own code. The
    // frameFailed check tells this end from a failure, which also takes 2 pumps.
    m_parts.states[STATE_SPLASH].init = builtGameParts().states[STATE_EXIT].init;
    runLoopFor(100);
    EXPECT_EQ(m_pumps.size(), 2u);
    EXPECT_EQ(statics().cGame_s_frameCount, 2);
    EXPECT_FALSE(statics().cGame_s_frameFailed);
}

// Kept out of line so that pointers to the dropped arrays do not stay in the test's own stack
// frame.
__attribute__((noinline)) void leaveGarbage()
{
    for (int i = 0; i < 50; ++i) newByteArray(8);
}

TEST_F(FrameLoopTest, FreeMemoryBelowTheLimitCollectsAfterTheFrame)
{
    struct Case {
        std::int64_t freeMemory;
        bool collects;
    };
    const Case cases[] = {{1'999'999, true}, {2'000'000, false}};
    pastFirstFrame();
    for (const Case& c : cases) {
        leaveGarbage();
        scrubStack();
        const std::int32_t before = collector().count();
        m_freeMemory = c.freeMemory;
        frame();
        // Of the 50 arrays more than 40 must go; the margin allows for a few that survive and for
        // objects the frame makes.
        EXPECT_EQ(collector().count() < before - 40, c.collects) << c.freeMemory;
    }
}

}  // namespace
