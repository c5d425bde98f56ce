#include "tests/game/frontend/MenuFixture.h"
#include "tests/game/table/TableDriver.h"

#include "game/core/Play.h"

#include <vector>

// The pause menu over a seeded Klondike deal of the default archive, opened by the right
// softkey and driven by keys and taps as the host delivers them.
namespace {

constexpr std::int64_t kSeed = 16;
constexpr std::int32_t kUp = -1;
constexpr std::int32_t kDown = -2;
constexpr std::int32_t kRightSoftkey = -7;
constexpr std::int32_t kDialog = 1000;  // + dialog id in the expectations below

using Offered = std::vector<std::int32_t>;
const Offered kEveryItem = {0, 1, 2, 3, 4, 5, 6};
const Offered kLessonItems = {0, 1, 2, 3, 4, 5};

constexpr StripExpectation kQuickStrip{45, 1, 10, 146, 114, 7};

class PauseMenuTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        startTable(kSeed);
    }

    // From the deal, so the menu's init runs.
    void openMenu(std::int32_t selection, std::int32_t scroll)
    {
        StaticFields& f = ::statics();
        if (f.cGame_s_state == STATE_PAUSE_MENU) {
            key(kRightSoftkey);
            ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 3));
        }
        cGame::setState(STATE_PAUSE_MENU, false, true);
        ASSERT_TRUE(framesUntil(STATE_PAUSE_MENU, 3));
        f.cGame_s_pauseSelection = selection;
        f.cGame_s_pauseScroll = scroll;
    }

    // Frames until the menu is left (a select acts once its double-tap time has passed).
    void untilLeft()
    {
        for (std::int32_t n = 0; n < 20 && ::statics().cGame_s_state == STATE_PAUSE_MENU; ++n) {
            frames(1);
        }
    }
};

struct ActionCase {
    const char* name;
    std::int32_t playMode;
    bool learnDeal;
    std::int32_t variant;
    std::int32_t item;
    std::int32_t outcome;  // a state, or kDialog + the dialog opened
};

TEST_F(PauseMenuTest, EachItemOpensItsDialogOrScreen)
{
    constexpr std::int32_t Q = PLAY_MODE_QUICK;
    constexpr std::int32_t C = PLAY_MODE_CAREER;
    constexpr std::int32_t L = PLAY_MODE_LEARN;
    constexpr std::int32_t K = STATE_KLONDIKE;
    constexpr std::int32_t B = STATE_BONUS_ROUND;
    const ActionCase cases[] = {
        {"quick: restart", Q, false, K, 1, kDialog + 0},
        {"quick: options", Q, false, K, 2, STATE_OPTIONS},
        {"quick: help", Q, false, K, 3, STATE_HELP_MENU},
        {"quick: end", Q, false, K, 4, kDialog + 12},
        {"quick: main menu", Q, false, K, 5, kDialog + 9},
        {"quick: exit", Q, false, K, 6, kDialog + 8},
        {"career: end the deal", C, false, K, 1, kDialog + 7},
        {"career: end", C, false, K, 4, kDialog + 18},
        {"career: main menu", C, false, K, 5, kDialog + 9},
        {"career: exit", C, false, K, 6, kDialog + 8},
        {"learn deal: leave the lesson", Q, true, K, 1, kDialog + 11},
        {"learn deal: options", Q, true, K, 2, STATE_OPTIONS},
        {"learn deal: main menu", Q, true, K, 4, kDialog + 9},
        {"learn deal: exit", Q, true, K, 5, kDialog + 8},
        {"learn mode: leave the lesson", L, false, K, 1, kDialog + 11},
        {"learn mode: exit", L, false, K, 5, kDialog + 8},
        {"bonus round in career: leave", C, false, B, 1, kDialog + 10},
        {"bonus round in quick play: leave", Q, false, B, 1, kDialog + 10},
        {"quick: resume", Q, false, K, 0, K},
    };
    StaticFields& f = ::statics();
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_tutorialActive = c.learnDeal;
        f.cGame_s_variant = c.variant;
        openMenu(c.item, 0);
        EXPECT_EQ(f.cGame_s_pauseCount, c.learnDeal || c.playMode == L ? 6 : 7);
        key('5');
        untilLeft();
        if (c.outcome >= kDialog) {
            EXPECT_EQ(f.cGame_s_state, STATE_DIALOG);
            EXPECT_EQ(f.cGame_s_dialogId, c.outcome - kDialog);
        } else {
            EXPECT_EQ(f.cGame_s_state, c.outcome);
            EXPECT_EQ(f.cGame_s_phase, c.outcome == K ? PHASE_RUN : PHASE_INIT);
        }
        f.cGame_s_tutorialActive = false;
        f.cGame_s_variant = K;
    }
}

struct StepCase {
    const char* name;
    bool lesson;
    const Offered& offered;
    std::int32_t selection;
    std::int32_t scroll;
    std::int32_t code;  // a key, or 0 for a tap on the down arrow
    std::int32_t selectionAfter;
    std::int32_t scrollAfter;
};

TEST_F(PauseMenuTest, KeysAndArrowsStepTheOfferedRows)
{
    const StepCase cases[] = {
        {"up from the first wraps to the last", false, kEveryItem, 0, 0, kUp, 6, 3},
        {"down from the last wraps to the first", false, kEveryItem, 6, 3, kDown, 0, 0},
        {"down past four rows scrolls", false, kEveryItem, 3, 0, kDown, 4, 1},
        {"up into the last four shows them", false, kEveryItem, 4, 1, kUp, 3, 3},
        {"the down arrow", false, kEveryItem, 0, 0, 0, 1, 0},
        {"a lesson: up wraps to its last", true, kLessonItems, 0, 0, kUp, 5, 2},
    };
    StaticFields& f = ::statics();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_tutorialActive = c.lesson;
        openMenu(c.selection, c.scroll);
        if (c.code != 0) {
            key(c.code);
        } else {
            tap(400, 450);
        }
        EXPECT_EQ(f.cGame_s_state, STATE_PAUSE_MENU);
        EXPECT_EQ(f.cGame_s_pauseSelection, c.selectionAfter);
        EXPECT_EQ(f.cGame_s_pauseScroll, c.scrollAfter);
        if (!c.lesson) expectStrip(kQuickStrip, c.offered, c.selectionAfter);
        f.cGame_s_tutorialActive = false;
    }
}

// A tap counts the scroll: with the list scrolled by two rows the fourth row shown is the
// main-menu item, which the tap selects and then asks its question.
TEST_F(PauseMenuTest, ATapSelectsTheRowUnderItAndPerformsIt)
{
    StaticFields& f = ::statics();
    openMenu(2, 2);
    m_game->pointerPressed(479 - 363, 400);
    frames(1);
    EXPECT_EQ(f.cGame_s_pauseSelection, 5);
    EXPECT_EQ(f.cGame_s_pauseScroll, 2);
    expectStrip(kQuickStrip, kEveryItem, 5);
    m_game->pointerReleased(479 - 363, 400);
    untilLeft();
    EXPECT_EQ(f.cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_MAIN_MENU);
}

// A held up key steps at its press and then every sixth frame.
TEST_F(PauseMenuTest, HoldingUpStepsEverySixthFrame)
{
    const StaticFields& f = ::statics();
    openMenu(6, 3);
    m_game->keyPressed(kUp);
    frames(12);
    EXPECT_EQ(f.cGame_s_pauseSelection, 4);
    frames(1);
    EXPECT_EQ(f.cGame_s_pauseSelection, 3);
    m_game->keyReleased(kUp);
    frames(12);
    EXPECT_EQ(f.cGame_s_pauseSelection, 3);
}

// The menu hides the hand and shows only its own right softkey; the right softkey resumes the
// deal under its own softkeys and hand, and a table that waited for input places its cursor
// again.
TEST_F(PauseMenuTest, TheRightSoftkeyResumesTheDealAsItStood)
{
    StaticFields& f = ::statics();
    const bool hand = f.cGame_s_showHand;
    const std::int32_t left = f.cGame_s_softkeyLeft;
    ASSERT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    key(kRightSoftkey);
    ASSERT_TRUE(framesUntil(STATE_PAUSE_MENU, 3));
    EXPECT_FALSE(f.cGame_s_showHand);
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    EXPECT_EQ(f.cGame_s_softkeyRight, 0);
    frames(1);
    expectGolden("pause-menu");
    f.cGame_s_pauseScroll = 2;
    m_game->keyPressed(kRightSoftkey);
    for (std::int32_t n = 0; n < 5 && f.cGame_s_state != STATE_KLONDIKE; ++n) frames(1);
    m_game->keyReleased(kRightSoftkey);
    ASSERT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_RETARGET);
    EXPECT_EQ(f.cGame_s_showHand, hand);
    EXPECT_EQ(f.cGame_s_softkeyLeft, left);
    EXPECT_EQ(f.cGame_s_softkeyRight, 7);
    EXPECT_EQ(f.cGame_s_pauseScroll, 0);
}

}  // namespace

namespace {

// Under each stress switch the menu opens over the deal as its golden frame shows, steps,
// and hands the deal back.
class StressedPauseMenuTest : public PauseMenuTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedPauseMenuTest, OpensStepsAndResumes)
{
    StaticFields& f = ::statics();
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    key(kRightSoftkey);
    ASSERT_TRUE(framesUntil(STATE_PAUSE_MENU, 3));
    frames(1);
    expectGolden("pause-menu");
    key(kDown);
    key(kDown);
    expectStrip(kQuickStrip, kEveryItem, 2);
    key(kRightSoftkey);
    ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 5));
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    EXPECT_TRUE(f.cGame_s_showHand);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedPauseMenuTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
