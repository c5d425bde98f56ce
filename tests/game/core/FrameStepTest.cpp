/*
 * Runs one frame at a time and checks which handlers and paint hooks it calls, in what order, and
 * what it does to the clocks, counters and flags. The fixture replaces the paint hooks with
 * functions that append a line to s_calls. A test typically calls startRunning, puts the game into
 * a state with enter, adjusts the static fields and then compares the result of frameCalls. The
 * fields persist between the cases of a test, so each loop sets again whatever an earlier case may
 * have changed.
 */
#include "tests/game/GameFixture.h"

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compared under the mask 0xFFFFFF, so the alpha bits of the screen pixel do not matter.
constexpr std::int32_t kMarkColour = 0x00FF00;

// Where the overlay handler marks the frame, and what it saw.
std::int32_t s_markX = 0;
std::int32_t s_markY = 0;
bool s_paintedOnFrame = false;

// Runs as the overlay, in the middle of a frame, when both current graphics must be those of the
// frame image. The mark is one pixel in frame coordinates, before the turn.
void markFramePixel()
{
    const StaticFields& f = statics();
    s_paintedOnFrame =
        f.cGame_s_g == f.cGame_s_frameG && f.cGame_s_frameGraphics == f.cGame_s_frameG;
    f.cGame_s_frameGraphics->setColor(kMarkColour);
    f.cGame_s_frameGraphics->fillRect(s_markX, s_markY, 1, 1);
}

// Sets the flag from inside the phase handler, after the frame has begun, so the test also covers
// a repaint asked for by the state's own step.
void dirtyThenRecord()
{
    statics().cGame_s_backgroundDirty = true;
    recordPhase();
}

// The two digits are the clock and counter flags, so "hud 11" is a header painted with both.
void recordHud(javax_microedition_lcdui_Graphics*, bool withClock, bool withCounter)
{
    s_calls.push_back(std::string("hud ") + (withClock ? "1" : "0") + (withCounter ? "1" : "0"));
}
void recordHand(javax_microedition_lcdui_Graphics*) { s_calls.push_back("hand"); }
void recordLayout(javax_microedition_lcdui_Graphics*, std::int32_t layout, std::int32_t x,
                  std::int32_t y)
{
    s_calls.push_back("layout " + std::to_string(layout) + " " + std::to_string(x) + " " +
                      std::to_string(y));
}
void recordCursor(std::int32_t x, std::int32_t y)
{
    s_calls.push_back("cursor " + std::to_string(x) + " " + std::to_string(y));
}
void recordPreview(javax_microedition_lcdui_Graphics*) { s_calls.push_back("preview"); }
void recordTutorial(javax_microedition_lcdui_Graphics*) { s_calls.push_back("tutorial"); }
void recordEffect(javax_microedition_lcdui_Graphics*) { s_calls.push_back("effect"); }
void recordFireworks(javax_microedition_lcdui_Graphics*) { s_calls.push_back("fireworks"); }
void recordSoftkeys(javax_microedition_lcdui_Graphics*) { s_calls.push_back("softkeys"); }

// A running game past its first frame, with the recording table and every paint hook
// recording too; each test puts the game into the state it needs.
class FrameStepTest : public GameTest {
protected:
    // Installs the hooks but does not start the game, so a test can still change the configuration
    // before startRunning.
    void SetUp() override
    {
        GameTest::SetUp();
        m_parts = recordingParts();
        m_parts.paintGameHud = &recordHud;
        m_parts.paintHand = &recordHand;
        m_parts.paintLayout = &recordLayout;
        m_parts.paintCursor = &recordCursor;
        m_parts.paintCardPreview = &recordPreview;
        m_parts.paintTutorialPanel = &recordTutorial;
        m_parts.paintOverlayEffect = &recordEffect;
        m_parts.paintFireworks = &recordFireworks;
        m_parts.paintSoftkeysAndToolbar = &recordSoftkeys;
        installGameParts(&m_parts);
    }

    // Past the first frame and the splash init.
    void startRunning()
    {
        ASSERT_NE(startGame(), nullptr);
        statics().cGame_s_inPaint = false;
        // The first frame only makes the frame image and the second runs the splash init; what
        // they recorded is dropped.
        frame();
        frame();
        s_calls.clear();
    }

    // The state and phase for the next frame, with no change pending.
    void enter(std::int32_t state, std::int32_t phase = PHASE_RUN)
    {
        // With the next state equal to the current one the frame sees no change. A test that wants
        // a pending change sets the next state after this call, since this call overwrites it.
        StaticFields& f = statics();
        f.cGame_s_state = state;
        f.cGame_s_nextState = state;
        f.cGame_s_phase = phase;
    }

    // Clears the record first, so the result holds the calls of this one frame.
    std::vector<std::string> frameCalls()
    {
        s_calls.clear();
        frame();
        return s_calls;
    }

    GameParts m_parts;
};

bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A point of the 800 by 480 frame, and whether the frame reaches the screen by way of the back
// buffer.
struct TurnCase {
    bool backBuffer;
    std::int32_t x;
    std::int32_t y;
};

class TurnedCopyTest : public FrameStepTest, public testing::WithParamInterface<TurnCase> {};

// The screen is 480 wide and 800 high, so frame point (x, y) lands on (479 - y, x): (10, 20) goes
// to (459, 10) and the far corner (799, 479) to (0, 799). The corner cases catch a shift by one
// pixel.
TEST_P(TurnedCopyTest, AFramePointLandsOnTheScreenTurnedAQuarter)
{
    const TurnCase& c = GetParam();
    statics().TesselConfig_s_useBackBuffer = c.backBuffer;
    startRunning();
    s_markX = c.x;
    s_markY = c.y;
    m_parts.states[STATE_SPLASH].overlay = &markFramePixel;
    frame();
    EXPECT_TRUE(s_paintedOnFrame) << "the players and overlays paint onto the frame image";
    EXPECT_EQ(screenPixel(479 - c.y, c.x) & 0xFFFFFF, static_cast<std::uint32_t>(kMarkColour));
    // The neighbour along the frame's x axis must stay black, which shows that the mark was
    // neither widened nor doubled. At x = 0 there is no left neighbour, so the right one is read.
    EXPECT_EQ(screenPixel(479 - c.y, c.x == 0 ? 1 : c.x - 1) & 0xFFFFFF, 0u);
    // After the frame, painting is directed at the screen again.
    EXPECT_EQ(statics().cGame_s_frameGraphics, statics().cGame_s_screenGraphics);
}

INSTANTIATE_TEST_SUITE_P(Points, TurnedCopyTest,
                         testing::Values(TurnCase{false, 0, 0}, TurnCase{false, 799, 479},
                                         TurnCase{false, 10, 20}, TurnCase{false, 799, 0},
                                         TurnCase{true, 10, 20}, TurnCase{true, 0, 479}),
                         [](const testing::TestParamInfo<TurnCase>& info) {
                             const TurnCase& c = info.param;
                             // Gives names such as Direct_799_479; a test name may hold letters,
                             // digits and underscores, so a negative coordinate would not do here.
                             return std::string(c.backBuffer ? "BackBuffer" : "Direct") + "_" +
                                    std::to_string(c.x) + "_" + std::to_string(c.y);
                         });

TEST_F(FrameStepTest, StatesOutsideTheTableOrWithoutCellsDispatchNothing)
{
    startRunning();
    // Empties a state inside the table, to stand beside the two numbers just outside it, -1 and
    // kStateLimit.
    m_parts.states[4] = {};
    struct Case {
        std::int32_t state;
        std::int32_t phase;
    };
    for (const Case c : {Case{-1, PHASE_RUN}, Case{kStateLimit, PHASE_RUN}, Case{4, PHASE_INIT},
                         Case{4, PHASE_RUN}}) {
        enter(c.state, c.phase);
        EXPECT_EQ(frameCalls(), std::vector<std::string>{"softkeys"}) << c.state;
    }
    // The state is valid but the phase is not, so no step runs and yet the overlay is still
    // painted. The 3 in "overlay 3" is the number of the main menu state, not the phase.
    enter(STATE_MAIN_MENU, 3);
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"overlay 3", "softkeys"}))
        << "no cell for phase 3";
}

// The help page is the counterpart: with the same handlers it does repaint in each phase, which
// proves that the flag set by the handler takes effect and that only the dialog ignores it.
TEST_F(FrameStepTest, ADialogNeverRepaintsTheBackgroundInAnyPhase)
{
    startRunning();
    for (std::int32_t state : {STATE_DIALOG, STATE_HELP_PAGE}) {
        m_parts.states[state].init = &dirtyThenRecord;
        m_parts.states[state].run = &dirtyThenRecord;
        m_parts.states[state].leave = &dirtyThenRecord;
        for (std::int32_t phase : {PHASE_INIT, PHASE_RUN, PHASE_LEAVE}) {
            // Set anew for each phase, because the frame before may have moved the state on.
            enter(state, phase);
            const bool repainted = contains(frameCalls(), "background " + std::to_string(state));
            EXPECT_EQ(repainted, state != STATE_DIALOG) << state << " phase " << phase;
        }
    }
}

TEST_F(FrameStepTest, ADirtyFramePaintsItsLayersInOrder)
{
    // Each flag below brings in one layer or more: the dirty background also brings the state's
    // frame cell, the header flag the hud, and showHand the hand.
    startRunning();
    StaticFields& f = statics();
    enter(STATE_KLONDIKE);
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_headerDirty = true;
    f.cGame_s_showHand = true;
    f.cGame_s_handPlayer = newObject<TesselPlayer>(nullptr, 0, 0);
    f.cGame_s_settings = newByteArray(8);
    // Byte 6 of the settings turns the cursor on.
    f.cGame_s_settings->set(6, 1);
    f.cGame_s_cardPreviewOn = true;
    f.cGame_s_effectBusy = true;
    // The recording hook never looks at the player, so the hand's player can serve for the effect
    // too.
    f.cGame_s_effectPlayer = f.cGame_s_handPlayer;
    f.cGame_s_celebrationOn = true;
    f.cGame_s_redrawRequest = 1;
    // "20 1" is state 20 in its run phase; the step comes first, and the softkeys are painted
    // last, over everything else.
    EXPECT_EQ(frameCalls(),
              (std::vector<std::string>{"20 1", "background 20", "hud 11", "hand", "frame 20",
                                        "cursor 0 480", "preview", "effect", "fireworks",
                                        "overlay 20", "softkeys"}));
    EXPECT_FALSE(f.cGame_s_headerDirty);
    EXPECT_EQ(f.cGame_s_redrawRequest, 0);

    // showHand and the cursor setting stay on, yet neither layer is painted in the next frame:
    // both come only with a repaint of the background. The effect, the fireworks and the preview
    // are switched off here so that they do not show up in it.
    f.cGame_s_effectBusy = false;
    f.cGame_s_celebrationOn = false;
    f.cGame_s_cardPreviewOn = false;
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"20 1", "overlay 20", "softkeys"}))
        << "a clean frame paints only what moves";
}

// The first two cases show the cursor, and each later one changes a condition that hides it: the
// setting, the state, the play mode, the tutorial or the state to come. The tutorial column is
// also the expected answer for the tutorial panel, which is painted exactly when the tutorial is
// active.
TEST_F(FrameStepTest, TheCursorShowsOnlyOverAPlayedTable)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t next;
        std::int8_t setting;
        std::int32_t playMode;
        bool tutorial;
        bool shown;
    };
    const Case cases[] = {
        {"table", STATE_KLONDIKE, STATE_KLONDIKE, 1, 0, false, true},
        {"message", STATE_MESSAGE, STATE_MESSAGE, 1, 0, false, true},
        {"setting off", STATE_KLONDIKE, STATE_KLONDIKE, 0, 0, false, false},
        {"not a table", STATE_MAIN_MENU, STATE_MAIN_MENU, 1, 0, false, false},
        {"black hole", STATE_BLACK_HOLE, STATE_BLACK_HOLE, 1, 0, false, false},
        {"learn mode", STATE_KLONDIKE, STATE_KLONDIKE, 1, 3, false, false},
        {"tutorial deal", STATE_KLONDIKE, STATE_KLONDIKE, 1, 0, true, false},
        {"dialog next", STATE_KLONDIKE, STATE_DIALOG, 1, 0, false, false},
        {"level select next", STATE_KLONDIKE, STATE_LEVEL_SELECT, 1, 0, false, false},
    };
    startRunning();
    StaticFields& f = statics();
    f.cGame_s_settings = newByteArray(8);
    f.cGame_s_playPhase = 0;
    for (const Case& c : cases) {
        enter(c.state);
        // Has to follow enter, which would set the next state back to the current one.
        f.cGame_s_nextState = c.next;
        f.cGame_s_settings->set(6, c.setting);
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_tutorialActive = c.tutorial;
        // The cursor is painted only along with the background, so without this even the first
        // case would show none.
        f.cGame_s_backgroundDirty = true;
        const std::vector<std::string> calls = frameCalls();
        EXPECT_EQ(contains(calls, "cursor 0 480"), c.shown) << c.name;
        EXPECT_EQ(contains(calls, "tutorial"), c.tutorial) << c.name;
    }
}

// Here the hand is painted after the frame cell, not before it as on a table, and then layout 9 at
// (0, 0) goes over both, under the cursor.
TEST_F(FrameStepTest, TheNoticeStatePaintsItsPageOverTheFrame)
{
    startRunning();
    StaticFields& f = statics();
    enter(STATE_NOTICE);
    f.cGame_s_showHand = true;
    f.cGame_s_handPlayer = newObject<TesselPlayer>(nullptr, 0, 0);
    f.cGame_s_backgroundDirty = true;
    // Cleared beforehand, so that the check at the end proves that the frame itself sets it.
    f.cGame_s_stateChanged = false;
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"107 1", "background 107", "frame 107",
                                                      "hand", "layout 9 0 0", "cursor 0 480",
                                                      "overlay 107", "softkeys"}));
    EXPECT_TRUE(f.cGame_s_stateChanged);
}

// The clock is in milliseconds and each case runs a single frame of 40 ms, so 1000 becomes 1040 or
// 960.
struct ClockCase {
    const char* name;
    std::int32_t state;
    bool timed;
    std::int32_t playMode;
    std::int32_t playPhase;
    bool won;
    std::int32_t clock;
    std::int32_t clockAfter;
    bool lost;
};

// The clock runs down for a timed game in play mode 0 and in memory pairs, and up on the other
// played tables. It stops at 0: 30 less 40 is held at 0, and the game is lost at that moment
// unless it is already won. A clock that starts the frame at 0 decides nothing.
TEST_F(FrameStepTest, TheVariantClockCountsOnlyOnAPlayedTable)
{
    const ClockCase cases[] = {
        {"untimed counts up", STATE_KLONDIKE, false, 0, 200, false, 1000, 1040, false},
        {"timed quick play counts down", STATE_KLONDIKE, true, 0, 200, false, 1000, 960, false},
        {"timed outside quick play counts up", STATE_KLONDIKE, true, 1, 200, false, 1000, 1040,
         false},
        {"memory pairs always counts down", STATE_MEMORY_PAIRS, false, 1, 200, false, 1000, 960,
         false},
        {"reaching 0 loses", STATE_KLONDIKE, true, 0, 200, false, 30, 0, true},
        {"reaching 0 after a win", STATE_KLONDIKE, true, 0, 200, true, 30, 0, false},
        {"already 0 decides nothing", STATE_KLONDIKE, true, 0, 200, false, 0, 0, false},
        {"tutorial phase", STATE_KLONDIKE, false, 0, 210, false, 1000, 1000, false},
        {"not a table", STATE_MAIN_MENU, false, 0, 200, false, 1000, 1000, false},
    };
    startRunning();
    StaticFields& f = statics();
    for (const ClockCase& c : cases) {
        enter(c.state);
        f.cGame_s_timedMode = c.timed;
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_playPhase = c.playPhase;
        f.cGame_s_gameWon = c.won;
        // An earlier case may have lost the game, and the flag would otherwise carry over.
        f.cGame_s_gameLost = false;
        f.cGame_s_clock = c.clock;
        m_now += 40;
        frame();
        EXPECT_EQ(f.cGame_s_clock, c.clockAfter) << c.name;
        EXPECT_EQ(f.cGame_s_gameLost, c.lost) << c.name;
        // The tick follows the time even where the clock stands still, so time spent off the table
        // is not added later.
        EXPECT_EQ(f.cGame_s_clockTick, m_now) << c.name;
    }
}

// The header shows whole seconds: only a frame that moves the clock into another second
// repaints the background and the header over it.
TEST_F(FrameStepTest, ANewSecondOnTheClockRepaintsTheHeader)
{
    startRunning();
    StaticFields& f = statics();
    enter(STATE_KLONDIKE);
    f.cGame_s_playPhase = PLAY_INPUT;
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        f.cGame_s_timedMode = timed;
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        // Untimed, 4970 goes to 4990 and then 5010, from second 4 to 5. Timed, 5030 goes to 5010
        // and then 4990, from second 5 to 4. Either way the first frame stays within its second
        // and the next one leaves it.
        f.cGame_s_clock = timed ? 5030 : 4970;
        m_now += 20;
        EXPECT_EQ(frameCalls(), (std::vector<std::string>{"20 1", "overlay 20", "softkeys"}));
        m_now += 20;
        EXPECT_EQ(frameCalls(), (std::vector<std::string>{"20 1", "background 20", "hud 11",
                                                          "frame 20", "overlay 20", "softkeys"}));
    }
}

// The second frame adds only its own 40 ms, giving 1040 and not 1080: the time of the resume frame
// is dropped for good.
TEST_F(FrameStepTest, TheResumeFrameDoesNotCountOnTheClock)
{
    startRunning();
    StaticFields& f = statics();
    enter(STATE_KLONDIKE);
    f.cGame_s_clock = 1000;
    f.cGame_s_pauseToggled = true;
    m_now += 40;
    frame();
    EXPECT_EQ(f.cGame_s_clock, 1000);
    m_now += 40;
    frame();
    EXPECT_EQ(f.cGame_s_clock, 1040);
}

// Any touch, held key, other play phase, finished game or pending change sets the count back to 0.
// A touch x of -1 means that no touch is waiting.
TEST_F(FrameStepTest, TheIdleCounterCountsQuietPlayFrames)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t next;
        std::int32_t touchX;
        std::int32_t playPhase;
        bool keyHeld;
        bool counts;
    };
    const Case cases[] = {
        {"quiet", STATE_KLONDIKE, STATE_KLONDIKE, -1, 200, false, true},
        {"touch pending", STATE_KLONDIKE, STATE_KLONDIKE, 30, 200, false, false},
        {"key held", STATE_KLONDIKE, STATE_KLONDIKE, -1, 200, true, false},
        {"other phase", STATE_KLONDIKE, STATE_KLONDIKE, -1, 201, false, false},
        {"lost", STATE_GAME_LOST, STATE_GAME_LOST, -1, 200, false, false},
        {"won", STATE_GAME_WON, STATE_GAME_WON, -1, 200, false, false},
        {"change pending", STATE_KLONDIKE, STATE_PAUSE_MENU, -1, 200, false, false},
    };
    startRunning();
    StaticFields& f = statics();
    for (const Case& c : cases) {
        enter(c.state);
        f.cGame_s_nextState = c.next;
        f.cGame_s_touchPressX = c.touchX;
        f.cGame_s_playPhase = c.playPhase;
        // Releases the key of the "key held" case, which would otherwise spoil those after it.
        cGame::resetKeys();
        if (c.keyHeld) cGame::pressKey(2);
        // Starts at 5 so that a reset to 0 can be told from a counter that merely stood still.
        f.cGame_s_idleFramesLo = 5;
        frame();
        EXPECT_EQ(f.cGame_s_idleFramesLo, c.counts ? 6 : 0) << c.name;
    }
}

// The first frame takes the counter from 3 to 2 and the tap stays pending. The second ends the
// blink: it puts the counter back to 3 for the next tap and turns the tap into a press of select.
TEST_F(FrameStepTest, ATappedListRowBlinksThenSelects)
{
    startRunning();
    StaticFields& f = statics();
    enter(STATE_MAIN_MENU);
    f.cGame_s_listTapPending = true;
    f.cGame_s_blinkCounter = 3;
    frame();
    EXPECT_EQ(f.cGame_s_blinkCounter, 2);
    EXPECT_TRUE(f.cGame_s_listTapPending);
    frame();
    EXPECT_EQ(f.cGame_s_blinkCounter, 3);
    EXPECT_FALSE(f.cGame_s_listTapPending);
    EXPECT_TRUE(f.cGame_s_listTapSelect);
    EXPECT_LT(f.cGame_s_keyEventCounters->get(cGame::kActionSelect), 0)
        << "select was pressed and released";
}

TEST_F(FrameStepTest, TheScreensMarkTheirFrames)
{
    startRunning();
    StaticFields& f = statics();
    enter(STATE_HALF_IMAGE);
    frame();
    ASSERT_NE(f.cGame_s_halfImage, nullptr);
    // Half of the 800 by 480 frame in each direction.
    EXPECT_EQ(f.cGame_s_halfImage->getWidth(), 400);
    EXPECT_EQ(f.cGame_s_halfImage->getHeight(), 240);
    EXPECT_FALSE(f.cGame_s_fromVariantSelect);
    enter(STATE_VARIANT_SELECT);
    frame();
    EXPECT_TRUE(f.cGame_s_fromVariantSelect);
    f.cGame_s_forceRepaint = true;
    // The forced repaint serves one frame: the background of state 1, the variant select, is
    // painted and the flag is cleared.
    EXPECT_TRUE(contains(frameCalls(), "background 1"));
    EXPECT_FALSE(f.cGame_s_forceRepaint);
}

}  // namespace
