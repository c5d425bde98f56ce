/*
 * Checks how raw device key codes become game keys and what the per-frame queries then answer for
 * them. Events enter the started game through keyPressed and keyReleased and are counted by game
 * key; a frame step turns the counts into a snapshot, and the pressed, held and repeated queries
 * read that. The order in a test is therefore events, frame step, query. Select needs more than
 * the snapshot: in some variants a single tap is held back until a second one can no longer make
 * it a double tap, so those tests also steer the clock.
 */
#include "tests/game/GameFixture.h"

#include "runtime/lang/Array.h"

#include <string>
#include <vector>

namespace {

constexpr std::int32_t kDown = 2;  // game key of '8' and of the down arrow

// A started game whose frames the test drives by hand: each frame takes the key snapshot and
// moves the frame count and the frame tick, as the frame step does.
class KeyInputTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_game = startGame();
        ASSERT_NE(m_game, nullptr);
        // Klondike is one of the variants in which select waits for a possible second tap, and the
        // select timing tests rely on that. The fixed start tick lets them count from a known
        // time.
        statics().cGame_s_variant = STATE_KLONDIKE;
        statics().cGame_s_nowTick = 10000;
    }

    // The tick has already moved when a test asks its queries. With 40 ms steps, a press made
    // before the first frame is therefore first read at 10040, not at 10000.
    void nextFrame(std::int64_t ms = 33)
    {
        StaticFields& f = statics();
        KeyState::updateKeys();
        f.cGame_s_frameCount += 1;
        f.cGame_s_nowTick += ms;
    }

    cGame* m_game = nullptr;
};

TEST_F(KeyInputTest, DeviceCodesMapToGameKeys)
{
    struct Case {
        std::int32_t code;
        std::int32_t key;
    };
    // Digits arrive as character codes, so '6' is key 4 while the plain number 6 has no mapping.
    // The codes -1 to -5 share the keys of '2', '8', '4', '6' and '5', and a code without a
    // mapping gives 0.
    const std::vector<Case> cases = {
        {'2', 1},  {'8', 2},  {'4', 3},  {'6', 4},  {'5', 5}, {'0', 6}, {'1', 7}, {'3', 9},
        {'7', 13}, {'9', 15}, {'*', 16}, {'#', 17}, {-1, 1},  {-2, 2},  {-3, 3},  {-4, 4},
        {-5, 5},   {-6, 18},  {-7, 19},  {'a', 0},  {-8, 0},  {6, 0},   {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cGame::gameKeyOf(c.code), c.key);
    }
}

TEST_F(KeyInputTest, SoftkeysOutOfOrderSwapTheirGameKeys)
{
    StaticFields& f = statics();
    f.TesselConfig_s_softkeysInOrder = false;
    // The maps made at startup are cleared, so the answers below can only come from this
    // initKeyMaps call and its changed softkey order.
    f.cGame_s_keyMap = nullptr;
    f.cGame_s_keyMap2 = nullptr;
    cGame::initKeyMaps();
    EXPECT_EQ(cGame::gameKeyOf(-6), 19);
    EXPECT_EQ(cGame::gameKeyOf(-7), 18);
    EXPECT_EQ(cGame::gameKeyOf('5'), 5);
}

TEST_F(KeyInputTest, KeyEventsBeforeTheTablesOrMapsExistDoNothing)
{
    StaticFields& f = statics();
    // With the tables dropped, both events must return without touching a counter.
    KeyState::dropTables();
    m_game->keyPressed('5');
    m_game->keyReleased('5');
    f.cGame_s_keyMap = nullptr;
    f.cGame_s_keyMap2 = nullptr;
    // Without maps '5' becomes key 0. Once the tables are back, such a press is still counted, in
    // entry 0.
    EXPECT_EQ(cGame::gameKeyOf('5'), 0);
    KeyState::createTables();
    m_game->keyPressed('5');
    EXPECT_EQ(f.cGame_s_keyEventCounters->get(0), 1);
}

// Events before each frame (a code > 0 in down presses, the same code in up releases), and
// what the frame then reads of the key: P pressed (and held), H held, - neither.
struct KeyEvent {
    bool down;
    std::int32_t code;
};
struct ScriptCase {
    const char* name;
    std::int32_t key;
    std::vector<std::vector<KeyEvent>> events;  // one list a frame
    std::string frames;
};

TEST_F(KeyInputTest, KeyScriptsGiveActionsPerFrame)
{
    // In the first script '8' goes down before frame 0 (P), stays down for two frames without
    // events (HH) and is released before frame 3 (--). A tap that starts and ends between two
    // frames must still give one P, and a softkey left down reads as neither pressed nor held
    // after its first frame.
    const std::vector<ScriptCase> cases = {
        {"a held key", kDown, {{{true, '8'}}, {}, {}, {{false, '8'}}, {}}, "PHH--"},
        {"the arrow is the same game key", kDown, {{{true, -2}}, {{false, -2}}, {}}, "P--"},
        {"pressed and released between frames", kDown, {{{true, '8'}, {false, '8'}}, {}}, "P-"},
        {"a repeated press of a held key", kDown, {{{true, '8'}}, {{true, '8'}}, {}}, "PHH"},
        {"a press right after a release",
         kDown,
         {{{true, '8'}}, {{false, '8'}}, {{true, '8'}}},
         "P-P"},
        {"a held softkey", 18, {{{true, -6}}, {}, {}}, "P--"},
        {"an unknown key", 0, {{{true, 'x'}}, {}}, "PH"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One game serves all scripts, and some end with a key still down, which would otherwise
        // carry over into the next script.
        KeyState::resetKeys();
        std::string seen;
        for (const std::vector<KeyEvent>& events : c.events) {
            for (const KeyEvent& e : events) {
                if (e.down) m_game->keyPressed(e.code);
                else m_game->keyReleased(e.code);
            }
            nextFrame();
            const bool pressed = cGame::isActionPressed(c.key);
            const bool held = cGame::isActionHeld(c.key);
            // Pressed without held is marked '!', which no script expects, so that combination
            // fails the comparison.
            seen += pressed && held ? 'P' : held ? 'H' : pressed ? '!' : '-';
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST_F(KeyInputTest, SingleSelectIsReportedOnceTheDoubleTapWindowHasPassed)
{
    StaticFields& f = statics();
    m_game->keyPressed('5');
    std::vector<std::int64_t> reported;
    for (int frame = 0; frame < 12; ++frame) {
        nextFrame(40);
        // This release comes after the second frame's snapshot. The key is long up when the tap is
        // finally reported, so the report does not depend on holding it.
        if (frame == 1) m_game->keyReleased('5');
        // The first frame reads the press at 10000 + 40, so it counts as 0 and the sixth frame as
        // 200, the one time in the expected list.
        const std::int64_t sincePress = f.cGame_s_nowTick - 10040;
        if (cGame::isActionPressed(cGame::kActionSelect)) reported.push_back(sincePress);
    }
    EXPECT_EQ(reported, std::vector<std::int64_t>{200});
    EXPECT_FALSE(f.cGame_s_quickMoveRequest);
}

TEST_F(KeyInputTest, SecondSelectWithinTheWindowIsADoubleTapAtOnce)
{
    StaticFields& f = statics();
    std::string seen;
    // The second tap uses the other code of the same game key and is read 80 ms after the first.
    // The empty frames run on well past 200 ms to show that the first tap is not reported later as
    // a single select.
    const std::vector<std::vector<KeyEvent>> script = {
        {{true, '5'}}, {{false, '5'}}, {{true, -5}}, {{false, -5}}, {}, {}, {}, {}, {}, {}, {}};
    for (const std::vector<KeyEvent>& events : script) {
        for (const KeyEvent& e : events) {
            if (e.down) m_game->keyPressed(e.code);
            else m_game->keyReleased(e.code);
        }
        nextFrame(40);
        seen += cGame::isActionPressed(cGame::kActionSelect) ? 'S' : '-';
        if (seen.back() == 'S') {
            EXPECT_TRUE(f.cGame_s_quickMoveRequest);
        }
    }
    EXPECT_EQ(seen, "--S--------");
}

TEST_F(KeyInputTest, SelectIsImmediateInTheGridAndPairVariants)
{
    struct Case {
        std::int32_t variant;
        bool immediate;
    };
    const std::vector<Case> cases = {
        {STATE_GRID_CAPTURE, true}, {STATE_MONTE_CARLO, true},   {STATE_SUIT_PAIRS, true},
        {STATE_PYRAMID, true},      {STATE_BLACK_HOLE, true},    {STATE_KLONDIKE, false},
        {STATE_FREECELL, false},    {STATE_MEMORY_PAIRS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        KeyState::resetKeys();
        // Resetting the keys does not drop a select that is still waiting, so the tap count is
        // cleared as well. Otherwise a tap from an earlier case could pair with this one.
        statics().cGame_s_selectTapCount = 0;
        statics().cGame_s_variant = c.variant;
        m_game->keyPressed('5');
        nextFrame();
        EXPECT_EQ(cGame::isActionPressed(cGame::kActionSelect), c.immediate);
    }
}

TEST_F(KeyInputTest, SelectCountsAsHeldOnlyAfterTheWindow)
{
    m_game->keyPressed('5');
    std::vector<bool> held;
    for (int frame = 0; frame < 7; ++frame) {
        nextFrame(40);
        cGame::isActionPressed(cGame::kActionSelect);
        held.push_back(cGame::isActionHeld(cGame::kActionSelect));
    }
    // The frames are read at 0, 40, 80, 120, 160, 200 and 240 ms after the press, so held turns
    // true at 200, and the hold time ends at 240.
    EXPECT_EQ(held, (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_EQ(statics().cGame_s_selectHoldTime, 240);
}

TEST_F(KeyInputTest, HeldKeyRepeatsEverySixthFrameFromItsPress)
{
    m_game->keyPressed('8');
    std::vector<int> repeats;
    for (int frame = 0; frame < 20; ++frame) {
        nextFrame();
        if (cGame::isActionRepeated(kDown)) repeats.push_back(frame);
    }
    // Repeats are counted from the press, so frame 0 is the first and the next come at 6, 12 and
    // 18 within the 20 frames.
    EXPECT_EQ(repeats, (std::vector<int>{0, 6, 12, 18}));
}

TEST_F(KeyInputTest, InjectedKeyBlocksOtherKeysUntilItIsAskedFor)
{
    struct Case {
        const char* name;
        // A member pointer to the pending flag and a function pointer to its query let both pairs
        // run through the same steps.
        bool StaticFields::*pending;
        bool (*ask)(std::int32_t);
    };
    const std::vector<Case> cases = {
        {"pressed", &StaticFields::cGame_s_injectedKeyPending, &cGame::isActionPressed},
        {"held", &StaticFields::cGame_s_injectedHeldPending, &cGame::isActionHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = statics();
        KeyState::resetKeys();
        m_game->keyPressed('8');
        nextFrame();
        f.cGame_s_injectedKey = 7;
        f.*c.pending = true;
        // The down key is in this frame's snapshot, yet the pending injected key hides it. Asking
        // for another key must leave the flag set; asking for key 7 uses it up, and the down key
        // is visible again in the same frame.
        EXPECT_FALSE(c.ask(kDown));
        EXPECT_TRUE(f.*c.pending);
        EXPECT_TRUE(c.ask(7));
        EXPECT_FALSE(f.*c.pending);
        EXPECT_TRUE(c.ask(kDown));
    }
}

}  // namespace
