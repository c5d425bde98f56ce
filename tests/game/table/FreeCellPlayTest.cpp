#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"
#include "tests/game/table/FreeCellLines.h"
#include "tests/game/table/FreeCellModel.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using fcmodel::kCell;
using fcmodel::kHome;

// FreeCell played frame by frame over the default archive, by taps and keys as the host
// delivers them: the outside solver's recorded moves (FreeCellLines.h) say what to play,
// the automatic pass on; moves of cards the pass has already sent up are skipped. The tests'
// model follows every move with its own pass, and the game's table must equal it throughout.
class FreeCellPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void startBoard(const char* board)
    {
        freecell::dealNextFrom(fcmodel::deckOfBoard(fcmodel::positionOfBoard(board)));
        startTable(0, STATE_FREECELL);
    }

    // Where card c lies at a column's end or in a cell; -1 when it does not.
    static std::int32_t placeOf(std::int32_t c)
    {
        const fcmodel::Position p = fcmodel::positionOfGame();
        for (std::int32_t place = 0; place < kHome; ++place) {
            if (p.top(place) == c) return place;
        }
        return -1;
    }

    void tapColumn(std::int32_t j)
    {
        tap(freecell::kColumnX + freecell::kColumnWidth * j + 40, 160);
    }
    void tapTopRow(std::int32_t x0, std::int32_t k)
    {
        tap(x0 + freecell::kColumnWidth * k + 40, 90);
    }

    void playByTaps(std::int32_t from, std::int32_t to, std::int32_t c)
    {
        if (from < kCell) {
            tapColumn(from);
        } else {
            tapTopRow(freecell::kCellX, from - kCell);
        }
        if (to == kHome) {
            tapTopRow(freecell::kFoundationX, fcmodel::suitOf(c));
        } else if (to >= kCell) {
            tapTopRow(freecell::kCellX, freecell::firstCell(false));
        } else {
            tapColumn(to);
        }
    }

    void keysToColumn(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != freecell::kTableau) key('7');
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != j; ++n) {
            key(j > f.cGame_s_cursorPile ? '6' : '4');
        }
        ASSERT_EQ(f.cGame_s_zone, freecell::kTableau);
        ASSERT_EQ(f.cGame_s_cursorPile, j);
    }

    void playByKeys(std::int32_t from, std::int32_t to)
    {
        const StaticFields& f = ::statics();
        if (from < kCell) {
            keysToColumn(from);
        } else {
            key('1');
            for (std::int32_t n = 0; n < 4 && f.cGame_s_cellSlot != from - kCell; ++n) key('6');
            ASSERT_EQ(f.cGame_s_cellSlot, from - kCell);
        }
        key('5');
        ASSERT_EQ(f.cGame_s_heldCount, 1);
        if (to == kHome) {
            key('3');
        } else if (to >= kCell) {
            key('1');
        } else {
            keysToColumn(to);
        }
        key('5');
    }

    // The line's moves in the solver's notation on board; answers the moves played (the
    // rest the pass made). The deal ends once the model is won, or lost with the line's
    // last move, not before.
    std::int32_t playLine(const char* board, const char* line, bool byTaps)
    {
        fcmodel::Position solver = fcmodel::positionOfBoard(board);
        fcmodel::Position model = solver;
        model.pass();
        std::istringstream words(line);
        std::int32_t played = 0;
        std::vector<std::string> all;
        for (std::string w; words >> w;) all.push_back(w);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const fcmodel::Move m = fcmodel::moveOfWord(all[i]);
            EXPECT_TRUE(solver.legal(m)) << all[i];
            const std::int32_t c = solver.top(m.from);
            solver.apply(m);
            if (model.home[static_cast<std::size_t>(fcmodel::suitOf(c))] >= fcmodel::rankOf(c)) {
                continue;
            }
            const std::int32_t from = placeOf(c);
            EXPECT_GE(from, 0) << all[i] << " " << fcmodel::wordOf(c);
            if (from < 0) return played;
            const std::int32_t to =
                m.to >= kCell && m.to < kHome ? kCell + freecell::firstCell(false) : m.to;
            if (byTaps) {
                playByTaps(from, to, c);
            } else {
                playByKeys(from, to);
            }
            ++played;
            model.apply({from, to});
            model.pass();
            if (!isTableState(::statics().cGame_s_state)) {
                EXPECT_TRUE(model.won() || (i + 1 == all.size() && model.lost()))
                    << "the deal ended at " << all[i];
                return played;
            }
            EXPECT_EQ(fcmodel::positionOfGame().key(), model.key()) << all[i];
            if (HasFailure()) return played;
        }
        ADD_FAILURE() << "the deal did not end with the line";
        return played;
    }

    void expectWon()
    {
        expectWonScreen(2000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 52);
    }

    void expectLost() { expectLostScreen(200); }
};

// The deal before its pass is the recorded board; after the pass the table is the model's,
// and column 0 keeps its seven cards (its Ace lies under its Two).
TEST_F(FreeCellPlayTest, TheSeedZeroDealAndItsTable)
{
    startTable(0, STATE_FREECELL);
    fcmodel::Position dealt;
    for (std::int32_t j = 0; j < 52; ++j) {
        dealt.columns[static_cast<std::size_t>(j % 8)].push_back(
            fcmodel::fromGame(slotOf(::statics().cGame_s_deck, j)));
    }
    EXPECT_EQ(dealt.boardText(), fclines::kSeedZeroBoard);
    fcmodel::Position passed = dealt;
    passed.pass();
    EXPECT_EQ(fcmodel::positionOfGame().key(), passed.key());
    EXPECT_EQ(notation::textOf(tablePile(0)), "6:0* 4:0* 6:3* K:1* 8:1* A:1* 2:1*");
    frames(1);
    expectGolden("freecell-dealt");
}

TEST_F(FreeCellPlayTest, TheSolverWinsSeedZeroByTaps)
{
    startTable(0, STATE_FREECELL);
    EXPECT_EQ(playLine(fclines::kSeedZeroBoard, fclines::kSeedZeroMoves, true), 170);
    expectWon();
}

TEST_F(FreeCellPlayTest, TheSolverWinsBoardOneByKeys)
{
    startBoard(fclines::kDealOneBoard);
    playLine(fclines::kDealOneBoard, fclines::kDealOneMoves, false);
    expectWon();
}

TEST_F(FreeCellPlayTest, TheLosingLineLosesByTaps)
{
    startBoard(fclines::kLosingBoard);
    EXPECT_EQ(playLine(fclines::kLosingBoard, fclines::kLosingLine, true), 5);
    expectLost();
}

TEST_F(FreeCellPlayTest, TheLosingLineLosesByKeys)
{
    startBoard(fclines::kLosingBoard);
    playLine(fclines::kLosingBoard, fclines::kLosingLine, false);
    expectLost();
}

class StressedFreeCellTest : public FreeCellPlayTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedFreeCellTest, TheLosingLineLoses)
{
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    startBoard(fclines::kLosingBoard);
    playLine(fclines::kLosingBoard, fclines::kLosingLine, true);
    expectLost();
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedFreeCellTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
