#include "game/core/Play.h"
#include "game/table/BonusRound.h"
#include "game/table/Cards.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kBonusSlot = 3;
constexpr std::int32_t kLeftSoftkey = -6;
constexpr std::int32_t kFortunes = 361;

using Cell = std::pair<std::int32_t, std::int32_t>;

// The bonus round in career world 0, played frame by frame over the default archive by keys
// and taps as the host delivers them; the test reads the grid once the shuffle is over.
class BonusRoundPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        StaticFields& f = ::statics();
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_world = 0;
        f.cGame_s_selectedVariant = kBonusSlot;
    }

    // Slots 0, 1, 2, 4, 6 and 7 of world 0 open and no piece earned: three are expected, so
    // a win awards one of the six available pieces 0..5.
    static void expectPieces() { ::statics().cGame_s_worldUnlocks->data()[0] = 0xD7; }

    bool framesUntilState(std::int32_t state, std::int32_t limit)
    {
        for (std::int32_t n = 0; n < limit && ::statics().cGame_s_state != state; ++n) frames(1);
        frames(2);
        return ::statics().cGame_s_state == state;
    }

    // The message's OK.
    void confirm(std::int32_t nextState)
    {
        ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 60));
        key(kLeftSoftkey);
        ASSERT_TRUE(framesUntilState(nextState, 60));
    }

    // Until the shuffle is over and the hand has reached the grid.
    void untilTheTurn()
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 1200; ++n) {
            if (f.cGame_s_state == STATE_BONUS_ROUND && f.cGame_s_playPhase == PLAY_INPUT) break;
            frames(1);
        }
        ASSERT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
        settle();
    }

    // The round's first deal; a round that awards a piece says so first.
    void startRound(std::int64_t seed, bool awards)
    {
        cGame::startLoading(STATE_BONUS_ROUND);
        StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != STATE_BONUS_ROUND; ++n)
            frames(1);
        cGame::setRandomSeed(seed);
        if (awards) {
            confirm(STATE_BONUS_ROUND);
        } else {
            ASSERT_TRUE(framesUntilState(STATE_DIALOG, 60));
            key('5');
            confirm(STATE_BONUS_ROUND);
        }
        untilTheTurn();
    }

    static std::vector<Cell> cellsWhere(bool joker)
    {
        std::vector<Cell> cells;
        for (std::int32_t c = 0; c < 3; ++c) {
            for (std::int32_t r = 0; r < 2; ++r) {
                const std::int32_t card = bonusround::cardAt(c, r);
                EXPECT_TRUE(card::present(card) && !card::faceUp(card));
                if ((card::rank(card) == card::kJoker) == joker) cells.push_back({c, r});
            }
        }
        return cells;
    }

    // The arrows (the keypad's 6 right, 8 down as the turned display delivers them), then
    // select.
    void turnByKeys(const Cell& cell)
    {
        const StaticFields& f = ::statics();
        while (f.cGame_s_cursorPile != cell.first) key('6');
        while (f.cGame_s_cursorCard != cell.second) key('8');
        key('5');
    }

    void turnByTaps(const Cell& cell)
    {
        const std::int32_t x = bonusround::kGridX + bonusround::kCellWidth * cell.first + 28;
        const std::int32_t y = bonusround::kGridY + bonusround::kCellHeight * cell.second + 43;
        tap(x, y);
        tap(x, y);
    }

    void turn(const Cell& cell, bool byTaps) { byTaps ? turnByTaps(cell) : turnByKeys(cell); }
};

TEST_F(BonusRoundPlayTest, TwoPlainCardsCompleteTheSlotAwardAPieceAndTellAFortune)
{
    expectPieces();
    startRound(1, true);
    StaticFields& f = ::statics();
    const std::vector<Cell> plain = cellsWhere(false);
    ASSERT_EQ(plain.size(), 4u);
    turn(plain[0], false);
    turn(plain[1], false);
    ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 10));
    expectGolden("bonus-round-turned");
    EXPECT_NE(f.cGame_s_worldAchievements->data()[0] & (1 << kBonusSlot), 0);
    confirm(STATE_MESSAGE);
    const std::int32_t piece = f.cGame_s_currentPiece;
    ASSERT_TRUE(piece >= 0 && piece < 6) << piece;
    const std::string name = logTextOf(cGame::getString(287 + piece));
    const std::string text = logTextOf(f.cGame_s_messageText);
    EXPECT_EQ(text.find("Your puzzle piece:"), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - name.size()), name) << text;
    confirm(STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_BONUS_CONTINUE);
    key('5');
    ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 60));
    const std::string fortune = logTextOf(f.cGame_s_messageText);
    std::vector<std::string> expected;
    for (std::int32_t c : {f.cGame_s_drawnCardA, f.cGame_s_drawnCardB}) {
        expected.push_back(
            logTextOf(cGame::getString(kFortunes + card::rank(c) + 4 * card::suit(c))));
    }
    EXPECT_TRUE(fortune == expected[0] || fortune == expected[1]) << fortune;
    EXPECT_EQ(f.cGame_s_variant, -1);
    key(kLeftSoftkey);
    EXPECT_TRUE(framesUntilState(STATE_WORLD_VARIANTS, 200));
}

// The round without a piece to award is offered first; its win completes the slot all the
// same and goes straight on to the fortune.
TEST_F(BonusRoundPlayTest, APlainWinWithoutAnAwardCompletesTheSlot)
{
    startRound(2, false);
    StaticFields& f = ::statics();
    const std::vector<Cell> plain = cellsWhere(false);
    turn(plain[3], true);
    turn(plain[2], true);
    ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 10));
    EXPECT_NE(f.cGame_s_worldAchievements->data()[0] & (1 << kBonusSlot), 0);
    EXPECT_EQ(f.cGame_s_currentPiece, -1);
    EXPECT_EQ(f.cGame_s_messageReturnState, STATE_WORLD_VARIANTS);
}

// A joker offers the round again; its no ends the game, back to the world's grid, with the
// slot not completed.
TEST_F(BonusRoundPlayTest, AJokersNoEndsTheGame)
{
    expectPieces();
    startRound(3, true);
    StaticFields& f = ::statics();
    const Cell joker = cellsWhere(true)[0];
    const Cell plain = cellsWhere(false)[0];
    turn(joker, true);
    turn(plain, true);
    ASSERT_TRUE(framesUntilState(STATE_DIALOG, 10));
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_BONUS_ONE_JOKER);
    key('8');
    key('5');
    EXPECT_TRUE(framesUntilState(STATE_WORLD_VARIANTS, 200));
    EXPECT_EQ(f.cGame_s_worldAchievements->data()[0] & (1 << kBonusSlot), 0);
    EXPECT_EQ(f.cGame_s_currentPiece, -1);
}

// Two jokers offer the round again; its yes deals it again at once, without the message.
TEST_F(BonusRoundPlayTest, TwoJokersYesPlaysTheRoundAgain)
{
    expectPieces();
    startRound(4, true);
    StaticFields& f = ::statics();
    const std::vector<Cell> jokers = cellsWhere(true);
    ASSERT_EQ(jokers.size(), 2u);
    turn(jokers[1], false);
    turn(jokers[0], false);
    ASSERT_TRUE(framesUntilState(STATE_DIALOG, 10));
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_BONUS_TWO_JOKERS);
    key('5');
    ASSERT_TRUE(framesUntilState(STATE_BONUS_ROUND, 60));
    EXPECT_TRUE(f.cGame_s_bonusReplay);
    EXPECT_EQ(f.cGame_s_drawnCardA, 0);
    untilTheTurn();
    EXPECT_EQ(cellsWhere(true).size(), 2u);
}

// A frame of the first swap, half way.
TEST_F(BonusRoundPlayTest, ASwapIsGolden)
{
    cGame::startLoading(STATE_BONUS_ROUND);
    StaticFields& f = ::statics();
    for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != STATE_BONUS_ROUND; ++n) frames(1);
    cGame::setRandomSeed(5);
    ASSERT_TRUE(framesUntilState(STATE_DIALOG, 60));
    key('5');
    ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 60));
    m_game->keyPressed(kLeftSoftkey);
    frames(1);
    m_game->keyReleased(kLeftSoftkey);
    for (std::int32_t n = 0; n < 600 && f.cGame_s_shuffleStep != 1; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_playPhase, PLAY_DEAL_STEP);
    frames(4);
    expectGolden("bonus-round-swap");
}

class StressedBonusRoundTest : public BonusRoundPlayTest,
                               public testing::WithParamInterface<Stress> {};

TEST_P(StressedBonusRoundTest, TwoPlainCardsEndOnTheFortune)
{
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    startRound(2, false);
    const std::vector<Cell> plain = cellsWhere(false);
    turn(plain[0], true);
    turn(plain[1], true);
    ASSERT_TRUE(framesUntilState(STATE_MESSAGE, 10));
    EXPECT_EQ(::statics().cGame_s_messageReturnState, STATE_WORLD_VARIANTS);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedBonusRoundTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
