/*
 * Drives the key counters through scripted frames and checks what each frame reads. The events of
 * a frame go in first, updateKeys runs once, and then the counter is compared with isKeyPressed
 * and isKeyDown. A positive counter is the number of frames the key has been down, a negative one
 * marks the frame of release, and zero is idle. Keys register only once createTables has run; the
 * last test makes the same calls without it.
 */
#include "engine/KeyState.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

namespace {

// One frame of a key's life: the events before it ('p' press, 'r' release, in order), then
// what the frame reads.
struct Frame {
    // An empty string is a frame without events, in which only updateKeys moves the counter.
    const char* events;
    int value;
};

struct KeyCase {
    const char* name;
    int key;
    std::vector<Frame> frames;
};

const KeyCase kKeyCases[] = {
    {"HeldThenReleased", 5, {{"p", 1}, {"", 2}, {"", 3}, {"r", -4}, {"", 0}}},
    // Pressed and released between two frames: seen pressed once, then released.
    {"TappedBetweenFrames", 5, {{"pr", 1}, {"", -1}, {"", 0}}},
    {"TappedTwiceBetweenFrames", 5, {{"prpr", 1}, {"", -1}, {"", 0}}},
    {"PressedAgainAfterRelease", 5, {{"p", 1}, {"r", -2}, {"p", 1}, {"", 2}}},
    {"ReleasedWithoutPress", 5, {{"r", 0}, {"", 0}}},
    {"SecondPressWhileHeld", 5, {{"p", 1}, {"p", 2}, {"", 3}}},
    // A softkey reads pressed in one frame and released in the next, however long it is held.
    {"SoftkeyHeld", 18, {{"p", 1}, {"", -2}, {"", 0}, {"r", 0}}},
    {"SoftkeyTapped", 19, {{"pr", 1}, {"", -1}, {"", 0}}},
};

class KeyStateTest : public EngineTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyStateTest, FramesReadTheEventsBeforeThem)
{
    KeyState::createTables();
    const KeyCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        for (const char* event = c.frames[frame].events; *event != '\0'; ++event) {
            if (*event == 'p') KeyState::pressKey(c.key);
            else KeyState::releaseKey(c.key);
        }
        // One update follows all events of the frame, so "pr" still reads 1 here and the release
        // shows as -1 only after the next update.
        KeyState::updateKeys();
        EXPECT_EQ(statics().cGame_s_keyCounters->get(c.key), c.frames[frame].value)
            << "frame " << frame;
        // Pressed means exactly 1, the first frame of a hold, while down means any positive
        // counter; a release such as -4 is neither.
        EXPECT_EQ(KeyState::isKeyPressed(c.key), c.frames[frame].value == 1);
        EXPECT_EQ(KeyState::isKeyDown(c.key), c.frames[frame].value > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStateTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

class KeyTableTest : public EngineTest {};

TEST_F(KeyTableTest, AHeldKeyStopsCountingAt126)
{
    KeyState::createTables();
    KeyState::pressKey(3);
    // 200 updates run well past the limit, so the counter has to stop there instead of wrapping,
    // and the release reads the limit negated.
    for (int frame = 0; frame < 200; ++frame) KeyState::updateKeys();
    EXPECT_EQ(statics().cGame_s_keyCounters->get(3), KeyState::kHeldLimit);
    KeyState::releaseKey(3);
    KeyState::updateKeys();
    EXPECT_EQ(statics().cGame_s_keyCounters->get(3), -KeyState::kHeldLimit);
}

TEST_F(KeyTableTest, FirstKeyDownAndResetAcrossTheTable)
{
    KeyState::createTables();
    EXPECT_EQ(KeyState::firstKeyDown(), -1);
    KeyState::pressKey(12);
    KeyState::pressKey(7);
    KeyState::updateKeys();
    // Key 12 was pressed first, yet 7 is returned: the lowest index wins, not the earliest press.
    EXPECT_EQ(KeyState::firstKeyDown(), 7);
    KeyState::resetKeys();
    EXPECT_EQ(KeyState::firstKeyDown(), -1);
    // A further update must not bring the keys back, so the reset has to clear more than the
    // visible counters.
    KeyState::updateKeys();
    EXPECT_EQ(KeyState::firstKeyDown(), -1);
}

TEST_F(KeyTableTest, WithoutTablesNothingIsDownAndNothingBreaks)
{
    KeyState::pressKey(1);
    KeyState::updateKeys();
    KeyState::resetKeys();
    EXPECT_FALSE(KeyState::isKeyDown(1));
    EXPECT_EQ(KeyState::firstKeyDown(), -1);
}

}  // namespace
