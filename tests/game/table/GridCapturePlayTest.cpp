#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "tests/game/frontend/GridFixture.h"
#include "tests/game/table/GridCaptureSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A deal the search wins, and on which it also finds a line that loses.
constexpr std::int64_t kSeed = 7;

gcsolver::Card cardOf(std::int32_t c)
{
    if (!card::present(c)) return {};
    return {card::rank(c), card::suit(c)};
}

// The game's table as the search sees it.
gcsolver::Position positionOfGame()
{
    const StaticFields& f = ::statics();
    gcsolver::Position p;
    for (std::int32_t i = 0; i < gcsolver::kCells; ++i)
        p.cells[i] = cardOf(slotOf(tablePile(i), 0));
    for (std::int32_t i = 15; i < 18; ++i) p.stock.push_back(cardOf(slotOf(f.cGame_s_deck, i)));
    p.nextStock = static_cast<std::size_t>(3 - f.cGame_s_stockCount);
    p.captures = f.cGame_s_clearedCards;
    return p;
}

// Grid capture played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent search judges the deal.
class GridCapturePlayTest : public TableDriverTest {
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
        for (std::int32_t i = 0; i < gcsolver::kCells; ++i) {
            text += notation::wordOf(slotOf(tablePile(i), 0)) + (i % 5 < 4 ? " " : "\n");
        }
        return text;
    }

    void tapCell(std::int32_t cell)
    {
        tap(235 + 100 * (cell % 5) + 40, 100 + 120 * (cell / 5) + 50);
    }

    // The cursor onto the cell by the arrows (never up from the top row), then select.
    void keysToCell(std::int32_t cell)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != 0) key('8');
        while (f.cGame_s_cursorPile / 5 < cell / 5) key('8');
        while (f.cGame_s_cursorPile / 5 > cell / 5) key('2');
        while (f.cGame_s_cursorPile % 5 < cell % 5) key('6');
        while (f.cGame_s_cursorPile % 5 > cell % 5) key('4');
        key('5');
    }

    void keysToStock()
    {
        const StaticFields& f = ::statics();
        while (f.cGame_s_cursorPile / 5 > 0) key('2');
        key('2');
        ASSERT_EQ(f.cGame_s_zone, 2);
        key('5');
    }

    void play(const gcsolver::Move& m, bool byTaps)
    {
        if (m.stock && byTaps) {
            tap(120, 280);
            tapCell(m.to);
        } else if (m.stock) {
            keysToStock();
            keysToCell(m.to);
        } else if (byTaps) {
            tapCell(m.from);
            tapCell(m.to);
        } else {
            keysToCell(m.from);
            keysToCell(m.to);
        }
    }

    // The line through the game; after every move the game's table is the search's.
    void playLine(const std::vector<gcsolver::Move>& line, bool byTaps)
    {
        gcsolver::Position p = positionOfGame();
        for (const gcsolver::Move& m : line) {
            play(m, byTaps);
            p.apply(m);
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(positionOfGame().key(), p.key()) << "the game's table after the move";
        }
    }

    std::vector<gcsolver::Move> lineTo(bool loss)
    {
        gcsolver::Solver s;
        EXPECT_TRUE(s.solve(positionOfGame(), loss));
        return s.line();
    }

    void expectWon() { expectWonScreen(2000); }

    void expectLost() { expectLostScreen(200); }
};

TEST_F(GridCapturePlayTest, TheSeededDealIsTheSameTwiceAndItsTableIsGolden)
{
    startTable(0, STATE_GRID_CAPTURE);
    const std::string first = rows();
    EXPECT_EQ(first,
              "6:0* 6:2* 9:3* 9:1* T:1*\n7:1* Q:1* Q:0* 4:0* 4:1*\n"
              "7:2* 3:3* 5:2* 3:1* 3:0*\n");
    std::string stock;
    for (const gcsolver::Card& c : positionOfGame().stock) {
        stock += notation::wordOf(card::make(c.rank, c.suit)) + " ";
    }
    EXPECT_EQ(stock, "J:3 6:3 2:3 ");
    expectGolden("grid-capture-dealt");
    startTable(0, STATE_GRID_CAPTURE);
    EXPECT_EQ(rows(), first);
}

// The lost test runs after the deal too: a kept grid without a capture, whose stock no
// capture can earn, comes back lost at once.
TEST_F(GridCapturePlayTest, ADealWithoutACaptureIsLostAtOnce)
{
    startTable(kSeed, STATE_GRID_CAPTURE);
    StaticFields& f = ::statics();
    EXPECT_FALSE(f.cGame_s_gameLost);
    // Suits step by one along a row and by two down a column; ranks differ between neighbours.
    for (std::int32_t i = 0; i < gcsolver::kCells; ++i) {
        const std::int32_t suit = (i % 5 + 2 * (i / 5)) % 4;
        putSlot(tablePile(i), 0, card::make(i % 13, suit) | card::kFaceUp);
    }
    ASSERT_TRUE(positionOfGame().moves().empty()) << rows();
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    f.cGame_s_resumeSavedGame = true;
    cGame::startLoading(STATE_GRID_CAPTURE);
    for (std::int32_t n = 0; n < 400 && f.cGame_s_state != STATE_GRID_CAPTURE; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_GRID_CAPTURE);
    ASSERT_TRUE(positionOfGame().moves().empty()) << rows();
    expectLost();
}

TEST_F(GridCapturePlayTest, TheSearchsLineWinsByTaps)
{
    startTable(kSeed, STATE_GRID_CAPTURE);
    playLine(lineTo(false), true);
    expectWon();
}

TEST_F(GridCapturePlayTest, TheSearchsLineWinsByKeys)
{
    startTable(kSeed, STATE_GRID_CAPTURE);
    playLine(lineTo(false), false);
    expectWon();
}

TEST_F(GridCapturePlayTest, TheSearchsLosingLineIsLostByTaps)
{
    startTable(kSeed, STATE_GRID_CAPTURE);
    playLine(lineTo(true), true);
    expectLost();
}

TEST_F(GridCapturePlayTest, TheSearchsLosingLineIsLostByKeys)
{
    startTable(kSeed, STATE_GRID_CAPTURE);
    playLine(lineTo(true), false);
    expectLost();
}

// Seeded random moves: each capture is undone at once and gives the table it was played on
// back, with its capturing card picked, so the second select alone plays it again.
TEST_F(GridCapturePlayTest, EveryCaptureUndoesToTheTableItWasPlayedOn)
{
    const StaticFields& f = ::statics();
    std::mt19937 random(5);
    startTable(kSeed, STATE_GRID_CAPTURE);
    for (std::int32_t n = 0; n < 30 && f.cGame_s_state == STATE_GRID_CAPTURE; ++n) {
        const gcsolver::Position p = positionOfGame();
        const std::vector<gcsolver::Move> moves = p.moves();
        ASSERT_FALSE(moves.empty());
        const gcsolver::Move m = moves[random() % moves.size()];
        const bool byTaps = random() % 2 == 0;
        play(m, byTaps);
        if (f.cGame_s_state != STATE_GRID_CAPTURE) break;
        if (m.stock) continue;
        key('#');
        ASSERT_EQ(positionOfGame().key(), p.key()) << "move " << n;
        ASSERT_EQ(f.cGame_s_firstPickPile, m.from);
        if (byTaps) {
            tapCell(m.to);
        } else {
            keysToCell(m.to);
        }
        ASSERT_EQ(f.cGame_s_clearedCards, p.captures + 1) << "move " << n;
    }
}

}  // namespace

namespace {

// A kept game comes back over a fresh deal: its cells, its stock where it stopped, and the
// captures that earn the next stock card.
TEST_F(GridCapturePlayTest, AKeptGameComesBackWithItsStock)
{
    StaticFields& f = ::statics();
    startTable(kSeed, STATE_GRID_CAPTURE);
    const std::vector<gcsolver::Move> line = lineTo(false);
    std::size_t n = 0;
    while (!line[n].stock) play(line[n++], true);
    play(line[n], true);
    const std::string kept = positionOfGame().key();
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_GRID_CAPTURE);
    f.cGame_s_resumeSavedGame = true;
    startTable(3, STATE_GRID_CAPTURE);
    EXPECT_EQ(positionOfGame().key(), kept);
    EXPECT_EQ(f.cGame_s_deckSize, 17);
}

}  // namespace

namespace {

class GridCaptureCareerTest : public GridTest {};

// World 1's slot 1 holds grid capture: its grid offers it open, and the level select and its
// confirmation deal it.
TEST_F(GridCaptureCareerTest, WorldOnesSecondSlotDealsGridCapture)
{
    StaticFields& f = ::statics();
    f.cGame_s_worldUnlocks->set(1, 0x03);
    f.cGame_s_points = 5000;
    enterGrid(PLAY_MODE_CAREER, 1);
    press(kRight);
    ASSERT_EQ(f.cGame_s_selectedVariant, 1);
    select();
    // The loading's tip waits for a tap.
    frames(150);
    touch(400, 240);
    ASSERT_TRUE(framesUntil(STATE_LEVEL_SELECT, 400)) << f.cGame_s_state;
    select();
    ASSERT_EQ(f.cGame_s_state, STATE_CONFIRM_START);
    press(kLeftSoftkey);
    ASSERT_TRUE(framesUntil(STATE_GRID_CAPTURE, 400)) << f.cGame_s_state;
    settle();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_CAREER);
    EXPECT_EQ(f.cGame_s_stockCount, 3);
    EXPECT_TRUE(card::present(slotOf(tablePile(14), 0)));
}

}  // namespace
