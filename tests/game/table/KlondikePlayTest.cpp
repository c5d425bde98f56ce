/*
 * Plays Klondike deals through the running game frame by frame and holds its table against a
 * solver with rules of its own. The position is read out of the game, the solver searches a
 * winning line from it, and each move of that line becomes key presses or taps. The same move is
 * applied to the solver's copy, and the two tables must then have equal keys. What is read from
 * the game lies in its statics, so a table has to be started first, and the win is checked right
 * after the line ends. Other cases cover pausing, the lesson offer and the clock.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/FamilySteps.h"
#include "game/table/Klondike.h"
#include "runtime/StringConstants.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/KlondikePosition.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// A deal the solver wins in 189 moves, and one it finds no line for in 300,000 positions.
constexpr std::int64_t kWinnableSeed = 16;
constexpr std::int64_t kUnsolvedSeed = 2;
constexpr std::int32_t kRightSoftkey = -7;

// Writes a run move as text, so that both rule sets can be compared as sets of strings: c3:4>5 is
// the run from card index 4 of column 3 onto column 5.
std::string runMove(std::int32_t from, std::int32_t index, std::int32_t to)
{
    return "c" + std::to_string(from) + ":" + std::to_string(index) + ">" + std::to_string(to);
}

// The moves between columns and onto foundations, as the game's rules see the game's cards.
std::set<std::string> gameMoves()
{
    const StaticFields& f = ::statics();
    std::set<std::string> moves;
    auto last = [](std::int32_t j) { return slotOf(tablePile(j), lastCardIndex(tablePile(j))); };
    for (std::int32_t i = 0; i < 7; ++i) {
        const ByteArray* col = tablePile(i);
        for (std::int32_t k = lastCardIndex(col); k >= 0 && card::faceUp(slotOf(col, k)); --k) {
            // Card k starts a run only when the card after it stacks on it. In T:0* 7:2* 6:1* the
            // 6 and the 7 can each start one, and the 10 ends the walk because the 7 does not
            // stack on it; no longer run could pass that gap either.
            if (k < lastCardIndex(col) && !cGame::canStackOn(slotOf(col, k + 1), slotOf(col, k))) {
                break;
            }
            for (std::int32_t j = 0; j < 7; ++j) {
                if (j != i && cGame::canStackOn(slotOf(col, k), last(j))) {
                    moves.insert(runMove(i, k, j));
                }
            }
        }
        if (card::faceUp(last(i)) && family::fitsFoundation(last(i))) {
            moves.insert("c" + std::to_string(i) + ">f");
        }
    }
    const std::int32_t w = slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
    for (std::int32_t j = 0; j < 7 && f.cGame_s_wasteCount > 0; ++j) {
        if (cGame::canStackOn(w, last(j))) moves.insert("w>" + std::to_string(j));
    }
    if (f.cGame_s_wasteCount > 0 && family::fitsFoundation(w)) moves.insert("w>f");
    return moves;
}

std::set<std::string> solverMoves(const solver::Position& p)
{
    std::set<std::string> moves;
    for (const solver::Move& m : p.legalMoves()) {
        switch (m.kind) {
        case solver::Kind::ColumnToColumn: moves.insert(runMove(m.from, m.index, m.to)); break;
        case solver::Kind::ColumnToFoundation:
            moves.insert("c" + std::to_string(m.from) + ">f");
            break;
        case solver::Kind::WasteToColumn: moves.insert("w>" + std::to_string(m.to)); break;
        case solver::Kind::WasteToFoundation: moves.insert("w>f"); break;
        // Draws, recycling and moves off a foundation are left out because gameMoves does not list
        // them; counting them here would make the sets differ.
        default: break;
        }
    }
    return moves;
}

// Klondike played frame by frame over the default archive, by taps and keys as the host
// delivers them, from the loading of its state on; the independent solver judges the deals.
class KlondikePlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    static std::string dump()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < tablePileCount(); ++i) {
            text += notation::textOf(tablePile(i)) + "\n";
        }
        // The seven columns take 1 + 2 + ... + 7 = 28 cards, so in a fresh deal deck slot 28 is
        // the first stock card. Foundations and waste are not in the text.
        text += "next " + notation::wordOf(slotOf(f.cGame_s_deck, 28)) + "\n";
        return text;
    }

    void select() { key('5'); }

    // The cursor to column j from any zone.
    void keysToColumn(std::int32_t j)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != klondike::kTableau) key('8');
        // Steps right only, so a column to the left is reached by wrapping round; eight presses
        // are more than a full circle of seven. A failed assertion leaves this helper alone, and
        // the calling test goes on.
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != j; ++n) key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, j);
    }

    // The cursor to the stock (zone 2) or the waste (zone 3), nothing held.
    void keysToZone(std::int32_t zone)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 6 && f.cGame_s_zone != zone; ++n) {
            switch (f.cGame_s_zone) {
            case klondike::kTableau: key('1'); break;
            case klondike::kFoundations: key('2'); break;
            case klondike::kStock: key('6'); break;
            default: key('4'); break;
            }
        }
        ASSERT_EQ(f.cGame_s_zone, zone);
    }

    void playByKeys(const solver::Move& m, std::int32_t runLength)
    {
        using solver::Kind;
        switch (m.kind) {
        case Kind::Draw:
        case Kind::Recycle:
            keysToZone(klondike::kStock);
            select();
            break;
        case Kind::WasteToColumn:
            keysToZone(klondike::kWaste);
            select();
            keysToColumn(m.to);
            select();
            break;
        case Kind::WasteToFoundation:
            keysToZone(klondike::kWaste);
            select();
            key('6');
            select();
            break;
        case Kind::ColumnToFoundation:
            keysToColumn(m.from);
            select();
            key('2');
            select();
            break;
        // Only column runs get here, as the solver keeps moves off a foundation out of its line.
        default:
            keysToColumn(m.from);
            select();
            // The first select lifts the column's last card and each '8' one more, so a run of
            // three takes two presses. They must come before the cursor leaves the column.
            for (std::int32_t n = 1; n < runLength; ++n) key('8');
            keysToColumn(m.to);
            select();
            break;
        }
    }

    void tapColumn(std::int32_t j)
    {
        tap(klondike::kColumnX + klondike::kColumnWidth * j + 40, 160);
    }

    void playByTaps(const solver::Move& m, std::int32_t runLength)
    {
        using solver::Kind;
        switch (m.kind) {
        case Kind::Draw:
        case Kind::Recycle: tap(117, 100); break;
        case Kind::WasteToColumn:
            tap(177, 100);
            tapColumn(m.to);
            break;
        case Kind::WasteToFoundation:
            tap(177, 100);
            tap(300, 100);
            break;
        case Kind::ColumnToFoundation:
            tapColumn(m.from);
            tap(300, 100);
            break;
        default:
            tapColumn(m.from);
            // The tap lifts one card, so the rest of a longer run is added by keys even here.
            for (std::int32_t n = 1; n < runLength; ++n) key('8');
            tapColumn(m.to);
            break;
        }
    }

    // The solver's line played through the game; after every move the game's table is the
    // solver's, and before it both agree on the legal moves.
    void playLine(bool byTaps)
    {
        solver::Position p = solver::positionOfGame();
        solver::Solver s(300000);
        ASSERT_TRUE(s.solve(p));
        for (const solver::Move& m : s.line()) {
            ASSERT_EQ(gameMoves(), solverMoves(p));
            // Draws and waste moves have no source column and carry -1, which would turn into a
            // huge index when made unsigned; the 0 put in its place is not read for them.
            const auto from = static_cast<std::size_t>(std::max(m.from, 0));
            // The run's length comes from the solver's column and has to be taken before apply
            // shortens it: six cards with index 4 make a run of 2.
            const std::int32_t run =
                m.kind == solver::Kind::ColumnToColumn
                    ? static_cast<std::int32_t>(p.columns[from].size()) - m.index
                    : 1;
            if (byTaps) {
                playByTaps(m, run);
            } else {
                playByKeys(m, run);
            }
            p.apply(m);
            // The winning move takes the game out of its table state into the win animation, so
            // the comparison below is skipped. Leaving the table any earlier is caught by
            // expectWon.
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(solver::positionOfGame().key(), p.key()) << "the game's table after the move";
        }
    }

    // The won deal's end, from the win animation to "Play again?"; with goldens, its frames
    // are compared on the way.
    void expectWon(bool goldens)
    {
        const StaticFields& f = ::statics();
        // Read on entry, while the win is not yet counted; the count is expected to be one higher
        // at the won message.
        const std::int32_t wins = statistic(2);
        EXPECT_EQ(f.cGame_s_state, STATE_WIN_ANIMATION);
        frames(60);
        if (goldens) expectGolden("klondike-win-animation");
        for (std::int32_t n = 0; n < 2000 && f.cGame_s_state != STATE_GAME_WON; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_WON);
        frames(2);
        EXPECT_EQ(logTextOf(f.cGame_s_messageText), "You won!");
        EXPECT_EQ(f.cGame_s_soundPlayId, 12);
        EXPECT_EQ(statistic(2), wins + 1);
        if (goldens) expectGolden("klondike-won");
        key('5');
        frames(10);
        EXPECT_EQ(f.cGame_s_state, STATE_DIALOG);
        EXPECT_EQ(f.cGame_s_dialogId, 13);
        if (goldens) expectGolden("klondike-play-again");
    }

    // Neither heap passes 70 % over a played deal, so later content cannot outgrow them
    // unseen.
    void expectHeapsRoomy()
    {
        for (const VirtualMemoryManager* heap :
             {application().m_objectHeap, application().m_bufferHeap}) {
            // Peak times 10 below size times 7 is the limit without division, in 64 bits so that
            // the products cannot overflow: a heap of 1000 allows a peak of 699.
            EXPECT_LT(std::int64_t{heap->peakUsed()} * 10, std::int64_t{heap->heapSize()} * 7)
                << heap->peakUsed() << " of " << heap->heapSize();
        }
    }

    static std::int32_t statistic(std::int32_t i)
    {
        const auto* row = static_cast<const IntArray*>(::statics().cGame_s_statistics->data()[0]);
        return row->data()[i];
    }
};

TEST_F(KlondikePlayTest, ASeededDealIsTheSameTwiceAndItsTableIsGolden)
{
    startTable(kWinnableSeed);
    const std::string first = dump();
    // Each line is a column from its first card to its last, written rank:suit with a star for
    // face up; column n has n cards and only the last is up.
    EXPECT_EQ(first,
              "4:2*\n6:1 5:0*\n3:2 2:1 6:2*\nK:1 5:3 3:3 5:1*\n6:3 9:3 Q:1 J:2 9:2*\n"
              "J:1 2:2 4:3 4:0 Q:2 4:1*\nK:3 K:0 J:0 9:1 T:0 8:2 2:3*\nnext A:1\n");
    EXPECT_EQ(statics().cGame_s_stockCount, 24);
    key('*');
    frames(1);
    expectGolden("klondike-hint");
    startTable(kWinnableSeed);
    EXPECT_EQ(dump(), first);
}

TEST_F(KlondikePlayTest, TheSolversLineWinsByTaps)
{
    startTable(kWinnableSeed);
    expectGolden("klondike-dealt");
    playLine(true);
    expectWon(true);
    expectHeapsRoomy();
}

// The search depends on nothing but the position, so this is the same line as the one tapped
// above; if only one of the two tests fails, the cause lies in keys or taps rather than in the
// rules.
TEST_F(KlondikePlayTest, TheSolversLineWinsByKeys)
{
    startTable(kWinnableSeed);
    playLine(false);
    expectWon(false);
}

// The right softkey opens the pause menu over the table; its exit item asks "Quit the game?",
// whose no comes back to the menu, and the right softkey there goes back to the deal where it
// stood.
TEST_F(KlondikePlayTest, TheRightSoftkeyPausesAndTheQuitQuestionsNoGoesBackToTheDeal)
{
    StaticFields& f = ::statics();
    startTable(kWinnableSeed);
    const std::string dealt = dump();
    key(kRightSoftkey);
    ASSERT_TRUE(framesUntil(STATE_PAUSE_MENU, 3));
    for (std::int32_t n = 0; n < 6 && f.cGame_s_pauseSelection != 6; ++n) key('2');
    key('5');
    for (std::int32_t n = 0; n < 30 && f.cGame_s_state != STATE_DIALOG; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, 8);
    // Answers with the choice the dialog opens on, which is the no.
    key('5');
    for (std::int32_t n = 0; n < 30 && f.cGame_s_state != STATE_PAUSE_MENU; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);
    EXPECT_EQ(f.cGame_s_pauseSelection, 6);
    key(kRightSoftkey);
    for (std::int32_t n = 0; n < 30 && f.cGame_s_state != STATE_KLONDIKE; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);
    EXPECT_EQ(dump(), dealt);
}

TEST_F(KlondikePlayTest, AFirstPlayIsOfferedTheLesson)
{
    cGame::writeRecordStore(getStringConstant(127), newByteArray(15), 0, 15);
    StaticFields& f = ::statics();
    // Both the stored record and the flags already in memory are replaced before loading starts,
    // so that the play counts as the first.
    f.cGame_s_firstPlayFlags = nullptr;
    cGame::startLoading(STATE_KLONDIKE);
    for (std::int32_t n = 0; n < 400 && f.cGame_s_dialogId != 1; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, 1);
    frames(1);
    expectGolden("klondike-tutorial-offer");
}

TEST_F(KlondikePlayTest, ADealWithoutALineNeverEndsUntimedAndRunsOutOfTimeTimed)
{
    StaticFields& f = ::statics();
    startTable(kUnsolvedSeed);
    solver::Solver s(300000);
    // False means no line within 300,000 positions; the solver may have stopped at its limit, so
    // this does not prove that none exists.
    EXPECT_FALSE(s.solve(solver::positionOfGame()));
    frames(10000);
    EXPECT_EQ(f.cGame_s_state, STATE_KLONDIKE);

    f.cGame_s_timedMode = true;
    cGame::startLoading(STATE_KLONDIKE);
    for (std::int32_t n = 0; n < 400 && f.cGame_s_state != STATE_MESSAGE; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_MESSAGE) << "the timed game's message";
    frames(2);
    key('5');
    ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 60));
    // Set after the message is dismissed and the table runs, so near its end that the time runs
    // out within the 200 frames below.
    f.cGame_s_clock = 3000;
    for (std::int32_t n = 0; n < 200 && f.cGame_s_state != STATE_GAME_LOST; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_state, STATE_GAME_LOST);
    frames(2);
    EXPECT_EQ(logTextOf(f.cGame_s_messageText), "Time is up! Game over.");
    EXPECT_EQ(f.cGame_s_soundPlayId, 2);
    expectGolden("klondike-time-up");
}

class StressedKlondikeTest : public KlondikePlayTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedKlondikeTest, TheSolversLineWins)
{
    startTable(kWinnableSeed);
    // Switched on after the table is started, so the stress covers the played line; each parameter
    // turns one mode on and the other off.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    playLine(true);
    expectWon(false);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedKlondikeTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
