/*
 * Calls the game's end-of-deal functions directly, with no frame loop, and checks the static
 * fields they leave behind. The calls follow the order of play: the end test picks a next state,
 * the end state's init books the result, its update reacts to a key, the tally turns the parts
 * into points, and ending the game books the time. They share one set of statics, so the
 * table-driven cases set the fields they depend on before calling. The win animation runs on a
 * hand-built path sprite and a clock the fixture moves.
 */
#include "tests/game/table/MovesFixture.h"

#include "engine/ASprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The end of a deal over a laid-out table: the end test, the end states, the tally, the
// end of a game and the win animation, with the game's own tables.
class ScoringTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        StaticFields& f = ::statics();
        f.cGame_s_world = 0;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_noticeCount = -1;
        // One row of three counters per variant. The tests below rely on column 0 being the best
        // score and column 2 the number of wins.
        f.cGame_s_statistics = newObjectArray(14);
        for (std::int32_t i = 0; i < 14; ++i) {
            IntArray* row = newIntArray(3);
            ::statics().cGame_s_statistics->data()[i] = row;
        }
        // The bonuses expected below, such as 1000 for world 0, come from this table, so without
        // it the later checks would mean nothing.
        ASSERT_NE(f.cGame_s_worldWinBonus, nullptr) << "the class initialiser's tables";
    }

    static std::int32_t statistic(std::int32_t variant, std::int32_t i)
    {
        // Rows start at the first variant, not at state 0. Klondike is row 0, which is why tests
        // that write data()[0] read it back through STATE_KLONDIKE.
        const auto* row = static_cast<const IntArray*>(
            ::statics().cGame_s_statistics->data()[variant - STATE_VARIANT_FIRST]);
        return row->data()[i];
    }

    // Runs the state's init as the frame step does once the change is applied.
    static void enter(std::int32_t state)
    {
        StaticFields& f = ::statics();
        // With both fields equal no state change is pending, so a different next state seen
        // afterwards was asked for by the code under test.
        f.cGame_s_state = f.cGame_s_nextState = state;
        f.cGame_s_phase = PHASE_INIT;
        cGame::initGameEnd();
    }
};

TEST_F(ScoringTest, TheEndTestTurnsTheFlagsIntoTheEndOfTheDeal)
{
    struct Case {
        const char* name;
        std::int32_t phase;
        std::int32_t notices;
        bool won;
        bool lost;
        std::int32_t target;
        std::int32_t cleared;
        std::int32_t next;
    };
    // A next state still at STATE_KLONDIKE means the end test asked for nothing. The flags count
    // only with the play phase at input and the notice count at -1; a count of 0 already holds the
    // end back. With a target of 20, 20 cleared cards bring the message before the win, while 19
    // let the win go ahead.
    const Case cases[] = {
        {"won", PLAY_INPUT, -1, true, false, 0, 0, STATE_WIN_ANIMATION},
        {"lost", PLAY_INPUT, -1, false, true, 0, 0, STATE_GAME_LOST},
        {"busy table waits", PLAY_HAND_DONE, -1, true, false, 0, 0, STATE_KLONDIKE},
        {"notice waits", PLAY_INPUT, 0, true, false, 0, 0, STATE_KLONDIKE},
        {"target first", PLAY_INPUT, -1, true, false, 20, 20, STATE_MESSAGE},
        {"target not reached", PLAY_INPUT, -1, true, false, 20, 19, STATE_WIN_ANIMATION},
        {"nothing raised", PLAY_INPUT, -1, false, false, 0, 0, STATE_KLONDIKE},
    };
    for (const Case& c : cases) {
        StaticFields& f = ::statics();
        f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_playPhase = c.phase;
        f.cGame_s_noticeCount = c.notices;
        f.cGame_s_gameWon = c.won;
        f.cGame_s_gameLost = c.lost;
        f.cGame_s_targetReached = false;
        f.cGame_s_careerTarget = c.target;
        f.cGame_s_levelReward = c.target > 0 ? 500 : 0;
        f.cGame_s_clearedCards = c.cleared;
        cGame::endOfDeal();
        EXPECT_EQ(f.cGame_s_nextState, c.next) << c.name;
        if (c.next == STATE_MESSAGE) {
            EXPECT_TRUE(f.cGame_s_targetReached);
            EXPECT_TRUE(f.cGame_s_gameWon) << "the win waits for the next frame in play";
            EXPECT_EQ(f.cGame_s_soundPlayId, 15);
        }
    }
}

TEST_F(ScoringTest, TheEndStatesBookTheDealAndLeaveByTheirMode)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t mode;
        bool timed;
        std::int32_t sound;
        std::int32_t wins;
        std::int32_t next;
    };
    const Case cases[] = {
        {"quick win", STATE_GAME_WON, PLAY_MODE_QUICK, false, 12, 1, STATE_DIALOG},
        {"quick loss", STATE_GAME_LOST, PLAY_MODE_QUICK, false, 2, 0, STATE_DIALOG},
        {"time is up", STATE_GAME_LOST, PLAY_MODE_QUICK, true, 2, 0, STATE_DIALOG},
        {"career loss is silent", STATE_GAME_LOST, PLAY_MODE_CAREER, false, -1, 0,
         STATE_CONFIRM_START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_playMode = c.mode;
        f.cGame_s_timedMode = c.timed;
        // -1 stands for no sound asked for. Without this reset the silent career loss would still
        // see the 2 left by the loss before it.
        f.cGame_s_soundPlayId = -1;
        // A fresh row starts the win count at 0, so the win booked by the first case does not show
        // up in the losses after it.
        f.cGame_s_statistics->data()[0] = newIntArray(3);
        enter(c.state);
        EXPECT_EQ(f.cGame_s_soundPlayId, c.sound);
        EXPECT_EQ(statistic(STATE_KLONDIKE, 2), c.wins);
        EXPECT_EQ(f.cGame_s_softkeyLeft, 4);
        EXPECT_EQ(f.cGame_s_winBonus, c.state == STATE_GAME_WON ? 1000 : 0);
        // The update is tested in the running phase, after the init above has booked the deal, and
        // the injected softkey is what makes it leave the end state.
        f.cGame_s_phase = PHASE_RUN;
        f.cGame_s_injectedKey = cGame::kActionLeftSoftkey;
        f.cGame_s_injectedKeyPending = true;
        cGame::updateGameEnd();
        EXPECT_EQ(f.cGame_s_nextState, c.next);
        if (c.next == STATE_DIALOG) {
            EXPECT_EQ(f.cGame_s_dialogId, 13);
        }
        if (c.next == STATE_CONFIRM_START) {
            // Any of the six text ids from 716 to 721 is accepted here, so the check does not
            // depend on which one is chosen.
            EXPECT_GE(f.cGame_s_confirmText, 716) << "a missed target's closing text";
            EXPECT_LE(f.cGame_s_confirmText, 721);
            EXPECT_EQ(f.cGame_s_variant, -1) << "the career game ended";
        }
        f.cGame_s_winBonus = 0;
    }
}

TEST_F(ScoringTest, AWorldOutsideTheSixGivesNoBonus)
{
    StaticFields& f = ::statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    f.cGame_s_world = 5;
    enter(STATE_GAME_WON);
    EXPECT_EQ(f.cGame_s_winBonus, 8500);
    // World 5 is the last with a bonus and 6 the first past it. Nothing clears the field in
    // between, so the 0 shows that the init itself overwrote the 8500.
    f.cGame_s_world = 6;
    enter(STATE_GAME_WON);
    EXPECT_EQ(f.cGame_s_winBonus, 0);
    f.cGame_s_variant = STATE_MEMORY_PAIRS;
    f.cGame_s_world = 2;
    enter(STATE_GAME_WON);
    EXPECT_EQ(f.cGame_s_winBonus, 6000);
}

// The win makes 52 x 10 + 2 x 1000 + 500 = 3020. With the target missed, the 10 cleared cards earn
// nothing and the reward is taken off instead: the score is -500 and the points go from 100 to
// -400, so points may fall below zero.
TEST_F(ScoringTest, TheTallyBanksTheScoreParts)
{
    struct Case {
        const char* name;
        std::int32_t cleared, target, winBonus, reward, points, best;
        std::int32_t wantPoints, wantScore, wantBest;
    };
    // World 0, level slot 0 (its level table holds 2): cleared x 10, the win bonus twice.
    const Case cases[] = {
        {"won", 52, 30, 1000, 500, 0, 0, 3020, 3020, 3020},
        {"target missed", 10, 30, 0, 500, 100, 0, -400, -500, 0},
        {"capped", 52, 30, 1000, 500, 9999000, 0, 9999999, 3020, 3020},
        {"lower than the best", 52, 30, 1000, 500, 0, 5000, 3020, 3020, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_selectedLevel = 0;
        f.cGame_s_clearedCards = c.cleared;
        f.cGame_s_careerTarget = c.target;
        f.cGame_s_winBonus = c.winBonus;
        f.cGame_s_levelReward = c.reward;
        f.cGame_s_clearedScore = f.cGame_s_scoreBonus = f.cGame_s_pieceBonus = 0;
        f.cGame_s_points = c.points;
        f.cGame_s_statistics->data()[0] = newIntArray(3);
        static_cast<IntArray*>(f.cGame_s_statistics->data()[0])->data()[0] = c.best;
        cGame::tallyScore();
        // The cap holds for the running points alone: 9999000 + 3020 would be 10002020 and stops
        // at 9999999, while the game's own score stays 3020. The best score changes only when
        // beaten, so 5000 survives a 3020.
        EXPECT_EQ(f.cGame_s_points, c.wantPoints);
        EXPECT_EQ(f.cGame_s_gameScore, c.wantScore);
        EXPECT_EQ(statistic(STATE_KLONDIKE, 0), c.wantBest);
    }
    StaticFields& f = ::statics();
    // The other fields keep the last case's values, as the challenge bonus is the one result
    // checked here.
    f.cGame_s_challengeTier0Count = 1;
    f.cGame_s_challengeTier1Count = 2;
    f.cGame_s_challengeTier2Count = 1;
    cGame::tallyScore();
    EXPECT_EQ(f.cGame_s_challengeBonus, 6000 + 6000 + 9000);
}

// The career slot, not the level played on it, picks the level table's bonus and the
// achievement: world 0's slot 0 holds 2, slot 2 holds 1.
std::vector<std::int32_t> s_achievedSlots;

TEST_F(ScoringTest, TheSlotPlayedGivesTheBonusAndTheAchievement)
{
    GameParts parts = builtGameParts();
    parts.setWorldAchievement = [](std::int32_t slot) { s_achievedSlots.push_back(slot); };
    installGameParts(&parts);
    StaticFields& f = ::statics();
    struct Case {
        std::int32_t slot, level, scoreBonus;
    };
    // Slot and level are crossed between the two cases, so a bonus looked up by level would come
    // out as 0 and then 1000, the reverse of what is expected.
    for (const Case c : {Case{0, 2, 1000}, Case{2, 0, 0}}) {
        f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_selectedVariant = c.slot;
        f.cGame_s_selectedLevel = c.level;
        f.cGame_s_clearedCards = 52;
        f.cGame_s_careerTarget = 30;
        f.cGame_s_winBonus = 1000;
        f.cGame_s_scoreBonus = 0;
        f.cGame_s_targetReached = true;
        s_achievedSlots.clear();
        cGame::tallyScore();
        // The tally files the best score under the current variant, and ending the game sets that
        // variant to -1, so the tally has to come first and the loop sets the variant again.
        cGame::endGame();
        EXPECT_EQ(f.cGame_s_scoreBonus, c.scoreBonus) << c.slot;
        EXPECT_EQ(s_achievedSlots, std::vector<std::int32_t>{c.slot});
    }
    // The installed parts are a local of this test, so they are taken out before it returns.
    installGameParts(nullptr);
}

TEST_F(ScoringTest, TheEndOfAGameBooksThePlayTime)
{
    struct Case {
        const char* name;
        std::int32_t variant, mode;
        bool timed, learnDeal;
        std::int32_t world, clock, seconds;
    };
    // Time is booked in whole seconds, with the clock in milliseconds. Counting up, 65432 gives
    // 65. Counting down, the clock is cut to 470 s before it is taken from 480, which gives 10
    // although 9.5 s have passed. Memory Pairs books 40 rather than the clock's own 50 with the
    // timed flag off. Learn mode, a learn deal and no game book nothing.
    const Case cases[] = {
        {"counted up", STATE_KLONDIKE, PLAY_MODE_QUICK, false, false, 0, 65432, 65},
        {"counted down from 480 s", STATE_KLONDIKE, PLAY_MODE_QUICK, true, false, 0, 470500, 10},
        {"memory pairs of world 1", STATE_MEMORY_PAIRS, PLAY_MODE_CAREER, false, false, 1, 50000,
         40},
        {"learn mode", STATE_KLONDIKE, PLAY_MODE_LEARN, false, false, 0, 65432, 0},
        {"a learn deal", STATE_KLONDIKE, PLAY_MODE_QUICK, false, true, 0, 65432, 0},
        {"no game", -1, PLAY_MODE_QUICK, false, false, 0, 65432, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        f.cGame_s_variant = c.variant;
        f.cGame_s_playMode = c.mode;
        f.cGame_s_timedMode = c.timed;
        f.cGame_s_tutorialActive = c.learnDeal;
        f.cGame_s_world = c.world;
        f.cGame_s_clock = c.clock;
        f.cGame_s_playSeconds = 0;
        cGame::endGame();
        EXPECT_EQ(f.cGame_s_playSeconds, c.seconds);
        EXPECT_EQ(f.cGame_s_variant, -1);
    }
}

class WinAnimationTest : public ScoringTest {
protected:
    // A fall path of n points, (i, 2 i) each.
    static void putFallPath(std::int32_t n)
    {
        spritefixture::SpriteBuilder b;
        const std::int32_t dot = b.solid(1, 1, 0xFFFFFFFF);
        // Frame i holds a single dot whose offset is the path point, so frame 3 stands for (3, 6).
        for (std::int32_t i = 0; i < n; ++i) b.frame({{dot, i, 2 * i}});
        ::statics().cGame_s_sprites = newObjectArray(63);
        ASpriteEx* sprite = b.build();
        ::statics().cGame_s_sprites->data()[58] = sprite;
    }

    // Steps 50 ms apart until the animation ends; the steps taken.
    std::int32_t stepsUntilWon()
    {
        StaticFields& f = ::statics();
        // The count starts at 1 before any update, so 20 updates return 21. The limit of 1000 ends
        // the loop when the animation never finishes.
        std::int32_t steps = 1;
        for (; steps < 1000 && f.cGame_s_nextState == STATE_WIN_ANIMATION; ++steps) {
            m_now += 50;
            cGame::updateWinAnimation();
            cGame::paintWinAnimation(nullptr);
        }
        return steps;
    }

    void start(std::int32_t variant)
    {
        StaticFields& f = ::statics();
        f.cGame_s_variant = variant;
        // The next state is put back to the animation before the init, so a second start in the
        // same test does not see the win left by the first.
        f.cGame_s_state = f.cGame_s_nextState = STATE_WIN_ANIMATION;
        cGame::initWinAnimation();
    }
};

TEST_F(WinAnimationTest, EachFoundationFallsAlongThePath)
{
    putFallPath(5);
    start(STATE_KLONDIKE);
    EXPECT_EQ(::statics().cGame_s_winAnimX, 291);
    EXPECT_EQ(stepsUntilWon(), 4 * 5 + 1) << "the step after the last point ends it";
    EXPECT_EQ(::statics().cGame_s_winAnimCounter, 4);

    start(STATE_FREECELL);
    m_now += 50;
    cGame::updateWinAnimation();
    // One 50 ms step leads from point 0 to point 1 of the path, which is (1, 2), added to the
    // foundation's own start of (420, 55).
    EXPECT_EQ(::statics().cGame_s_winAnimX, 420 + 1);
    EXPECT_EQ(::statics().cGame_s_winAnimY, 55 + 2);
}

TEST_F(WinAnimationTest, TheDeckFliesFor104StepsAndSkipsAtOnce)
{
    putFallPath(5);
    start(STATE_GOLF);
    EXPECT_EQ(::statics().cGame_s_winAnimMode, 1);
    // The five-point path plays no part in this mode; the length is fixed by the 104 steps.
    EXPECT_EQ(stepsUntilWon(), 104 + 1) << "104 steps drawn, the next ends it";

    start(STATE_KLONDIKE);
    StaticFields& f = ::statics();
    f.cGame_s_injectedKey = cGame::kActionLeftSoftkey;
    f.cGame_s_injectedKeyPending = true;
    // The clock has not moved since the start, so the key alone ends the animation.
    cGame::updateWinAnimation();
    EXPECT_EQ(f.cGame_s_nextState, STATE_GAME_WON);
}

TEST_F(WinAnimationTest, NoPathOrNoAnimationGoesStraightToTheWin)
{
    ::statics().cGame_s_sprites = newObjectArray(63);
    // Slot 58 of the new array is left unset, so there is no path to follow and the first update
    // goes on to the win.
    start(STATE_KLONDIKE);
    m_now += 50;
    cGame::updateWinAnimation();
    EXPECT_EQ(::statics().cGame_s_nextState, STATE_GAME_WON);
    start(STATE_BONUS_ROUND);
    EXPECT_EQ(::statics().cGame_s_winAnimMode, -1);
    // No update has run since this start, so the init itself skipped the animation.
    EXPECT_EQ(::statics().cGame_s_nextState, STATE_GAME_WON);
}

}  // namespace
