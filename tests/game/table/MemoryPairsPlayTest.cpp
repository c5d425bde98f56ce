#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/MemoryPairs.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kPairsSlot = 5;

using Cell = std::pair<std::int32_t, std::int32_t>;

// Memory pairs in a career world, played frame by frame over the default archive by keys
// and taps as the host delivers them.
class MemoryPairsPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
    }

    void startPairs(std::int64_t seed, std::int32_t world)
    {
        StaticFields& f = ::statics();
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_world = world;
        f.cGame_s_selectedVariant = kPairsSlot;
        startTable(seed, STATE_MEMORY_PAIRS);
    }

    // The grid as the test reads it: each card's two cells, face-up bit aside.
    static std::vector<std::pair<Cell, Cell>> pairsOfGrid()
    {
        std::map<std::int32_t, std::vector<Cell>> cells;
        for (std::int32_t c = 0; c < 4; ++c) {
            for (std::int32_t r = 0; r < 4; ++r) {
                cells[memorypairs::cardAt(c, r) & 0x7F].push_back({c, r});
            }
        }
        std::vector<std::pair<Cell, Cell>> pairs;
        for (const auto& [card, at] : cells) {
            EXPECT_EQ(at.size(), 2u) << notation::wordOf(card);
            if (at.size() == 2) pairs.push_back({at[0], at[1]});
        }
        return pairs;
    }

    // The arrows step the cursor onto the cell (the keypad's 8 is down, 6 right, as the
    // turned display delivers them); then select.
    void turnByKeys(const Cell& cell)
    {
        const StaticFields& f = ::statics();
        while (f.cGame_s_cursorPile != cell.first) key('6');
        while (f.cGame_s_cursorCard != cell.second) key('8');
        key('5');
    }

    // A press on another cell moves the cursor; a second press turns its card.
    void turnByTaps(const Cell& cell)
    {
        const std::int32_t x = memorypairs::kGridX + memorypairs::kCellWidth * cell.first + 28;
        const std::int32_t y = memorypairs::kGridY + memorypairs::kCellHeight * cell.second + 43;
        const StaticFields& f = ::statics();
        if (f.cGame_s_cursorPile != cell.first || f.cGame_s_cursorCard != cell.second) tap(x, y);
        tap(x, y);
    }

    void playPerfectly(bool byTaps)
    {
        for (const auto& [a, b] : pairsOfGrid()) {
            ASSERT_EQ(::statics().cGame_s_state, STATE_MEMORY_PAIRS);
            for (const Cell& cell : {a, b}) byTaps ? turnByTaps(cell) : turnByKeys(cell);
        }
    }

    void expectWon(std::int32_t world)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 2000 && f.cGame_s_state != STATE_GAME_WON; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_WON);
        frames(2);
        EXPECT_EQ(f.cGame_s_clearedCards, 16);
        EXPECT_EQ(f.cGame_s_winBonus, 2000 + 2000 * world);
        EXPECT_NE(f.cGame_s_worldAchievements->data()[world] & (1 << kPairsSlot), 0);
    }
};

TEST_F(MemoryPairsPlayTest, SeedZeroDealsEveryCardTwiceFaceDownAndItIsGolden)
{
    startPairs(0, 0);
    const StaticFields& f = ::statics();
    EXPECT_EQ(pairsOfGrid().size(), 8u);
    for (std::int32_t i = 0; i < 16; ++i) {
        EXPECT_FALSE(card::faceUp(memorypairs::cardAt(i / 4, i % 4))) << i;
    }
    EXPECT_EQ(f.cGame_s_clock, 100000);
    EXPECT_EQ(f.cGame_s_deckSize, 16);
    expectGolden("memory-pairs-dealt");
    key('5');
    EXPECT_TRUE(card::faceUp(memorypairs::cardAt(0, 0)));
    expectGolden("memory-pairs-turned");
}

TEST_F(MemoryPairsPlayTest, APerfectPlayByKeysWinsTheWorldsBonus)
{
    startPairs(3, 2);
    playPerfectly(false);
    expectWon(2);
}

TEST_F(MemoryPairsPlayTest, APerfectPlayByTapsWinsTheWorldsBonus)
{
    startPairs(4, 0);
    playPerfectly(true);
    expectWon(0);
}

// World 5's clock is 50 s, counted down by the frame step: the loss comes as it runs out.
TEST_F(MemoryPairsPlayTest, WorldFiveIsLostWhenItsFiftySecondsRunOut)
{
    startPairs(5, 5);
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_clock, 50000);
    frames(48000 / kFrameMs);
    EXPECT_EQ(f.cGame_s_state, STATE_MEMORY_PAIRS);
    for (std::int32_t n = 0; n < 200 && f.cGame_s_state != STATE_GAME_LOST; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_GAME_LOST);
    frames(2);
    EXPECT_EQ(logTextOf(f.cGame_s_messageText), "Time is up! Game over.");
    EXPECT_EQ(f.cGame_s_clearedCards, 0);
}

// The world's grid offers both career games once their slots are open: memory pairs from
// slot 5, the bonus round from slot 3.
TEST_F(MemoryPairsPlayTest, TheWorldsGridDealsMemoryPairsAndTheBonusRound)
{
    StaticFields& f = ::statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_world = 0;
    for (const auto& [slot, state] :
         {std::pair{5, STATE_MEMORY_PAIRS}, std::pair{3, STATE_BONUS_ROUND}}) {
        f.cGame_s_worldUnlocks->data()[0] = static_cast<std::int8_t>(0xFF);
        cGame::startLoading(STATE_WORLD_VARIANTS);
        ASSERT_TRUE(framesUntil(STATE_WORLD_VARIANTS, 400));
        frames(30);
        f.cGame_s_selectedVariant = slot;
        key('5');
        // The loading's tip waits for a tap once the loading is done.
        for (std::int32_t n = 0; n < 8 && f.cGame_s_variant != state; ++n) {
            frames(50);
            if (f.cGame_s_state == STATE_LOADING) tap(400, 240);
        }
        EXPECT_EQ(f.cGame_s_variant, state) << slot;
        EXPECT_EQ(f.cGame_s_selectedVariant, slot);
        frames(60);
        // The bonus round first says what its win brings.
        EXPECT_EQ(f.cGame_s_state, slot == 5 ? STATE_MEMORY_PAIRS : STATE_MESSAGE);
    }
}

// A deal kept while its pair is being judged comes back over a fresh deal of another seed
// with its grid, its clock and both picks, and the pair is judged after the resume.
TEST_F(MemoryPairsPlayTest, ADealKeptWhileAPairIsJudgedResumesAndJudgesIt)
{
    StaticFields& f = ::statics();
    startPairs(6, 1);
    const auto pairs = pairsOfGrid();
    turnByKeys(pairs[2].first);
    const Cell twin = pairs[2].second;
    while (f.cGame_s_cursorPile != twin.first) key('6');
    while (f.cGame_s_cursorCard != twin.second) key('8');
    m_game->keyPressed('5');
    for (std::int32_t n = 0; n < 20 && f.cGame_s_playPhase != PLAY_APPLY_PAIR; ++n) frames(1);
    m_game->keyReleased('5');
    ASSERT_EQ(f.cGame_s_playPhase, PLAY_APPLY_PAIR);
    std::vector<std::pair<Cell, Cell>> kept = pairsOfGrid();
    std::sort(kept.begin(), kept.end());
    const std::int32_t clock = f.cGame_s_clock;
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_MEMORY_PAIRS);
    f.cGame_s_resumeSavedGame = f.cGame_s_memoryPairsResumed = true;
    startPairs(7, 1);
    EXPECT_FALSE(f.cGame_s_resumeSavedGame);
    // The judged pair's cells are empty now, a pair of their own.
    std::vector<std::pair<Cell, Cell>> resumed = pairsOfGrid();
    std::sort(resumed.begin(), resumed.end());
    EXPECT_EQ(resumed, kept);
    EXPECT_LE(clock - f.cGame_s_clock, 2000);
    EXPECT_EQ(f.cGame_s_clearedCards, 2);
    EXPECT_EQ(memorypairs::cardAt(twin.first, twin.second), 0);
}

class StressedMemoryPairsTest : public MemoryPairsPlayTest,
                                public testing::WithParamInterface<Stress> {};

TEST_P(StressedMemoryPairsTest, APerfectPlayWins)
{
    startPairs(3, 1);
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    playPerfectly(true);
    expectWon(1);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedMemoryPairsTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
