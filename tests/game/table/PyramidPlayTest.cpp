#include "game/core/Play.h"
#include "game/progress/RecordBuffer.h"
#include "game/progress/SavedGameRecord.h"
#include "game/table/Pyramid.h"
#include "runtime/StringConstants.h"
#include "tests/game/table/PyramidSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

namespace {

// A deal the search wins, and one whose whole search finds no win (found by the recorder
// below).
constexpr std::int64_t kWinnableSeed = 5;
constexpr std::int64_t kUnwinnableSeed = 24;
constexpr std::int32_t kLeftSoftkey = -6;

using pyrsolver::Move;
using pyrsolver::Place;
using pyrsolver::Zone;

std::int32_t valueOf(std::int32_t c) { return cGame::cardValuePyramid(c); }

// The deal as the search sees it; the stock in its dealt order, nothing dealt yet.
pyrsolver::Position positionOfDeal()
{
    const StaticFields& f = ::statics();
    pyrsolver::Position p;
    for (std::int32_t r = 0; r < pyrsolver::kRows; ++r) {
        for (std::int32_t q = 0; q <= r; ++q) {
            p.triangle[pyrsolver::index(q, r)] = valueOf(slotOf(tablePile(r), q));
        }
    }
    for (std::int32_t i = 0; i < pyrsolver::kStock; ++i) {
        p.stock[i] = valueOf(slotOf(f.cGame_s_deck, 52 - f.cGame_s_stockCount + i));
    }
    p.cleared = f.cGame_s_clearedCards;
    return p;
}

// The game's table in the search's view.
std::string viewOfGame()
{
    const StaticFields& f = ::statics();
    std::string text;
    for (std::int32_t r = 0; r < pyrsolver::kRows; ++r) {
        for (std::int32_t q = 0; q <= r; ++q) {
            text += std::to_string(valueOf(slotOf(tablePile(r), q))) + " ";
        }
    }
    text += "| s";
    for (std::int32_t i = 52 - f.cGame_s_stockCount; i < 52; ++i) {
        text += " " + std::to_string(valueOf(slotOf(f.cGame_s_deck, i)));
    }
    text += " | w";
    for (std::int32_t i = 0; i < f.cGame_s_wasteCount; ++i) {
        text += " " + std::to_string(valueOf(slotOf(f.cGame_s_waste, i)));
    }
    return text + " | " + std::to_string(f.cGame_s_stockPasses) + " " +
           std::to_string(f.cGame_s_clearedCards);
}

// Until the deal ends: the first removal the rules allow, else a deal, else the recycle.
std::vector<Move> firstMovesOf(pyrsolver::Position p)
{
    std::vector<Move> line;
    for (std::vector<Move> moves = p.moves(); !moves.empty() && !p.won(); moves = p.moves()) {
        line.push_back(moves[0]);
        p.apply(moves[0]);
    }
    return line;
}

// Pyramid played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent search judges the deals.
class PyramidPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    static std::string rows()
    {
        std::string text;
        for (std::int32_t r = 0; r < pyrsolver::kRows; ++r) {
            for (std::int32_t q = 0; q <= r; ++q) {
                text += notation::wordOf(slotOf(tablePile(r), q)) + (q < r ? " " : "\n");
            }
        }
        return text;
    }

    void tapPlace(const Place& q)
    {
        switch (q.zone) {
        case Zone::Triangle: tap(372 + 60 * q.p - 30 * q.r + 26, 122 + 24 * q.r + 10); break;
        case Zone::Stock: tap(66, 140); break;
        case Zone::Waste: tap(126, 140); break;
        }
    }

    // The cursor onto the place by the keys, then select.
    void keysToPlace(const Place& q)
    {
        const StaticFields& f = ::statics();
        switch (q.zone) {
        case Zone::Triangle:
            if (f.cGame_s_zone != 0) key('8');
            for (std::int32_t n = 0;
                 n < 8 && (f.cGame_s_cursorPile != q.p || f.cGame_s_cursorCard != q.r); ++n) {
                key('6');
            }
            break;
        case Zone::Stock:
            if (f.cGame_s_zone == 0) key('2');
            if (f.cGame_s_zone == 3) key('4');
            ASSERT_EQ(f.cGame_s_zone, 2);
            break;
        case Zone::Waste: key('3'); break;
        }
        key('5');
    }

    void select(const Place& q, bool byTaps)
    {
        if (byTaps) {
            tapPlace(q);
        } else {
            keysToPlace(q);
        }
    }

    // A pair is selected a first, b second: the stock's card always second (selected first
    // with no pick, it would be dealt).
    void play(const Move& m, bool byTaps)
    {
        switch (m.kind) {
        case Move::King: select(m.a, byTaps); break;
        case Move::Pair:
            select(m.a, byTaps);
            select(m.b, byTaps);
            break;
        case Move::Deal:
        case Move::Recycle:
            if (byTaps) {
                tapPlace({Zone::Stock, 0, 0});
            } else {
                key(kLeftSoftkey);
            }
            break;
        }
    }

    // The line through the game; after every move the game's table is the search's.
    void playLine(pyrsolver::Position p, const std::vector<Move>& line, bool byTaps)
    {
        for (const Move& m : line) {
            play(m.kind == Move::Pair && m.a.zone == Zone::Stock ? Move{m.kind, m.b, m.a} : m,
                 byTaps);
            p.apply(m);
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(viewOfGame(), p.view()) << "the game's table after the move";
        }
    }

    void expectWon()
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 2000 && f.cGame_s_state != STATE_GAME_WON; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_WON);
        frames(2);
        EXPECT_EQ(logTextOf(f.cGame_s_messageText), "You won!");
    }

    void expectLost() { expectLostScreen(200); }
};

TEST_F(PyramidPlayTest, TheSeededDealIsTheSameTwiceAndItsTableIsGolden)
{
    startTable(0, STATE_PYRAMID);
    const std::string first = rows();
    EXPECT_EQ(first,
              "6:0*\n6:2* 9:3*\n9:1* T:1* 7:1*\nQ:1* Q:0* 4:0* 4:1*\n7:2* 3:3* 5:2* 3:1* 3:0*\n"
              "J:3* 6:3* 2:3* 6:1* Q:3* 8:0*\nJ:1* 7:3* 8:2* K:1* Q:2* 8:3* J:0*\n");
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_stockCount, 24);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    EXPECT_EQ(f.cGame_s_cursorPile * 10 + f.cGame_s_cursorCard, 6);
    expectGolden("pyramid-dealt");
    startTable(0, STATE_PYRAMID);
    EXPECT_EQ(rows(), first);
}

TEST_F(PyramidPlayTest, TheSearchsLineWinsByTaps)
{
    startTable(kWinnableSeed, STATE_PYRAMID);
    pyrsolver::Solver s;
    ASSERT_TRUE(s.solve(positionOfDeal()));
    playLine(positionOfDeal(), s.line(), true);
    expectWon();
}

TEST_F(PyramidPlayTest, TheSearchsLineWinsByKeys)
{
    startTable(kWinnableSeed, STATE_PYRAMID);
    pyrsolver::Solver s;
    ASSERT_TRUE(s.solve(positionOfDeal()));
    playLine(positionOfDeal(), s.line(), false);
    expectWon();
}

TEST_F(PyramidPlayTest, ADealWithoutAWinIsLostByKeys)
{
    startTable(kUnwinnableSeed, STATE_PYRAMID);
    pyrsolver::Solver s;
    ASSERT_FALSE(s.solve(positionOfDeal()));
    ASSERT_TRUE(s.complete());
    playLine(positionOfDeal(), firstMovesOf(positionOfDeal()), false);
    expectLost();
}

TEST_F(PyramidPlayTest, ADealWithoutAWinIsLostByTaps)
{
    startTable(kUnwinnableSeed, STATE_PYRAMID);
    playLine(positionOfDeal(), firstMovesOf(positionOfDeal()), true);
    expectLost();
}

// A save asked for while a stock card flies lands it on the waste: the kept game holds no
// card in the hand and comes back with it on the waste.
TEST_F(PyramidPlayTest, ASaveLandsTheCardInFlight)
{
    StaticFields& f = ::statics();
    startTable(kWinnableSeed, STATE_PYRAMID);
    const std::int32_t next = slotOf(f.cGame_s_deck, 52 - 24);
    m_game->keyPressed(kLeftSoftkey);
    for (std::int32_t n = 0; n < 20 && f.cGame_s_heldCount == 0; ++n) frames(1);
    m_game->keyReleased(kLeftSoftkey);
    ASSERT_EQ(f.cGame_s_heldCount, 1);
    cGame::saveGame();
    EXPECT_EQ(f.cGame_s_heldCount, 0);
    const savedgame::Parsed parsed = savedgame::parseRecord(
        RecordBuffer::readRecordStore(getStringConstant(165)), PLAY_MODE_QUICK);
    ASSERT_EQ(parsed.fault, "");
    EXPECT_TRUE(parsed.record.held.empty());
    ASSERT_TRUE(cGame::peekSavedGame());
    f.cGame_s_resumeSavedGame = true;
    startTable(3, STATE_PYRAMID);
    EXPECT_EQ(f.cGame_s_wasteCount, 1);
    EXPECT_EQ(slotOf(f.cGame_s_waste, 0), next);
    EXPECT_EQ(f.cGame_s_stockCount, 23);
    EXPECT_EQ(f.cGame_s_heldCount, 0);
}

// A kept game whose cursor (kept while on the stock) names a removed card comes back with
// the cursor on the exposed card beside it, and with its spent stock's softkey gone.
TEST_F(PyramidPlayTest, AKeptGameComesBackWithTheCursorOnACard)
{
    StaticFields& f = ::statics();
    startTable(kWinnableSeed, STATE_PYRAMID);
    putSlot(tablePile(6), 0, 0);
    f.cGame_s_clearedCards = 1;
    f.cGame_s_stockPasses = 1;
    f.cGame_s_stockCount = 0;
    f.cGame_s_zone = 2;
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    f.cGame_s_resumeSavedGame = true;
    startTable(3, STATE_PYRAMID);
    EXPECT_EQ(f.cGame_s_cursorPile * 10 + f.cGame_s_cursorCard, 16);
    EXPECT_EQ(f.cGame_s_cursorX, 372 + 60 - 180);
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    EXPECT_EQ(f.cGame_s_stockCount, 0);
}

// Run by hand (--gtest_also_run_disabled_tests): the first seeds whose deal the search wins
// and whose whole search finds no win, with the time the search took.
TEST_F(PyramidPlayTest, DISABLED_RecordTheSeeds)
{
    StaticFields& f = ::statics();
    for (std::int64_t seed = 0; seed < 40; ++seed) {
        cGame::setRandomSeed(seed);
        f.cGame_s_variant = STATE_PYRAMID;
        cGame::dealPyramid();
        const auto start = std::chrono::steady_clock::now();
        pyrsolver::Solver s;
        const bool won = s.solve(positionOfDeal());
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::cout << "seed " << seed
                  << (won            ? " won"
                      : s.complete() ? " no win"
                                     : " unknown")
                  << " in " << ms << " ms, " << s.line().size() << " moves\n";
    }
}

}  // namespace
