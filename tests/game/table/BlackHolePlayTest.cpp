#include "game/core/Play.h"
#include "game/table/BlackHole.h"
#include "game/table/Cards.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/BlackHoleSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A deal the solver wins, and one whose every reachable position it visits without a win.
constexpr std::int64_t kWinnableSeed = 12;
constexpr std::int64_t kUnwinnableSeed = 10;

// The fan cells of the grid, in the solver's fan order.
constexpr std::int32_t kFanCells[blackholesolver::kFans] = {0,  1,  2,  4,  5,  6,  7,  8, 12,
                                                            13, 14, 15, 16, 17, 18, 19, 20};

std::int32_t solverRank(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    return r == card::kAce ? 1 : r + 2;
}

blackholesolver::Position positionOfGame()
{
    blackholesolver::Position p;
    for (std::size_t j = 0; j < blackholesolver::kFans; ++j) {
        const ByteArray* fan = tablePile(kFanCells[j]);
        for (std::int32_t i = 0; i <= lastCardIndex(fan); ++i) {
            p.fans[j].push_back(solverRank(slotOf(fan, i)));
        }
    }
    p.hole = solverRank(::statics().cGame_s_baseCard);
    return p;
}

bool samePosition(const blackholesolver::Position& a, const blackholesolver::Position& b)
{
    return a.fans == b.fans && a.hole == b.hole;
}

// Black hole played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent solver judges the deals and gives the winning line.
class BlackHolePlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void start(std::int64_t seed) { startTable(seed, STATE_BLACK_HOLE); }

    static std::string dump()
    {
        std::string text;
        for (std::int32_t cell = 0; cell < blackhole::kCells; ++cell) {
            text += notation::textOf(tablePile(cell)) + "|";
        }
        return text + " hole " + notation::wordOf(::statics().cGame_s_baseCard);
    }

    // Down steps through the rows, right through a row's cells.
    void keysToCell(std::int32_t cell)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 4 && f.cGame_s_cursorPile / 7 != cell / 7; ++n) key('8');
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != cell; ++n) key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, cell);
    }

    void playFan(std::size_t fan, bool byTaps)
    {
        const std::int32_t cell = kFanCells[fan];
        if (byTaps) {
            tap(blackhole::kCellX + blackhole::kCellWidth * (cell % 7) + 30,
                blackhole::kCellY + blackhole::kCellHeight * (cell / 7) + 10);
        } else {
            keysToCell(cell);
            key('5');
        }
    }

    // Each move through the game; before it both agree on the fans that fit, after it on
    // the table.
    void play(blackholesolver::Position& p, std::size_t fan, bool byTaps)
    {
        ASSERT_EQ(gameFittingFans(), p.legalMoves());
        playFan(fan, byTaps);
        p.apply(fan);
        if (isTableState(::statics().cGame_s_state)) {
            ASSERT_TRUE(samePosition(positionOfGame(), p)) << dump();
        }
    }

    // The fans the game's hint cycle names, in order; the cycle's counter is kept.
    static std::vector<std::size_t> gameFittingFans()
    {
        StaticFields& f = ::statics();
        const std::int32_t counter = f.cGame_s_hintCounter;
        std::vector<std::size_t> fans;
        f.cGame_s_hintCounter = 0;
        while (cGame::findHintBlackHole()) {
            std::size_t j = 0;
            while (kFanCells[j] != f.cGame_s_hintFromPile) ++j;
            if (!fans.empty() && j <= fans.back()) break;
            fans.push_back(j);
        }
        f.cGame_s_hintCounter = counter;
        return fans;
    }

    void playLine(bool byTaps)
    {
        blackholesolver::Solver s;
        playSolverLine(s, positionOfGame(), [&](blackholesolver::Position& p, std::size_t fan) {
            play(p, fan, byTaps);
        });
    }

    // The solver's first legal move until the deal ends.
    void playUntilTheEnd(bool byTaps)
    {
        playFirstMoves(positionOfGame(), 60, [&](blackholesolver::Position& p, std::size_t fan) {
            play(p, fan, byTaps);
        });
    }

    void expectWon()
    {
        expectWonScreen(3000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 51);
    }

    void expectLost() { expectLostScreen(30); }
};

TEST_F(BlackHolePlayTest, SeedZeroDealsItsTableTheSameTwiceAndItIsGolden)
{
    start(0);
    const std::string first = dump();
    EXPECT_EQ(first.substr(0, first.find('|')), "6:0* 6:2* 9:3*");
    EXPECT_EQ(first.substr(first.rfind(" hole")), " hole A:3*");
    expectGolden("black-hole-dealt");
    start(0);
    EXPECT_EQ(dump(), first);
}

// A kept deal comes back whole over a fresh deal of another seed: the fans, the hole card
// and the cleared count pass the restore's shape check.
TEST_F(BlackHolePlayTest, AKeptDealResumesOverAFreshDeal)
{
    StaticFields& f = ::statics();
    start(kWinnableSeed);
    for (std::int32_t n = 0; n < 3; ++n) key('0');
    ASSERT_EQ(f.cGame_s_clearedCards, 3);
    const std::string table = dump();
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_BLACK_HOLE);
    f.cGame_s_resumeSavedGame = true;
    start(kUnwinnableSeed);
    EXPECT_FALSE(f.cGame_s_resumeSavedGame);
    EXPECT_EQ(dump(), table);
    EXPECT_EQ(f.cGame_s_clearedCards, 3);
    key('0');
    EXPECT_EQ(f.cGame_s_clearedCards, 4);
}

TEST_F(BlackHolePlayTest, TheSolversLineWinsByTaps)
{
    start(kWinnableSeed);
    playLine(true);
    expectWon();
}

TEST_F(BlackHolePlayTest, TheSolversLineWinsByKeys)
{
    start(kWinnableSeed);
    playLine(false);
    expectWon();
}

TEST_F(BlackHolePlayTest, ADealWithoutAWinIsLostByTaps)
{
    start(kUnwinnableSeed);
    blackholesolver::Solver s;
    EXPECT_FALSE(s.solve(positionOfGame()));
    playUntilTheEnd(true);
    expectLost();
}

TEST_F(BlackHolePlayTest, ADealWithoutAWinIsLostByKeys)
{
    start(kUnwinnableSeed);
    playUntilTheEnd(false);
    expectLost();
}

}  // namespace
