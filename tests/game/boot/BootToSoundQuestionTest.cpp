/*
 * Boots the game on the built archive one frame at a time and checks the way to the sound
 * question, the answers to it and the tip that ends a later loading. Progress is read from the
 * shared static fields, so each test boots first and then runs frames until the state it needs has
 * come. The answer cases are functions in a table that drive the fixture's key and tap helpers,
 * and one parameterised test runs them all. Golden pictures check what is drawn.
 */
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <functional>

namespace {

using BootToSoundQuestionTest = BuiltArchiveTest;

TEST_F(BootToSoundQuestionTest, ReachesTheSoundQuestionAndItsGoldenFrame)
{
    ASSERT_NE(bootGame(), nullptr);
    const StaticFields& f = statics();
    std::vector<std::int32_t> states;
    std::int32_t lastDone = 0;
    // Waiting for PHASE_RUN lets the dialog finish its init before its picture is taken. The limit
    // ends a boot that hangs, and the assertion after the loop then fails.
    for (std::int32_t i = 0;
         i < 400 && !(f.cGame_s_state == STATE_DIALOG && f.cGame_s_phase == PHASE_RUN); ++i) {
        frames(1);
        // Only changes are stored, so the list is the path taken, however many frames each state
        // lasts.
        if (states.empty() || states.back() != f.cGame_s_state) states.push_back(f.cGame_s_state);
        if (f.cGame_s_state != STATE_LOADING) continue;
        EXPECT_EQ(f.cGame_s_loadingTarget, STATE_SOUND_QUESTION);
        EXPECT_GE(f.cGame_s_loadStepsDone, lastDone);
        EXPECT_LE(f.cGame_s_loadStepsDone, f.cGame_s_loadSteps);
        lastDone = f.cGame_s_loadStepsDone;
    }
    // Still 0 if no loading frame was seen, in which case the checks in the loop never ran.
    EXPECT_GT(lastDone, 0);
    EXPECT_EQ(states, (std::vector<std::int32_t>{STATE_SPLASH, STATE_LOADING, STATE_SOUND_QUESTION,
                                                 STATE_DIALOG}));
    ASSERT_EQ(statics().cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(statics().cGame_s_dialogId, cGame::DIALOG_SOUND);
    EXPECT_FALSE(statics().cGame_s_storageLow);
    expectGolden("sound-question");
}

// The question answered by keys and taps, from the boot on: either answer reaches the title
// with the sound as answered, and the settings are written.
class SoundAnswerTest : public BuiltArchiveTest, public testing::WithParamInterface<int> {
public:
    void key(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(1);
    }

    // A tap at frame point (x, y): the device gives portrait points.
    void tap(std::int32_t x, std::int32_t y)
    {
        // The frame is 800 x 480 and the screen 480 x 800, so frame point (400, 300) is sent as
        // (179, 400).
        m_game->pointerPressed(479 - y, x);
        m_game->pointerReleased(479 - y, x);
        frames(1);
    }

    // The top and the bottom edge of the button area, as the dialog's touch rows place it.
    std::int32_t rowsTop()
    {
        const StaticFields& f = statics();
        // Text and buttons together are centred on y 240. A text height of 100 and a button height
        // of 80 give (100 - 80 + 480) / 2 + 10 = 260, and a bottom edge of 340.
        return ((f.cGame_s_dialogTextHeight - f.cGame_s_dialogBoxY + 480) >> 1) + 10;
    }
    std::int32_t rowsBottom() { return rowsTop() + statics().cGame_s_dialogBoxY; }
    std::int32_t choice() { return statics().cGame_s_dialogChoice; }
    std::int32_t state() { return statics().cGame_s_state; }

    // Set by the test body before the answer runs; key and tap use it unchecked.
    cGame* m_game = nullptr;
};

struct AnswerCase {
    const char* name;
    std::function<void(SoundAnswerTest&)> answer;
    bool soundOn;
};

// The dialog opens on choice 1, no; choice 0 is yes. With two choices, up and down both lead from
// no to yes.
const AnswerCase kAnswers[] = {
    {"SelectAnswersNo", [](SoundAnswerTest& t) { t.key(-5); }, false},
    {"UpThenSelectAnswersYes",
     [](SoundAnswerTest& t) {
         t.key(-1);
         t.key(-5);
     },
     true},
    {"DownThenSelectAnswersYes",
     [](SoundAnswerTest& t) {
         t.key(-2);
         t.key(-5);
     },
     true},
    {"LeftSoftkeyConfirms",
     [](SoundAnswerTest& t) {
         t.key(-1);
         t.key(-6);
     },
     true},
    {"TapOnTheChosenRowConfirms", [](SoundAnswerTest& t) { t.tap(400, t.rowsBottom() - 5); },
     false},
    {"TapOnTheOtherRowChoosesASecondConfirms",
     [](SoundAnswerTest& t) {
         // A tap on the row not chosen only moves the choice; the second tap on it confirms.
         t.tap(400, t.rowsTop() + 1);
         EXPECT_EQ(t.state(), STATE_DIALOG);
         EXPECT_EQ(t.choice(), 0);
         t.tap(400, t.rowsTop() + 1);
     },
     true},
    {"BottomEdgeIsNo",
     [](SoundAnswerTest& t) {
         // Moves the choice to yes first, so that the tap on the bottom edge has to change it
         // back, which shows that the edge belongs to the lower row.
         t.tap(400, t.rowsTop() + 1);
         t.tap(400, t.rowsBottom());
         EXPECT_EQ(t.state(), STATE_DIALOG);
         EXPECT_EQ(t.choice(), 1);
         t.tap(400, t.rowsBottom());
     },
     false},
    {"TapOutsideIsIgnored",
     [](SoundAnswerTest& t) {
         // One tap is left of the buttons and one a row above them. Either would set choice 0 if
         // it counted.
         t.tap(150, t.rowsTop() + 1);
         t.tap(400, t.rowsTop() - 1);
         EXPECT_EQ(t.state(), STATE_DIALOG);
         EXPECT_EQ(t.choice(), 1);
         t.key(-5);
     },
     false},
};

TEST_P(SoundAnswerTest, AnswerReachesTheTitleWithTheSoundAsAnswered)
{
    const AnswerCase& c = kAnswers[GetParam()];
    m_game = bootGame();
    ASSERT_NE(m_game, nullptr);
    ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
    c.answer(*this);
    ASSERT_TRUE(framesUntil(STATE_TITLE, 60));
    EXPECT_EQ(statics().cGame_s_soundOn, c.soundOn);
    EXPECT_NE(cGame::readRecordStore(getStringConstant(150)), nullptr);
    // Shows that the answer governs playback and not just the flag: the play id becomes 3 with
    // sound on and stays -1 with it off.
    cGame::playSound(0, 3, 0, false);
    EXPECT_EQ(statics().cGame_s_soundPlayId, c.soundOn ? 3 : -1);
}

// The end is exclusive: 0 to 7 covers the eight answers, and a new one runs only if the end is
// raised.
INSTANTIATE_TEST_SUITE_P(Answers, SoundAnswerTest, testing::Range(0, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kAnswers[info.param].name);
                         });

}  // namespace

namespace {

using LoadingTipTest = BuiltArchiveTest;

// A loading from the world map to a world's variants ends on a tip in the world's colour and
// waits with its blinking prompt.
TEST_F(LoadingTipTest, TipWaitsWithItsPromptShown)
{
    ASSERT_NE(bootGame(), nullptr);
    ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
    StaticFields& f = statics();
    // Setting both fields leaves no state change pending, so the loading starts from the world
    // map.
    f.cGame_s_state = f.cGame_s_nextState = STATE_WORLD_MAP;
    // Seeded before the loading starts, so that random draws repeat and the golden pictures stay
    // comparable.
    cGame::setRandomSeed(1);
    cGame::startLoading(STATE_WORLD_VARIANTS);
    for (std::int32_t i = 0; i < 200 && f.cGame_s_loadPhase != 3; ++i) frames(1);
    // Stops here if the tip never came.
    ASSERT_EQ(f.cGame_s_loadPhase, 3);
    while (f.cGame_s_frameTickLo % 30 != 15) frames(1);
    // The prompt blinks with the frame tick, so each picture is tied to a fixed point in a cycle
    // of 30: first 15, then 5.
    expectGolden("loading-tip");
    while (f.cGame_s_frameTickLo % 30 != 5) frames(1);
    expectGolden("loading-tip-blink");
}

}  // namespace
