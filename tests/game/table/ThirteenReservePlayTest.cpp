/*
 * Plays whole deals of the thirteen-card reserve through the game's input and checks it against a
 * separate model. A test deals a table by seed, reads it into a model Position, lets the Solver
 * find a line of moves, and turns each move into taps or key presses. The same move is then
 * applied to the Position, and the two tables must agree before the next one. The helpers share
 * the game's static fields, so they must run in order: a source is selected before its target.
 * Other tests fix one deal's exact layout and cover saving in mid-flight.
 */
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/ThirteenReserve.h"
#include "runtime/StringConstants.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"
#include "tests/game/table/ThirteenReservePosition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using thirteensolver::Move;
using thirteensolver::Position;
namespace model = thirteensolver;

// A deal the independent search wins quickly, and one it plays into a dead end.
constexpr std::int64_t kWinnableSeed = 1;
// If the deal or the rules change, DISABLED_RecordSeeds shows which seeds still have lines of both
// kinds.
constexpr std::int64_t kDeadEndSeed = 21;

// The thirteen-card reserve played frame by frame over the default archive, by taps and keys
// as the host delivers them; the independent search gives the lines and, after every move,
// the table the game must show.
class ThirteenReservePlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void start(std::int64_t seed) { startTable(seed, STATE_THIRTEEN_RESERVE); }

    // Gives one line per pile, with the stock as a count only, so two equal dumps do not prove
    // that the undealt cards are in the same order.
    static std::string dump()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t j = 0; j < 4; ++j) text += notation::textOf(tablePile(j)) + "\n";
        text += "reserve " + notation::textOf(f.cGame_s_freeCells) + "\n";
        text += "waste " + notation::textOf(f.cGame_s_waste) + "\n";
        for (std::int32_t j = 0; j < 4; ++j) text += notation::textOf(foundationPile(j)) + "\n";
        return text + "stock " + std::to_string(f.cGame_s_stockCount) + " base " +
               std::to_string(f.cGame_s_baseCard) + "\n";
    }

    // Read afresh at each call, because a key press can move the cursor to another zone.
    std::int32_t zone() const { return ::statics().cGame_s_zone; }

    // The cursor onto the piles with nothing held.
    void keysToPiles()
    {
        // The checks chain: if this key lands on the stock or the reserve, the lines below lead on
        // from there, so their order matters.
        if (zone() == thirteen::kFoundations || zone() == thirteen::kWaste) key('8');
        if (zone() == thirteen::kStock) key('8');
        if (zone() == thirteen::kReserve) key('6');
    }

    void keysToPile(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        // Steps one pile at a time towards j; the limit of 8 presses ends the loop if the cursor
        // does not get there, and the assertion below then reports it.
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != j; ++n) {
            key(j > f.cGame_s_cursorPile ? '6' : '4');
        }
        ASSERT_EQ(f.cGame_s_cursorPile, j);
        ASSERT_EQ(zone(), thirteen::kTableau);
    }

    // Always starts from the piles, since the keys that reach the stock, waste and reserve are
    // chosen from there. The closing '5' lifts the source's card, or turns one when the source is
    // the stock.
    void keysFrom(std::int32_t from)
    {
        keysToPiles();
        if (from == model::kStock) {
            key('2');
            ASSERT_EQ(zone(), thirteen::kStock);
        } else if (from == model::kWaste) {
            key('3');
            ASSERT_EQ(zone(), thirteen::kWaste);
        } else if (from == model::kReserve) {
            key('7');
            ASSERT_EQ(zone(), thirteen::kReserve);
        } else {
            keysToPile(from);
        }
        key('5');
    }

    // Runs with the card already held and the cursor still on its source, which decides the keys:
    // the foundations are '3' from the waste or reserve but '2' from a pile.
    void keysTo(const Move& m)
    {
        // As a target 4 means the foundation, while as a source 4 is the waste, so m.to and m.from
        // must not be mixed up.
        if (m.to == model::kFoundation) {
            key(m.from == model::kWaste || m.from == model::kReserve ? '3' : '2');
            ASSERT_EQ(zone(), thirteen::kFoundations);
        } else {
            if (m.from == model::kWaste) key('8');
            if (m.from == model::kReserve) key('6');
            keysToPile(m.to);
        }
        key('5');
    }

    void playByKeys(const Move& m)
    {
        keysFrom(m.from);
        // A stock turn is complete after one select and leaves nothing to put down.
        if (m.from != model::kStock) keysTo(m);
    }

    void tapPile(std::int32_t j)
    {
        tap(thirteen::kPileX + thirteen::kPileWidth * j + 40, thirteen::kPileY + 10);
    }

    void playByTaps(const Move& m)
    {
        const std::int32_t buttonY = thirteen::kRowY + 40;
        if (m.from == model::kStock) {
            tap(thirteen::kStockX + 20, buttonY);
            return;
        }
        if (m.from == model::kWaste) {
            tap(thirteen::kWasteX + 20, buttonY);
        } else if (m.from == model::kReserve) {
            tap(thirteen::kReserveX + 20, 300);
        } else {
            tapPile(m.from);
        }
        if (m.to == model::kFoundation) {
            // The suit picks which foundation to tap, and it can be read only now, after the first
            // tap has put the card in the hand.
            const std::int32_t suit = card::suit(thirteen::heldCard(0));
            tap(thirteen::kPileX + thirteen::kPileWidth * suit + 40, buttonY);
        } else {
            tapPile(m.to);
        }
    }

    // The move through the game; after it the game's table is the model's.
    void play(Position& p, const Move& m, bool byTaps)
    {
        if (byTaps) {
            playByTaps(m);
        } else {
            playByKeys(m);
        }
        // The model also plays its automatic moves here, so the comparison covers the refills and
        // base-rank sends that the game made by itself.
        p.apply(m);
        // The last move of a line can end the deal and leave the table state, and then there is no
        // table to compare.
        if (isTableState(::statics().cGame_s_state)) {
            // The key holds the stock's size but not its cards; a wrong stock card shows up once
            // it is turned onto the waste.
            ASSERT_EQ(model::positionOfGame().key(), p.key())
                << "after " << m.from << ">" << m.to << "\n"
                << dump();
            ASSERT_EQ(::statics().cGame_s_heldCount, 0);
        }
    }

    // Solves from the table as dealt, so start() must come first. The Position passed to play() is
    // carried from move to move.
    void playLine(bool toDeadEnd, bool byTaps)
    {
        model::Solver s(toDeadEnd);
        playSolverLine(s, model::positionOfGame(),
                       [&](Position& p, const Move& m) { play(p, m, byTaps); });
    }

    void expectWon()
    {
        expectWonScreen(3000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 51);
    }

    void expectLost()
    {
        expectLostScreen(30);
        // The model calls a position dead only when its stock is empty, so a lost deal must end
        // with none left.
        EXPECT_EQ(::statics().cGame_s_stockCount, 0);
    }
};

TEST_F(ThirteenReservePlayTest, SeedZeroDealsItsTableTheSameTwiceAndItIsGolden)
{
    start(0);
    const std::string first = dump();
    // Four pile cards, thirteen in the reserve, one on a foundation and 34 in the stock make 52.
    // The three blank lines are empty foundations, and base 0 is the rank of the Two on the
    // fourth.
    EXPECT_EQ(first,
              "3:1*\n3:0*\nJ:3*\n6:3*\n"
              "reserve 6:0* 6:2* 9:3* 9:1* T:1* 7:1* Q:1* Q:0* 4:0* 4:1* 7:2* 3:3* 5:2*\n"
              "waste \n\n\n\n2:3*\nstock 34 base 0\n");
    expectGolden("thirteen-reserve-dealt");
    start(0);
    EXPECT_EQ(dump(), first);
}

// A save asked for while a stock card flies to the waste lands it there first; the kept deal
// then comes back whole over a fresh deal of another seed.
TEST_F(ThirteenReservePlayTest, ASaveLandsTheFlyingStockCardAndTheDealResumes)
{
    StaticFields& f = ::statics();
    start(0);
    keysToPiles();
    key('2');
    ASSERT_EQ(zone(), thirteen::kStock);
    // The undealt cards are the deck's tail: with 34 left, the next one is in slot 52 - 34 = 18.
    const std::int32_t next = slotOf(f.cGame_s_deck, 52 - f.cGame_s_stockCount);
    m_game->keyPressed('5');
    frames(1);
    m_game->keyReleased('5');
    // Select waits out the double-tap window.
    for (std::int32_t n = 0; n < 30 && f.cGame_s_handAction != 1; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_handAction, 1);
    ASSERT_EQ(f.cGame_s_playPhase, PLAY_HAND_DONE);
    // The count drops from 34 to 33 as the card leaves the stock, before it has landed, so a save
    // at this point must not lose it.
    ASSERT_EQ(f.cGame_s_stockCount, 33);
    cGame::saveGame();
    EXPECT_EQ(f.cGame_s_wasteCount, 1);
    EXPECT_EQ(slotOf(f.cGame_s_waste, 0), next | card::kFaceUp);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
    const std::string table = dump();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_THIRTEEN_RESERVE);
    // With this set, the next start must bring back the saved table and not the deal of the seed
    // it is given.
    f.cGame_s_resumeSavedGame = true;
    start(kWinnableSeed);
    EXPECT_EQ(dump(), table);
}

TEST_F(ThirteenReservePlayTest, TheSearchsLineWinsByTaps)
{
    start(kWinnableSeed);
    // The first argument asks for a winning line instead of a dead end, the second for taps
    // instead of keys.
    playLine(false, true);
    expectWon();
}

TEST_F(ThirteenReservePlayTest, TheSearchsLineWinsByKeys)
{
    start(kWinnableSeed);
    playLine(false, false);
    expectWon();
}

TEST_F(ThirteenReservePlayTest, ALineIntoADeadEndIsLostByTaps)
{
    start(kDeadEndSeed);
    playLine(true, true);
    expectLost();
}

TEST_F(ThirteenReservePlayTest, ALineIntoADeadEndIsLostByKeys)
{
    start(kDeadEndSeed);
    playLine(true, false);
    expectLost();
}

// Run by hand: which seeds' deals the search wins, how long each search takes.
TEST_F(ThirteenReservePlayTest, DISABLED_RecordSeeds)
{
    for (std::int64_t seed = 0; seed < 30; ++seed) {
        start(seed);
        const Position p = model::positionOfGame();
        model::Solver win(false);
        const auto t0 = std::chrono::steady_clock::now();
        const bool won = win.solve(p);
        const auto t1 = std::chrono::steady_clock::now();
        model::Solver dead(true);
        const bool deadEnd = dead.solve(p);
        // A "win 0" proves that no win exists only beside "exhausted"; "cut" means the search met
        // its limit on positions or on line length. The time is for the win search alone.
        std::printf("seed %lld: win %d (%zu moves, %s, %lld ms), dead end %d (%zu moves)\n",
                    static_cast<long long>(seed), won, win.line().size(),
                    win.exhausted() ? "exhausted" : "cut",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count()),
                    deadEnd, dead.line().size());
    }
}

}  // namespace
