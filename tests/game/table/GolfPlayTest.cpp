/*
 * Plays Golf from a booted game by taps and keys and checks it against an independent solver. A
 * seeded deal is translated into solver ranks, then each move goes both to the game and to the
 * solver's position, with the playable columns compared before the move and the table after it.
 * One seed follows the solver's winning line, another is played until it is lost. Tests read the
 * table only after startGolf has dealt it.
 */
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"
#include "runtime/StringConstants.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/GolfSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A deal the solver wins, and one whose every reachable position it visits without a win.
constexpr std::int64_t kWinnableSeed = 2;
constexpr std::int64_t kUnwinnableSeed = 30;

// The game counts from the Two, so 0 becomes 2 and 11, the King, becomes 13; the Ace is set apart
// because the solver puts it at 1.
std::int32_t solverRank(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    return r == card::kAce ? 1 : r + 2;
}

// The game's table in the solver's ranks.
golfsolver::Position positionOfGame()
{
    const StaticFields& f = ::statics();
    golfsolver::Position p;
    for (std::int32_t j = 0; j < 7; ++j) {
        for (std::int32_t i = 0; i <= lastCardIndex(tablePile(j)); ++i) {
            p.columns[static_cast<std::size_t>(j)].push_back(solverRank(slotOf(tablePile(j), i)));
        }
    }
    // The unturned cards are the deck's last slots: with a deck of 52 and 16 left, slots 36 to 51.
    // The lowest goes in first, as the solver turns from the front.
    for (std::int32_t i = f.cGame_s_deckSize - f.cGame_s_stockCount; i < f.cGame_s_deckSize; ++i) {
        p.stock.push_back(solverRank(slotOf(f.cGame_s_deck, i)));
    }
    p.waste = solverRank(f.cGame_s_baseCard);
    return p;
}

// The columns the game's hint cycle offers, in its order; the cycle's counter is kept.
std::vector<std::int32_t> gamePlayableColumns()
{
    StaticFields& f = ::statics();
    const std::int32_t counter = f.cGame_s_hintCounter;
    // From 0 the cycle begins at the leftmost fitting column. It starts over instead of ending, so
    // the loop stops once the column no longer grows: 0, 2, 4, then 0 again yields three columns,
    // and a lone fitting column stops at its second showing.
    f.cGame_s_hintCounter = 0;
    std::vector<std::int32_t> columns;
    while (cGame::findHintGolf() && (columns.empty() || f.cGame_s_hintFromPile > columns.back())) {
        columns.push_back(f.cGame_s_hintFromPile);
    }
    f.cGame_s_hintCounter = counter;
    return columns;
}

std::vector<std::int32_t> solverPlayableColumns(const golfsolver::Position& p)
{
    std::vector<std::int32_t> columns;
    for (const golfsolver::Move& m : p.legalMoves()) {
        if (!m.turn) columns.push_back(m.column);
    }
    return columns;
}

bool samePosition(const golfsolver::Position& a, const golfsolver::Position& b)
{
    // Compares every rank, where key() holds only the column heights, the stock size and the
    // waste. Suits are not part of a position and are not compared.
    return a.columns == b.columns && a.stock == b.stock && a.waste == b.waste;
}

// Golf played frame by frame over the default archive, by taps and keys as the host delivers
// them; the independent solver judges the deals and gives the winning line.
class GolfPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ByteArray* flags = newByteArray(15);
        for (std::int32_t i = 0; i < 15; ++i) flags->data()[i] = 1;
        cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
        ::statics().cGame_s_firstPlayFlags = nullptr;
        ::statics().cGame_s_soundOn = true;
    }

    void startGolf(std::int64_t seed)
    {
        StaticFields& f = ::statics();
        cGame::startLoading(STATE_GOLF);
        // Stepping single frames lets the seed be set once Golf is the next state but before that
        // state is entered, so random numbers drawn during loading cannot change the deal.
        for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != STATE_GOLF; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_nextState, STATE_GOLF);
        cGame::setRandomSeed(seed);
        ASSERT_TRUE(framesUntil(STATE_GOLF, 5));
        settle();
    }

    static std::string dump()
    {
        std::string text;
        for (std::int32_t j = 0; j < 7; ++j) text += notation::textOf(tablePile(j)) + "\n";
        return text + "waste " + notation::wordOf(::statics().cGame_s_baseCard) + "\n";
    }

    void keysToColumn(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != golf::kTableau) key('8');
        // '6' steps right past empty columns and wraps, so a column holding cards is at most six
        // presses away; the bound ends the loop if the cursor never arrives.
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != j; ++n) key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, j);
    }

    void playByKeys(const golfsolver::Move& m)
    {
        if (m.turn) {
            if (::statics().cGame_s_zone != golf::kStock) key('2');
            ASSERT_EQ(::statics().cGame_s_zone, golf::kStock);
        } else {
            keysToColumn(m.column);
        }
        key('5');
    }

    void playByTaps(const golfsolver::Move& m)
    {
        if (m.turn) {
            tap(golf::kStockX + 20, golf::kRowY + 40);
        } else {
            tap(golf::kColumnX + golf::kColumnWidth * m.column + 40, golf::kColumnY + 10);
        }
    }

    // Each move through the game; before it both agree on the legal moves (the game's hint
    // cycle names the playable columns), after it on the table.
    void play(golfsolver::Position& p, const golfsolver::Move& m, bool byTaps)
    {
        ASSERT_EQ(gamePlayableColumns(), solverPlayableColumns(p));
        if (byTaps) {
            playByTaps(m);
        } else {
            playByKeys(m);
        }
        p.apply(m);
        // The move that ends the deal may already have left the table's state, so the tables are
        // compared only while it lasts.
        if (isTableState(::statics().cGame_s_state)) {
            ASSERT_TRUE(samePosition(positionOfGame(), p)) << "the game's table after the move";
        }
    }

    void playLine(bool byTaps)
    {
        golfsolver::Solver s;
        playSolverLine(
            s, positionOfGame(),
            [&](golfsolver::Position& p, const golfsolver::Move& m) { play(p, m, byTaps); });
    }

    // The first legal move of the solver's own rules, until the deal ends.
    void playUntilTheEnd(bool byTaps)
    {
        // A deal has at most 51 moves, 35 column cards and 16 turns, so 60 is enough for any of
        // them.
        playFirstMoves(
            positionOfGame(), 60,
            [&](golfsolver::Position& p, const golfsolver::Move& m) { play(p, m, byTaps); });
    }

    void expectWon()
    {
        expectWonScreen(2000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 35);
    }

    void expectLost()
    {
        expectLostScreen(30);
        // Turning is legal while a stock card remains, so a deal can be lost only with the stock
        // used up.
        EXPECT_EQ(::statics().cGame_s_stockCount, 0);
    }
};

TEST_F(GolfPlayTest, SeedZeroDealsItsTableTheSameTwiceAndItIsGolden)
{
    startGolf(0);
    const std::string first = dump();
    EXPECT_EQ(first.substr(0, first.find('\n')), "6:0* 6:2* 9:3* 9:1* T:1*");
    EXPECT_EQ(first.substr(first.rfind("waste")), "waste 5:1*\n");
    EXPECT_EQ(::statics().cGame_s_stockCount, 16);
    expectGolden("golf-dealt");
    startGolf(0);
    EXPECT_EQ(dump(), first);
}

// A kept deal comes back whole over a fresh deal of another seed: its columns, the waste
// card, the stock and the cleared count pass the restore's shape check.
TEST_F(GolfPlayTest, AKeptDealResumesOverAFreshDeal)
{
    StaticFields& f = ::statics();
    startGolf(0);
    // Four plays of '0' move the table on from its deal, so the comparison below cannot be met by
    // a freshly dealt table.
    for (std::int32_t n = 0; n < 4; ++n) key('0');
    const std::string table = dump() + std::to_string(f.cGame_s_stockCount) + " " +
                              std::to_string(f.cGame_s_clearedCards);
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_GOLF);
    f.cGame_s_resumeSavedGame = true;
    startGolf(kUnwinnableSeed);
    EXPECT_FALSE(f.cGame_s_resumeSavedGame);
    EXPECT_EQ(dump() + std::to_string(f.cGame_s_stockCount) + " " +
                  std::to_string(f.cGame_s_clearedCards),
              table);
    key('0');
    EXPECT_EQ(f.cGame_s_state, STATE_GOLF);
}

TEST_F(GolfPlayTest, TheSolversLineWinsByTaps)
{
    startGolf(kWinnableSeed);
    playLine(true);
    expectWon();
}

TEST_F(GolfPlayTest, TheSolversLineWinsByKeys)
{
    startGolf(kWinnableSeed);
    playLine(false);
    expectWon();
}

TEST_F(GolfPlayTest, ADealWithoutAWinIsLostByTaps)
{
    startGolf(kUnwinnableSeed);
    golfsolver::Solver s;
    // The search is exhaustive, so false means that no choice of moves wins; playing the first
    // legal move each time must therefore lose.
    EXPECT_FALSE(s.solve(positionOfGame()));
    playUntilTheEnd(true);
    expectLost();
}

TEST_F(GolfPlayTest, ADealWithoutAWinIsLostByKeys)
{
    startGolf(kUnwinnableSeed);
    playUntilTheEnd(false);
    expectLost();
}

class StressedGolfTest : public GolfPlayTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedGolfTest, TheSolversLineWins)
{
    startGolf(kWinnableSeed);
    // The switches are set after the deal, so booting and dealing run without stress. Each is on
    // for its own parameter only, which keeps the two kinds of stress apart.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    playLine(true);
    expectWon();
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedGolfTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
