/*
 * Plays whole Yukon deals through the game's keys and taps while a search position follows the
 * same moves as a model. playLine drives both: it compares the game's hints with the model's legal
 * moves, sends the input, applies the move to the model and compares the two tables. The model is
 * read from the game when playLine starts, so the table must already be dealt from the seed the
 * line was recorded for. Other tests check the seed 0 deal and the picture of a long scrolled
 * column.
 */
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/Yukon.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"
#include "tests/game/table/YukonLines.h"
#include "tests/game/table/YukonPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using yukonsearch::Move;

// Moves are separated by white space. In "c3:3>2" the cards from index 3 of column 3 go to column
// 2; "c4>f" sends the last card of column 4 to a foundation and has a negative index.
std::vector<Move> movesOf(const char* line)
{
    std::vector<Move> moves;
    std::istringstream words(line);
    for (std::string w; words >> w;) moves.push_back(yukonsearch::moveOf(w));
    return moves;
}

// A set, because the game's hints and the search may list the same moves in a different order.
std::set<std::string> textsOf(const std::vector<Move>& moves)
{
    std::set<std::string> texts;
    for (const Move& m : moves) texts.insert(yukonsearch::textOf(m));
    return texts;
}

// Yukon played frame by frame over the default archive, by taps and keys as the host
// delivers them; the recorded lines of the tests' own search say what to play.
class YukonPlayTest : public TableDriverTest {
protected:
    // Stops at the sound question and sets the sound flag directly instead of answering; the tests
    // deal their table from there.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void select() { key('5'); }

    // Steps in one direction only and relies on the cursor wrapping round: from column 5 to column
    // 2 it passes 6, 0 and 1. Seven columns need six steps at most, so the limit of 8 ends the
    // loop if the cursor is stuck, and the assertion reports it.
    void keysToColumn(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != yukon::kTableau) key('8');
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != j; ++n) key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, j);
    }

    void tapColumn(std::int32_t j) { tap(yukon::kColumnX + yukon::kColumnWidth * j + 40, 160); }

    void playByKeys(const Move& m, std::int32_t run)
    {
        keysToColumn(m.from);
        select();
        if (m.index < 0) {
            key('2');
        } else {
            // The selection holds one card, and each '8' adds the next one above it. The cursor is
            // still in the tableau afterwards, so keysToColumn sends no '8' of its own, which
            // would take one card too many.
            for (std::int32_t n = 1; n < run; ++n) key('8');
            keysToColumn(m.to);
        }
        select();
    }

    void playByTaps(const Move& m, std::int32_t run)
    {
        // The tap picks the column and not a card within it, since its height is the same for
        // every column. The length of the run is therefore still set with '8'.
        tapColumn(m.from);
        if (m.index < 0) {
            tap(300, 100);
            return;
        }
        for (std::int32_t n = 1; n < run; ++n) key('8');
        tapColumn(m.to);
    }

    // The recorded line played through the game; before every move the game's hint
    // candidates are the search's moves, after it the game's table is the search's. The deal
    // ends with the line's last move, not before.
    void playLine(const char* line, bool byTaps)
    {
        yukonsearch::Position p = yukonsearch::positionOfGame();
        const std::vector<Move> moves = movesOf(line);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            ASSERT_EQ(hintMoves(), textsOf(p.legalMoves()));
            // Must be worked out before p.apply changes the column. In the losing line's first
            // move, "c3:3>2", column 3 has 8 cards, so the run is 8 - 3 = 5 and '8' is pressed
            // four times.
            const std::int32_t run =
                m.index < 0 ? 1 : static_cast<std::int32_t>(p.column(m.from).size()) - m.index;
            if (byTaps) {
                playByTaps(m, run);
            } else {
                playByKeys(m, run);
            }
            p.apply(m);
            // When the deal ends the game leaves the table state, so there is no table left to
            // compare; what remains to check is that this was the line's last move.
            if (!isTableState(::statics().cGame_s_state)) {
                EXPECT_EQ(i + 1, moves.size()) << "the deal ended early";
                return;
            }
            ASSERT_EQ(yukonsearch::positionOfGame().key(), p.key()) << yukonsearch::textOf(m);
        }
        ADD_FAILURE() << "the deal did not end with the line";
    }

    // Every candidate of the game's hint cycle, as the search writes moves.
    static std::set<std::string> hintMoves()
    {
        StaticFields& f = ::statics();
        const std::int32_t counter = f.cGame_s_hintCounter;
        std::set<std::string> moves;
        f.cGame_s_hintCounter = 0;
        for (std::int32_t n = 0; n < 400 && cGame::findHintKlondikeYukon(); ++n) {
            // A foundation move gets -1 for both card and target, the form the search uses, so
            // that the texts can be equal.
            const Move m{f.cGame_s_hintFromPile,
                         f.cGame_s_hintToZone == yukon::kFoundations ? -1 : f.cGame_s_hintFromCard,
                         f.cGame_s_hintToZone == yukon::kFoundations ? -1 : f.cGame_s_hintToPile};
            // A move seen before means the hint cycle has come round. The limit of 400 ends the
            // loop should that never happen.
            if (!moves.insert(yukonsearch::textOf(m)).second) break;
        }
        // Puts the counter back and hides the hint, so that looking at the candidates does not
        // disturb the deal being played.
        f.cGame_s_hintCounter = counter;
        f.cGame_s_hintShown = false;
        return moves;
    }

    void expectWon()
    {
        expectWonScreen(2000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 52);
    }

    void expectLost()
    {
        expectLostScreen(200);
        EXPECT_LT(::statics().cGame_s_clearedCards, 52);
    }
};

TEST_F(YukonPlayTest, TheSeedZeroDealAndItsTable)
{
    startTable(0, STATE_YUKON);
    EXPECT_EQ(notation::textOf(tablePile(0)), "6:0*");
    EXPECT_EQ(notation::textOf(tablePile(6)), "2:0 9:0 5:0 A:0 3:2 5:3 K:2* 2:1* A:3* A:2* T:0*");
    for (std::int32_t c = 1; c < 7; ++c) {
        // Column 0 has one card and columns 1 to 6 have 6 to 11, five of them face up: 1 + 6 + 7 +
        // 8 + 9 + 10 + 11 = 52. That is the whole deck, which is why the stock is empty.
        EXPECT_EQ(cGame::countLeading(tablePile(c)), c + 5) << c;
        EXPECT_EQ(cGame::countFaceUpLeading(tablePile(c)), 5) << c;
    }
    EXPECT_EQ(::statics().cGame_s_stockCount, 0);
    frames(1);
    expectGolden("yukon-dealt");
}

// Every card once: column 3 three face-down cards under a run of twelve, the other columns
// the rest, their last three face up.
void layLongColumn()
{
    const std::vector<std::int32_t> run =
        notation::cardsOf("K:0* Q:2* J:0* T:2* 9:0* 8:2* 7:0* 6:2* 5:0* 4:2* 3:0* 2:2*");
    std::vector<std::int32_t> rest;
    for (std::int32_t suit = 0; suit < 4; ++suit) {
        for (std::int32_t rank = 0; rank < 13; ++rank) {
            const std::int32_t c = card::make(rank, suit);
            // The run's cards carry the face-up bit and card::make gives none, so the bit is added
            // for the comparison.
            if (std::find(run.begin(), run.end(), c | card::kFaceUp) == run.end())
                rest.push_back(c);
        }
    }
    // The sizes add up to 40, the 52 cards less the run of 12, so next uses up rest exactly.
    // Column 3 ends with 3 + 12 = 15 cards.
    const std::int32_t sizes[] = {6, 6, 6, 3, 6, 6, 7};
    std::size_t next = 0;
    for (std::int32_t i = 0; i < 7; ++i) {
        ByteArray* pile = tablePile(i);
        // Clears every slot first, since a pile ends at its first empty slot and cards of the old
        // deal could otherwise follow the new ones.
        for (std::int32_t j = 0; j < lengthOf(pile); ++j) putSlot(pile, j, 0);
        for (std::int32_t j = 0; j < sizes[i]; ++j) {
            const bool up = i != 3 && j >= sizes[i] - 3;
            putSlot(pile, j, rest[next++] | (up ? card::kFaceUp : 0));
        }
    }
    for (std::size_t j = 0; j < run.size(); ++j)
        putSlot(tablePile(3), 3 + static_cast<std::int32_t>(j), run[j]);
    ::statics().cGame_s_stateChanged = true;
}

// Scrolled by two, the column shows its first card, a gap under the up arrow, four cards, a
// gap for the two scrolled off, and its last card over the down arrow, where the hand points.
TEST_F(YukonPlayTest, AScrolledColumnShowsBothArrows)
{
    const StaticFields& f = ::statics();
    startTable(0, STATE_YUKON);
    layLongColumn();
    // With no card held, '2' scrolls a long column instead of going to the foundations, so two
    // presses give a scroll of 2.
    for (std::int32_t n = 0; n < 3; ++n) key('6');
    key('2');
    key('2');
    ASSERT_EQ(f.cGame_s_cursorPile, 3);
    EXPECT_EQ(f.cGame_s_yukonScroll, 2);
    EXPECT_EQ(f.cGame_s_cursorY, yukon::kColumnY + 3 * 8 + 6 * yukon::kStep);
    frames(1);
    expectGolden("yukon-scrolled");
}

TEST_F(YukonPlayTest, TheWinningLineWinsByTaps)
{
    startTable(yukonlines::kWinningSeed, STATE_YUKON);
    playLine(yukonlines::kWinningLine, true);
    expectWon();
}

TEST_F(YukonPlayTest, TheWinningLineWinsByKeys)
{
    startTable(yukonlines::kWinningSeed, STATE_YUKON);
    playLine(yukonlines::kWinningLine, false);
    expectWon();
}

// The line has to end the deal by itself: after its last move the game must notice that nothing
// can be played, with fewer than 52 cards cleared.
TEST_F(YukonPlayTest, TheLosingLineLosesByTaps)
{
    startTable(yukonlines::kLosingSeed, STATE_YUKON);
    playLine(yukonlines::kLosingLine, true);
    expectLost();
}

TEST_F(YukonPlayTest, TheLosingLineLosesByKeys)
{
    startTable(yukonlines::kLosingSeed, STATE_YUKON);
    playLine(yukonlines::kLosingLine, false);
    expectLost();
}

}  // namespace

namespace {

// Takes the parameter through WithParamInterface because YukonPlayTest is already a gtest fixture;
// TestWithParam would add a second testing::Test base.
class StressedYukonTest : public YukonPlayTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedYukonTest, TheWinningLineWins)
{
    startTable(yukonlines::kWinningSeed, STATE_YUKON);
    // Switched on after the deal, so the stress falls on the play alone. Each parameter turns on
    // one of the two heaps' settings and leaves the other off.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    playLine(yukonlines::kWinningLine, true);
    expectWon();
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedYukonTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
