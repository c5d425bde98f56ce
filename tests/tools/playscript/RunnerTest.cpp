#include "tools/playscript/Runner.h"

#include "device/host/KeyMap.h"
#include "device/rms/RecordStore.h"
#include "engine/KeyState.h"
#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "tests/device/RecordStoreFixture.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/GameFixture.h"
#include "tools/sprite/PngFile.h"

#include <sstream>

namespace {

// What the test table saw, frame by frame.
struct Seen {
    std::int32_t dealDraw = -1;        // the deal's first draw of the generator
    std::vector<std::int32_t> keys;    // the first key down in each run frame
    std::vector<std::string> presses;  // "X,Y" of each frame with a press
    std::vector<std::string> points;   // "X,Y" of the last point, when it moved
    std::int32_t handFrames = 0;       // frames left of the running hand action
    std::int32_t commandFrames = 0;    // frames left of the queued command
    std::int32_t deferredFrames = 0;   // frames left of a touch's deferred select
};
Seen s_seen;

constexpr std::int32_t kActionFrames = 5;

bool pressed(std::int32_t keyCode) { return cGame::isKeyPressed(cGame::gameKeyOf(keyCode)); }

// The loading state's part: on to its target with its init.
void loadTarget() { cGame::setState(statics().cGame_s_loadingTarget, false, true); }

void dealTestTable()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_INPUT;
    f.cGame_s_handAction = -1;
    s_seen.dealDraw = cGame::getRandom(0, 1 << 20);
}

void recordInput()
{
    const StaticFields& f = statics();
    s_seen.keys.push_back(cGame::firstKeyDown());
    if (f.cGame_s_touchPressX != -1) {
        s_seen.presses.push_back(std::to_string(f.cGame_s_touchPressX) + "," +
                                 std::to_string(f.cGame_s_touchPressY));
    }
    const std::string point =
        std::to_string(f.cGame_s_touchX) + "," + std::to_string(f.cGame_s_touchY);
    if (s_seen.points.empty() || s_seen.points.back() != point) s_seen.points.push_back(point);
}

// Select runs a hand action of kActionFrames frames, '*' queues a command of four frames,
// '9' defers a select by three, '#' wins, '0' stops the game.
void runTestTable()
{
    StaticFields& f = statics();
    recordInput();
    if (pressed(kKeyFire)) {
        f.cGame_s_handAction = 3;
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        s_seen.handFrames = kActionFrames;
    } else if (s_seen.handFrames > 0 && --s_seen.handFrames == 0) {
        f.cGame_s_handAction = -1;
        f.cGame_s_playPhase = PLAY_INPUT;
    }
    if (pressed('*')) {
        f.cGame_s_commandPending = true;
        s_seen.commandFrames = 4;
    } else if (s_seen.commandFrames > 0 && --s_seen.commandFrames == 0) {
        f.cGame_s_commandPending = false;
    }
    if (pressed('9')) {
        f.cGame_s_touchSelectLater = true;
        s_seen.deferredFrames = 3;
    } else if (s_seen.deferredFrames > 0 && --s_seen.deferredFrames == 0) {
        f.cGame_s_touchSelectLater = false;
    }
    if (pressed('#')) f.cGame_s_gameWon = true;
    if (pressed('0')) f.cGame_s_gameThreadState = -1;
}

// Red while playing, green once won, over the whole frame.
void paintTestTable()
{
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_g;
    g->setColor(statics().cGame_s_gameWon ? 0x00FF00 : 0xFF0000);
    g->fillRect(0, 0, kFrameWidth, kFrameHeight);
}

GameParts testParts()
{
    GameParts parts;
    parts.states[STATE_LOADING] = {.run = &loadTarget};
    for (std::int32_t state = STATE_VARIANT_FIRST; state <= STATE_VARIANT_LAST; ++state) {
        parts.states[state] = {
            .init = &dealTestTable, .run = &runTestTable, .overlay = &paintTestTable};
    }
    return parts;
}

class RunnerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        s_seen = {};
        m_parts = testParts();
        installGameParts(&m_parts);
        resources()["/constants.bin"] = constantsNamingTheFirstPlayStore();
        loadStringConstants(Class::getResourceAsStream(newStringFromAscii("/constants.bin")));
        ASSERT_NE(startGame(), nullptr);
    }

    // Constants 0..127, 127 naming the first-play store, the rest unused.
    static std::vector<std::uint8_t> constantsNamingTheFirstPlayStore()
    {
        std::vector<std::uint8_t> bytes{0, 0, 0, 128};
        for (std::int32_t i = 0; i < 128; ++i) {
            const std::string text = i == 127 ? "firstplay" : "c" + std::to_string(i);
            bytes.push_back(0);
            bytes.push_back(static_cast<std::uint8_t>(text.size()));
            bytes.insert(bytes.end(), text.begin(), text.end());
        }
        return bytes;
    }

    playscript::Outcome run(const std::string& text, const std::string& outFolder = "")
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("t.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, outFolder.empty() ? m_shots.path("") : outFolder,
                                  m_printed);
        const playscript::Outcome outcome = runner.run(read.script);
        m_frames = runner.framesRun();
        return outcome;
    }

    // The first record of the first-play store, as bytes.
    std::vector<std::int8_t> firstPlayFlags()
    {
        auto* store =
            javax_microedition_rms_RecordStore::openRecordStore(getStringConstant(127), false);
        if (store == nullptr || store->recordCount() == 0) return {};
        ByteArray* record = store->getRecord(store->recordIdAt(0));
        store->closeRecordStore();
        return {record->data(), record->data() + record->m_length};
    }

    GameParts m_parts;
    TemporaryHome m_home;
    ScratchFolder m_shots;
    std::ostringstream m_printed;
    std::int32_t m_frames = 0;
};

TEST_F(RunnerTest, FramesMoveTheClockAFrameTimeEach)
{
    const std::uint32_t start = m_now;
    EXPECT_EQ(run("frames 4\nexpect frame 4\n").status, playscript::kPassed);
    EXPECT_EQ(m_now - start, 4 * playscript::Runner::kFrameMs);
}

// A variant's challenge flags as the deals load them; none loaded read as 0.
TEST_F(RunnerTest, ExpectComparesAVariantsChallengeFlags)
{
    EXPECT_EQ(run("expect challenges 4 0\n").status, playscript::kPassed);
    statics().cGame_s_challengeBits = newShortArray(14);
    statics().cGame_s_challengeBits->data()[4] = 65;
    EXPECT_EQ(run("expect challenges 4 65\n").status, playscript::kPassed);
    const playscript::Outcome outcome = run("expect challenges 4 1\n");
    EXPECT_EQ(outcome.status, playscript::kCheckFailed);
    EXPECT_EQ(outcome.message.substr(0, 42), "t.play:1: expected challenges 4 1, found 6");
}

// The seed waits for the frame that runs the table's init, however many frames the loading
// takes, so the deal draws from it.
TEST_F(RunnerTest, PlayEntersThroughTheLoadingMarkedPlayedBeforeAndSeeded)
{
    const playscript::Outcome outcome =
        run("frames 2\nseed 7\nframes 3\nplay 27 1 4\nsettle\nexpect state 27\nprint\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    cGame::setRandomSeed(7);
    EXPECT_EQ(s_seen.dealDraw, cGame::getRandom(0, 1 << 20));
    EXPECT_EQ(statics().cGame_s_prevState, STATE_LOADING);
    EXPECT_EQ(statics().cGame_s_playMode, PLAY_MODE_CAREER);
    EXPECT_EQ(statics().cGame_s_world, 4);
    std::vector<std::int8_t> flags(15, 0);
    flags[27 - STATE_VARIANT_FIRST] = 1;
    EXPECT_EQ(firstPlayFlags(), flags);
    EXPECT_EQ(m_printed.str(), "frame " + std::to_string(m_frames) +
                                   " state 27 phase 1 playphase 200 zone 0 cursor 0,0 held 0 "
                                   "cleared 0 won 0 lost 0\n");
}

// A flag stored before stays; flags the game has loaded already get the mark too, since the
// deal reads those.
TEST_F(RunnerTest, PlayKeepsTheOtherFirstPlayFlags)
{
    ASSERT_EQ(run("play 21\n").status, playscript::kPassed);
    statics().cGame_s_firstPlayFlags = newByteArray(15);
    ASSERT_EQ(run("play 33\n").status, playscript::kPassed);
    std::vector<std::int8_t> flags(15, 0);
    flags[1] = flags[13] = 1;
    EXPECT_EQ(firstPlayFlags(), flags);
    const ByteArray* loaded = statics().cGame_s_firstPlayFlags;
    EXPECT_EQ(loaded->data()[13], 1);
    EXPECT_EQ(loaded->data()[1], 0);
}

// A key is down for the frames it is held and released in the frame after.
TEST_F(RunnerTest, KeysAreHeldForTheirFramesThenReleased)
{
    ASSERT_EQ(run("play 20\nsettle\nkey 5 3\nframes 1\n").status, playscript::kPassed);
    const std::int32_t five = cGame::gameKeyOf('5');
    const std::vector<std::int32_t> tail(s_seen.keys.end() - 5, s_seen.keys.end());
    EXPECT_EQ(tail, (std::vector<std::int32_t>{five, five, five, -1, -1}));
}

// The host turns a window point (x, y) into the portrait point the window shows there,
// (479 - y, x), and the game's inverse reads it back as (x, y): a script's tap lands where a
// click on the window does, on the frame point drawn under it.
TEST_F(RunnerTest, TapsAndDragsArriveAsTheHostDeliversWindowPoints)
{
    ASSERT_EQ(run("play 20\nsettle\ntap 100 200\ndrag 10 100 40 40 3\n").status,
              playscript::kPassed);
    EXPECT_EQ(s_seen.presses.front(), "100,200");
    EXPECT_EQ(s_seen.points,
              (std::vector<std::string>{"100,200", "10,100", "20,80", "30,60", "40,40"}));
}

TEST_F(RunnerTest, SettleWaitsForTheHandActionTheQueuedCommandAndADeferredSelect)
{
    ASSERT_EQ(run("play 20\nsettle\nexpect playphase 200\nkey select\nexpect playphase 206\n"
                  "settle\nkey star\nexpect playphase 200\nsettle\nkey 9\nsettle\n")
                  .status,
              playscript::kPassed);
    EXPECT_EQ(s_seen.handFrames, 0);
    EXPECT_EQ(s_seen.commandFrames, 0);
    EXPECT_EQ(s_seen.deferredFrames, 0);
    EXPECT_FALSE(statics().cGame_s_commandPending);
    EXPECT_FALSE(statics().cGame_s_touchSelectLater);
}

struct FailureCase {
    const char* script;
    playscript::Outcome outcome;
};

const FailureCase kFailures[] = {
    {"play 20\nsettle\nkey select\nsettle 3\nframes 1\n",
     {playscript::kCheckFailed,
      "t.play:4: not settled after 3 frames: frame 11 state 20 phase 1 playphase 206 zone 0 "
      "cursor 0,0 held 0 cleared 0 won 0 lost 0 handaction 3"}},
    {"frames 2\nsettle 5\n",
     {playscript::kCheckFailed,
      "t.play:2: not settled after 5 frames: frame 7 state 0 phase 1 playphase 0 zone 0 "
      "cursor 0,0 held 0 cleared 0 won 0 lost 0 handaction 0"}},
    {"play 20\nsettle\nkey hash\nexpect won 0\nprint\n",
     {playscript::kCheckFailed,
      "t.play:4: expected won 0, found 1 (frame 8 state 20 phase 1 "
      "playphase 200 zone 0 cursor 0,0 held 0 cleared 0 won 1 lost 0)"}},
    {"play 20\nsettle\nkey 0\nframes 1\n",
     {playscript::kCheckFailed, "t.play:3: the game stopped in frame 7"}},
};

class RunnerFailureTest : public RunnerTest, public testing::WithParamInterface<FailureCase> {};

// The first failing command ends the run; nothing after it runs.
TEST_P(RunnerFailureTest, NamesTheLineAndStopsTheScript)
{
    const playscript::Outcome outcome = run(GetParam().script);
    EXPECT_EQ(outcome.status, GetParam().outcome.status);
    EXPECT_EQ(outcome.message, GetParam().outcome.message);
    EXPECT_EQ(m_printed.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Failures, RunnerFailureTest, testing::ValuesIn(kFailures));

TEST_F(RunnerTest, ShotsAreTheLandscapeFrame)
{
    ASSERT_EQ(run("play 20\nsettle\nshot red.png\nkey hash\nshot green.png\n").status,
              playscript::kPassed);
    const std::pair<const char*, std::uint32_t> shots[] = {{"red.png", 0xFFFF0000},
                                                           {"green.png", 0xFF00FF00}};
    for (const auto& [name, colour] : shots) {
        const sprite::PictureFile file = sprite::readPng(m_shots.path(name));
        ASSERT_EQ(file.error, "") << name;
        EXPECT_EQ(file.picture.width, 800);
        EXPECT_EQ(file.picture.height, 480);
        EXPECT_EQ(file.picture.argb.front(), colour) << name;
        EXPECT_EQ(file.picture.argb.back(), colour) << name;
    }
    const playscript::Outcome refused = run("shot a.png\n", m_shots.path("missing"));
    EXPECT_EQ(refused.status, playscript::kBadInput);
    EXPECT_TRUE(refused.message.starts_with("t.play:1: shot a.png: ")) << refused.message;
}

}  // namespace

namespace {

class RunnerStressTest : public RunnerTest, public testing::WithParamInterface<Stress> {
protected:
    void SetUp() override
    {
        RunnerTest::SetUp();
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};

// Every command once, with the heaps moving and collecting under the runner's own
// allocations (the first-play store, the shot's rows).
TEST_P(RunnerStressTest, EveryCommandRunsUnderTheStressModes)
{
    const playscript::Outcome outcome =
        run("seed 3\nplay 24 2\nsettle\nkey select\nsettle\ntap 100 200\n"
            "drag 10 100 40 40 3\nkey hash\nshot won.png\nprint\nexpect won 1\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    cGame::setRandomSeed(3);
    EXPECT_EQ(s_seen.dealDraw, cGame::getRandom(0, 1 << 20));
    EXPECT_EQ(s_seen.points.back(), "40,40");
    std::vector<std::int8_t> flags(15, 0);
    flags[24 - STATE_VARIANT_FIRST] = 1;
    EXPECT_EQ(firstPlayFlags(), flags);
    const sprite::PictureFile shot = sprite::readPng(m_shots.path("won.png"));
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.picture.argb[400 * 240], 0xFF00FF00);
}

INSTANTIATE_TEST_SUITE_P(Stress, RunnerStressTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
