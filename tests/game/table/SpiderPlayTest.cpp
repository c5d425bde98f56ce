/*
 * Plays whole Spider deals through the running game, by taps or by keys, and checks them against
 * the solver's separate rules. A test loads the table with a fixed seed, reads the dealt cards
 * into a Position, then sends every recorded move to the game and applies it to the Position as
 * well. The two tables must match after each move that leaves the game in play, so a difference
 * shows at the move that caused it. The seed has to be set between loading and dealing, or the
 * recorded lines would not fit the cards.
 */
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/Spider.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/SpiderLines.h"
#include "tests/game/table/SpiderPosition.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using spider_solver::kLosingLine;
using spider_solver::kLosingSeed;
using spider_solver::kWinningLine;
using spider_solver::kWinningSeed;
using spider_solver::lineOf;
using spider_solver::Move;
using spider_solver::Position;
using spider_solver::positionOfGame;
using spider_solver::textOf;

constexpr std::int32_t kLeftSoftkey = -6;

// Spider played frame by frame over the default archive, by taps and keys as the host
// delivers them, from the loading of its state on.
class SpiderPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        // All 15 first-play flags are stored as 1, marking every game as already played, and the
        // copy in memory is cleared afterwards.
        ByteArray* flags = newByteArray(15);
        for (std::int8_t& played : flags->elements()) played = 1;
        cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
        ::statics().cGame_s_firstPlayFlags = nullptr;
        ::statics().cGame_s_soundOn = true;
    }

    // The seed is set as the table's init is about to deal, as playscript sets it.
    void startSpider(std::int64_t seed)
    {
        cGame::startLoading(STATE_SPIDER);
        const StaticFields& f = ::statics();
        // Stops on the frame where the table's init is due but has not yet run. The statics are
        // held by reference, so the test sees the values of the latest frame.
        for (std::int32_t n = 0;
             n < 400 && !(f.cGame_s_state == STATE_SPIDER && f.cGame_s_phase == PHASE_INIT); ++n) {
            frames(1);
        }
        ASSERT_EQ(f.cGame_s_phase, PHASE_INIT);
        // Seeding any earlier would let random numbers drawn during loading shift the deal.
        cGame::setRandomSeed(seed);
        ASSERT_TRUE(framesUntil(STATE_SPIDER, 60));
        settle();
    }

    void select() { key('5'); }

    // The cursor to column j from any zone, by the right key.
    void keysToColumn(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != spider::kTableau) key('8');
        // The cursor is moved to the right only, so a lower column is reached by coming round past
        // the last one. Eleven presses bound the search if it never arrives.
        for (std::int32_t n = 0; n < 11 && f.cGame_s_cursorPile != j; ++n) key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, j);
    }

    void tapColumn(std::int32_t j) { tap(spider::kColumnX + spider::kColumnWidth * j + 30, 170); }

    void playMove(const Move& m, std::int32_t runLength, bool byTaps)
    {
        if (m.deal) {
            if (byTaps) {
                tap(110, 100);
            } else {
                key(kLeftSoftkey);
            }
            return;
        }
        if (byTaps) {
            tapColumn(m.from);
        } else {
            keysToColumn(m.from);
            select();
        }
        // Choosing a column picks up its last card, and each '8' takes one more card above it, so
        // a run of 3 needs two presses. This is done by key even when the columns are tapped.
        for (std::int32_t n = 1; n < runLength; ++n) key('8');
        if (byTaps) {
            tapColumn(m.to);
        } else {
            keysToColumn(m.to);
            select();
        }
    }

    // The recorded line played through the game; after every move the game's table is the
    // solver's, and the line's last move ends the deal.
    void playLine(std::int64_t seed, const char* text, bool byTaps)
    {
        startSpider(seed);
        // The solver's table is read from the game once, here. From then on it changes only
        // through its own rules, which makes the comparison below a real check.
        Position p = positionOfGame();
        const std::vector<Move> line = lineOf(text);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Move& m = line[i];
            ASSERT_TRUE(isTableState(::statics().cGame_s_state)) << "before move " << i;
            // The run reaches from the move's index to the column's end, so 8 cards and index 5
            // give 3. It must be worked out before apply shortens the column.
            const std::int32_t run = m.deal
                                         ? 0
                                         : static_cast<std::int32_t>(
                                               p.columns[static_cast<std::size_t>(m.from)].size()) -
                                               m.index;
            playMove(m, run, byTaps);
            p.apply(m);
            // Once the game has left the table there is nothing more to compare, and this may
            // happen on the last move alone.
            if (!isTableState(::statics().cGame_s_state)) {
                EXPECT_EQ(i + 1, line.size()) << "the deal ended early";
                return;
            }
            ASSERT_EQ(positionOfGame().key(), p.key()) << "the game's table after move " << i;
        }
        // The line is finished with the table still in play, so the game gets two more frames to
        // notice the end.
        frames(2);
    }

    void expectWon()
    {
        expectWonScreen(3000);
        // Eight complete runs of 13 cards.
        EXPECT_EQ(::statics().cGame_s_clearedCards, 104);
    }

    void expectLost()
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 60 && f.cGame_s_state != STATE_GAME_LOST; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_LOST);
        // The solver's own rules must agree that no move is left, not just the game's end state.
        EXPECT_TRUE(positionOfGame().lost());
    }
};

TEST_F(SpiderPlayTest, SeedZeroDealsItsTableAndItIsGolden)
{
    startSpider(0);
    EXPECT_EQ(notation::textOf(tablePile(0)), "2:2 2:0 K:2 8:2 5:0 7:2*");
    EXPECT_EQ(notation::textOf(tablePile(4)), "K:2 4:2 4:0 5:0 J:0*");
    EXPECT_EQ(notation::textOf(tablePile(9)), "8:2 3:2 4:0 6:0 8:2*");
    // Together with the 50 in stock, 54 of the 104 cards lie in the columns.
    EXPECT_EQ(::statics().cGame_s_stockCount, 50);
    frames(1);
    expectGolden("spider-dealt");
}

// The left softkey deals a row while the stock holds cards, and its icon goes with the last.
TEST_F(SpiderPlayTest, TheLeftSoftkeyDealsTheStockAndItsIconGoesWithTheLastRow)
{
    const StaticFields& f = ::statics();
    startSpider(0);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    for (std::int32_t row = 1; row <= 5; ++row) {
        key(kLeftSoftkey);
        EXPECT_EQ(f.cGame_s_stockCount, 50 - 10 * row);
        // Column 9 is the last to get a card, so its last index going from 4 to 4 + row shows that
        // the whole row was dealt.
        EXPECT_EQ(lastCardIndex(tablePile(9)), 4 + row);
    }
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    const Position dealt = positionOfGame();
    key(kLeftSoftkey);
    EXPECT_EQ(positionOfGame().key(), dealt.key()) << "an empty stock deals nothing";
}

TEST_F(SpiderPlayTest, TheRecordedLineWinsByTaps)
{
    playLine(kWinningSeed, kWinningLine, true);
    expectWon();
}

TEST_F(SpiderPlayTest, TheRecordedLineWinsByKeys)
{
    playLine(kWinningSeed, kWinningLine, false);
    expectWon();
}

TEST_F(SpiderPlayTest, TheRecordedLineLosesByTaps)
{
    playLine(kLosingSeed, kLosingLine, true);
    expectLost();
}

TEST_F(SpiderPlayTest, TheRecordedLineLosesByKeys)
{
    playLine(kLosingSeed, kLosingLine, false);
    expectLost();
}

// Run by hand (--gtest_also_run_disabled_tests): prints the first seed from 1 on whose line
// the search finds, and the first whose win it does not find but whose loss it does.
TEST_F(SpiderPlayTest, DISABLED_RecordLines)
{
    bool winFound = false;
    bool lossFound = false;
    for (std::int64_t seed = 1; seed < 40 && !(winFound && lossFound); ++seed) {
        startSpider(seed);
        const Position start = positionOfGame();
        spider_solver::Search win(
            120000, [](const Position& p) { return p.won(); }, spider_solver::winScore);
        const bool wins = win.run(start);
        std::cout << "seed " << seed << (wins ? " wins: " + textOf(win.line()) : " no win")
                  << std::endl;
        winFound = winFound || wins;
        // A loss is searched only on a seed whose win search failed. For that reason the win
        // search goes on for later seeds even after a first win is found.
        if (wins || lossFound) continue;
        spider_solver::Search loss(
            120000, [](const Position& p) { return p.lost(); }, spider_solver::lossScore);
        if (loss.run(start)) {
            std::cout << "seed " << seed << " loses: " << textOf(loss.line()) << std::endl;
            lossFound = true;
        }
    }
}

}  // namespace
