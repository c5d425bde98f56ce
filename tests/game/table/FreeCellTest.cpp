/*
 * Checks the rules of FreeCell by driving the real run step with key actions, toolbar lifts and
 * direct calls, then reading the outcome back from the static game state. A test lays out columns
 * and cells, puts the cursor somewhere, plays a script or a model move, and compares either one
 * line of text describing the table or a full dump. Expected results come from hand-written cases,
 * from recorded solver moves, and from the model, which supplies the legal moves of a random deal.
 * Because the state is static and shared, each layout has to come before the cursor, undo log and
 * automatic-pass settings that build on it.
 */
#include "tests/game/table/FreeCellLines.h"
#include "tests/game/table/FreeCellModel.h"
#include "tests/game/table/MovesFixture.h"

#include "game/table/FreeCell.h"
#include "game/table/TableParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// These are the action numbers handed to key(). The scripts below use the same numbering after the
// letter a, so a7 is the cells key, a9 the foundations key and a13 the first-column key.
constexpr std::int32_t kSelect = 5;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kToCells = 7;
constexpr std::int32_t kToFoundations = 9;
constexpr std::int32_t kFirstColumn = 13;
constexpr std::int32_t kUndo = 17;

// FreeCell's run step over a laid-out table: the real rules, a hand that ends each action
// after one advance, keys given as the game's actions, taps as press points.
class FreeCellTest : public MovesTest {
protected:
    // The base setup runs first, so the FreeCell run step and state assigned here are the ones
    // that stay. The hand and the cells need their own arrays, since the layouts write straight
    // into them. Touch coordinates of -1 stand for no touch, and the automatic pass starts off so
    // that a test gets it only by asking.
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateFreeCell;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_FREECELL;
        f.cGame_s_heldCards = newByteArray(freecell::kShape.handSlots);
        f.cGame_s_freeCells = newByteArray(freecell::kCells);
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_autoFoundationOn = false;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
    }

    // Lays out the columns and cells and empties the hand, but leaves the foundations and the undo
    // log alone; a test that depends on those sets them itself. Missing columns become empty ones,
    // and missing cell entries are written as 0, the empty slot, so nothing of an earlier layout
    // remains when a test calls this in a loop.
    static void lay(const std::vector<std::string>& columns, const std::string& cells = "")
    {
        std::vector<std::string> all = columns;
        all.resize(freecell::kColumns);
        setPiles(all, freecell::kColumnSlots);
        const std::vector<std::int32_t> cards = notation::cardsOf(cells);
        for (std::int32_t k = 0; k < freecell::kCells; ++k) {
            putSlot(::statics().cGame_s_freeCells, k,
                    k < static_cast<std::int32_t>(cards.size()) ? cards[static_cast<std::size_t>(k)]
                                                                : 0);
        }
        // An empty first column has no last card, so the index is clamped to 0 to keep the cursor
        // in range.
        cursorOn(0, 0, std::max(0, lastCardIndex(tablePile(0))));
        ::statics().cGame_s_heldCards = newByteArray(freecell::kShape.handSlots);
        ::statics().cGame_s_heldCount = 0;
        ::statics().cGame_s_heldFrom = -1;
    }

    // Steers the cursor to a place in the model's numbering: columns from 0, cells from kCell,
    // then kHome. The held count tells a source from a destination, so the same cell number is
    // handled differently before and after the lift.
    void toPlace(std::int32_t place)
    {
        const StaticFields& f = ::statics();
        if (place == fcmodel::kHome) {
            key(kToFoundations);
        } else if (place >= fcmodel::kCell && f.cGame_s_heldCount > 0) {
            // With a card in hand one press is enough, and the model's cell number is not
            // followed: whichever cell the game aims at is taken. Callers therefore can't rely on
            // the card landing in the exact cell the model named.
            key(kToCells);
        } else if (place >= fcmodel::kCell) {
            key(kToCells);
            // The loop stops after four steps even when the wanted cell is never reached, so a
            // wrong move shows up as a failed comparison and not as a hang. The column loop below
            // is bounded in the same way.
            for (std::int32_t n = 0; n < 4 && f.cGame_s_cellSlot != place - fcmodel::kCell; ++n)
                key(kRight);
        } else {
            key(kFirstColumn);
            for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != place; ++n) key(kRight);
        }
    }

    // The model's single-card move by the keys.
    void playMove(const fcmodel::Move& m)
    {
        // The order matters: the source must be reached while the hand is empty, and the
        // destination only after the first select has lifted the card, because toPlace looks at
        // the held count.
        toPlace(m.from);
        key(kSelect);
        toPlace(m.to);
        key(kSelect);
    }

    // Columns up to the last holding cards, cells, foundation counts, held cards, the cursor (zone,
    // then the column, foundation or cell), then "lost" or "won" when the deal has ended.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < freecell::kColumns; ++i) text += pileText(i) + "|";
        // Drops the separators of trailing empty columns but keeps those in the middle, so
        // "||K:3*" still shows that the King is in column 2. With no cards in any column the
        // search finds nothing, and adding 1 to its result wraps to 0, which clears the text.
        text.erase(text.find_last_not_of('|') + 1);
        text += " c " + notation::textOf(f.cGame_s_freeCells, true) + " f";
        for (std::int32_t i = 0; i < 4; ++i) {
            text += " " + std::to_string(cGame::countLeading(foundationPile(i)));
        }
        // Each zone keeps its own position: zone 1 reads the foundation slot, zone 4 the cell
        // slot, and other zones the column. Printing just the one in use keeps leftover values of
        // the other zones out of the comparison.
        const std::int32_t place = f.cGame_s_zone == 1   ? f.cGame_s_zoneSlot
                                   : f.cGame_s_zone == 4 ? f.cGame_s_cellSlot
                                                         : f.cGame_s_cursorPile;
        text += " h " + notation::textOf(f.cGame_s_heldCards) + " @" +
                std::to_string(f.cGame_s_zone) + ":" + std::to_string(place);
        if (f.cGame_s_gameLost) text += " lost";
        if (f.cGame_s_gameWon) text += " won";
        return text;
    }
};

// The limit is the number of empty cells plus the empty columns, with the columns counted as at
// least one. Three empty cells and two empty columns give 3 + 2 = 5, while no empty cell and no
// empty column still give 0 + 1 = 1, so a single card can be moved on any table.
TEST_F(FreeCellTest, TheMovableRunIsTheEmptyCellsAndAtLeastOneColumn)
{
    struct Case {
        std::int32_t cells, columns, limit;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{3, 2, 5}, Case{4, 8, 12}}) {
        std::vector<std::string> columns(8, "K:0*");
        for (std::int32_t j = 0; j < c.columns; ++j) columns[static_cast<std::size_t>(j)] = "";
        std::string cells;
        // The case counts empty cells, so the layout fills the remainder: for 3 empty cells one
        // Queen is placed, and for 4 none.
        for (std::int32_t k = 0; k < 4 - c.cells; ++k) cells += "Q:1* ";
        lay(columns, cells);
        EXPECT_EQ(cGame::maxMovableCardsFreeCell(), c.limit) << c.cells << " " << c.columns;
    }
}

// One scripted check: the table before, the keys, and the text table() must give afterwards. An
// empty foundations list leaves the foundations as the fixture set them up.
struct MoveCase {
    const char* name;
    std::vector<std::string> columns;
    const char* cells;
    std::vector<std::string> foundations;
    bool autoPass;
    std::int32_t zone, slot;  // where the cursor starts
    const char* script;
    const char* expected;
};

// Cards are written rank:suit, with a star when face up; suits 0 and 1 share one colour, 2 and 3
// the other. In PickMoreStopsAtTheLimit one cell is free and no column is empty, so the limit is 1
// + 1 = 2: the select takes 9:2, the first down adds T:0, and the other two change nothing. The
// hand lists cards in the order they were lifted, so it reads "9:2* T:0*". A refused drop leaves
// the card in the hand, which is how the expected text tells it from an accepted one.
const MoveCase kMoves[] = {
    {"OneRankDownInTheOtherColour",
     {"7:0*", "8:2*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s r s",
     "|8:2* 7:0*|K:3* c - - - - f 0 0 0 0 h  @0:1"},
    {"TheSameColourIsRefused",
     {"7:1*", "8:0*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s r s",
     "|8:0*|K:3* c - - - - f 0 0 0 0 h 7:1* @0:0"},
    {"NothingGoesOnAnAce",
     {"K:2*", "A:0*", "Q:3*"},
     "",
     {},
     false,
     0,
     0,
     "s r s",
     "|A:0*|Q:3* c - - - - f 0 0 0 0 h K:2* @0:0"},
    {"TheUpKeyDropsARunIntoAnEmptyColumn",
     {"9:0* 8:2*", "", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s d r u",
     "|9:0* 8:2*|K:3* c - - - - f 0 0 0 0 h  @0:1"},
    {"TheUpKeyPutsOneCardBackOnItsColumn",
     {"9:0* 8:2*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s d u",
     "9:0*|K:3* c - - - - f 0 0 0 0 h 8:2* @0:0"},
    {"PickMoreStopsAtTheLimit",
     {"Q:0* J:2* T:0* 9:2*", "K:3*", "K:1*", "Q:1*", "Q:2*", "Q:3*", "J:0*", "J:1*"},
     "5:0* 5:1* 5:2*",
     {},
     false,
     0,
     0,
     "s d d d",
     "Q:0* J:2*|K:3*|K:1*|Q:1*|Q:2*|Q:3*|J:0*|J:1* c 5:0* 5:1* 5:2* - f 0 0 0 0 h 9:2* T:0* @0:0"},
    {"WithEveryCellFullUpAimsAtTheFoundations",
     {"5:0*", "K:3*"},
     "2:1* 3:1* 4:1* 5:1*",
     {},
     false,
     0,
     0,
     "s u s",
     "|K:3* c 2:1* 3:1* 4:1* 5:1* f 0 0 0 0 h 5:0* @0:0"},
    {"ATwoOnAnEmptyFoundationIsRefused",
     {"2:0*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s a9 s",
     "|K:3* c - - - - f 0 0 0 0 h 2:0* @0:0"},
    {"AnAceGoesUpAndNothingComesBack",
     {"A:0*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s a9 s s",
     "|K:3* c - - - - f 1 0 0 0 h  @1:0"},
    {"ACardIntoACellAndOntoAColumnFromIt",
     {"7:0*", "8:2*", "K:3*"},
     "",
     {},
     false,
     0,
     0,
     "s a7 s s a13 r s",
     "|8:2* 7:0*|K:3* c - - - - f 0 0 0 0 h  @0:1"},
    {"SelectOnAnEmptyCellWithNothingHeldDoesNothing",
     {"K:3*"},
     "- 5:0* - -",
     {},
     false,
     4,
     0,
     "s",
     "K:3* c - 5:0* - - f 0 0 0 0 h  @4:0"},
    {"AKingFromACellIntoAnEmptyColumn",
     {"", "Q:3*"},
     "K:0* - - -",
     {},
     false,
     0,
     1,
     "a7 s a13 s",
     "K:0*|Q:3* c - - - - f 0 0 0 0 h  @0:0"},
    // A full row of cells beside an empty column is no loss: the column takes any card.
    {"FullCellsBesideAnEmptyColumnAreNoLoss",
     {"9:0*", "9:2*"},
     "3:0* 3:1* 3:2* 3:3*",
     {},
     false,
     0,
     0,
     "s s",
     "9:0*|9:2* c 3:0* 3:1* 3:2* 3:3* f 0 0 0 0 h  @0:0"},
    {"AFullTableWithNoMoveIsLost",
     {"9:0*", "9:1*", "9:2*", "9:3*", "5:0*", "5:1*", "5:2*", "5:3*"},
     "3:0* 3:1* 3:2* 3:3*",
     {},
     false,
     0,
     0,
     "s s",
     "9:0*|9:1*|9:2*|9:3*|5:0*|5:1*|5:2*|5:3* c 3:0* 3:1* 3:2* 3:3* f 0 0 0 0 h  @0:0 lost"},
    {"DownFromACellToTheColumnBelow",
     {"K:3*", "K:2*", "Q:3*"},
     "- - 4:0* -",
     {},
     false,
     4,
     2,
     "d",
     "K:3*|K:2*|Q:3* c - - 4:0* - f 0 0 0 0 h  @0:2"},
    {"DownFromAFoundationPastAnEmptyColumn",
     {"K:3*", "", "", "", "", "", "Q:3*"},
     "",
     {"", "A:1*", "", ""},
     false,
     1,
     1,
     "d",
     "K:3*||||||Q:3* c - - - - f 0 1 0 0 h  @0:6"},
    // After a drop the pass sends the Two; the Three waits for both other-colour Twos.
    {"ThePassSendsTwosButAThreeOnlyOverTheOtherColour",
     {"3:0*", "2:2*", "K:3*"},
     "",
     {"A:0* 2:0*", "", "A:2*", ""},
     true,
     0,
     0,
     "s s",
     "3:0*||K:3* c - - - - f 2 0 2 0 h  @0:0"},
    {"ThePassSendsTheThreeOnceBothOtherTwosAreUp",
     {"3:0*", "2:2*", "K:3*"},
     "",
     {"A:0* 2:0*", "", "A:2*", "A:3* 2:3*"},
     true,
     0,
     0,
     "s s",
     "||K:3* c - - - - f 3 0 2 2 h  @0:2"},
    {"TheZeroKeySendsWithoutTheRule",
     {"3:0*", "2:2*", "K:3*"},
     "",
     {"A:0* 2:0*", "", "A:2*", ""},
     false,
     0,
     0,
     "a6",
     "||K:3* c - - - - f 3 0 2 0 h  @0:2"},
    {"ACellCardGoesUpAndTheCursorStepsToAnOccupiedCell",
     {"2:0*", "K:3*"},
     "2:1* - - 4:0*",
     {"A:0*", "A:1*", "", ""},
     false,
     0,
     1,
     "a6",
     "|K:3* c - - - 4:0* f 2 2 0 0 h  @4:3"},
};

class FreeCellMoves : public FreeCellTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(FreeCellMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    StaticFields& f = ::statics();
    lay(c.columns, c.cells);
    if (!c.foundations.empty()) setFoundations(c.foundations);
    f.cGame_s_autoFoundationOn = c.autoPass;
    f.cGame_s_zone = c.zone;
    // All three positions get the same slot, so the case needs a single number whichever zone it
    // starts in. The column cursor gets it too, which is why the card index on the next line is
    // taken from that column.
    f.cGame_s_zoneSlot = f.cGame_s_cellSlot = f.cGame_s_cursorPile = c.slot;
    f.cGame_s_cursorCard = std::max(0, lastCardIndex(tablePile(c.slot)));
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(FreeCell, FreeCellMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // in the table and made of letters, digits or underscores only, as
                             // gtest requires.
                             return std::string(info.param.name);
                         });

// Turns the recorder's card words into the game's notation, with each card face up as FreeCell
// deals them. A dash has to be kept as a word of its own: it marks an empty cell, and dropping it
// would shift the later cards to the wrong cells.
std::string gameWords(const std::string& modelWords)
{
    std::string words;
    std::istringstream in(modelWords);
    for (std::string w; in >> w;) {
        if (w == "-") {
            words += "- ";
            continue;
        }
        words += notation::wordOf(fcmodel::toGame(fcmodel::cardOfWord(w)) | card::kFaceUp) + " ";
    }
    return words;
}

// The outside solver's run moves from its default scan, in the positions it made them: the
// lift stops at f + max(1, e) cards, and the run goes over exactly when it is no longer.
TEST_F(FreeCellTest, TheSolversRunsWithinTheLimitGoOverAndLongerOnesStop)
{
    for (const fclines::RunRow& row : fclines::kRunRows) {
        std::vector<std::string> columns;
        for (const char* column : row.columns) columns.push_back(gameWords(column));
        lay(columns, gameWords(row.cells));
        // The limit is read before the lift, from the position exactly as the solver had it, since
        // lifting a whole column would itself change the number of empty columns.
        const std::int32_t limit = cGame::maxMovableCardsFreeCell();
        const std::string where = std::string(row.columns[row.from]) + " > " + row.columns[row.to];
        cursorOn(0, row.from, lastCardIndex(tablePile(row.from)));
        play("s");
        for (std::int32_t n = 1; n < row.count; ++n) play("d");
        EXPECT_EQ(::statics().cGame_s_heldCount, std::min(row.count, limit)) << where;
        const std::int32_t before = cGame::countLeading(tablePile(row.to));
        cursorOn(0, row.to, std::max(0, lastCardIndex(tablePile(row.to))));
        play("s");
        // The target must grow by the full run to count as moved. A run of 3 under a limit of 2
        // leaves only 2 cards in the hand, so even if those could be dropped, for instance into an
        // empty column, the result is still "not over".
        const bool over = cGame::countLeading(tablePile(row.to)) == before + row.count;
        EXPECT_EQ(over, row.count <= limit) << where << " " << row.count << " of " << limit;
    }
}

// The toolbar's lift follows the pick-more rule: a face-up card, at most the limit, and with
// cards held only the next card of the run on their own column.
TEST_F(FreeCellTest, TheToolbarLiftsARunCardByCard)
{
    struct Case {
        std::vector<std::string> columns;
        const char* cells;
        std::int32_t lifts;   // toolbar lifts asked for on column 0
        std::int32_t column;  // the cursor's column for the last one
        std::int32_t held;
    };
    // The cases in order: a proper run of three is lifted whole; with cells and columns all
    // occupied the limit is 0 + 1 = 1; T:3 and 9:2 share a colour, so the lift stops at two; a
    // lift asked for on another column adds nothing; and a face-down card isn't lifted at all.
    const Case cases[] = {
        {{"T:0* 9:2* 8:0*", "K:3*"}, "", 3, 0, 3},
        {{"T:0* 9:2* 8:0*", "K:3*", "K:1*", "K:2*", "Q:0*", "Q:1*", "Q:2*", "Q:3*"},
         "5:0* 5:1* 5:2* 5:3*",
         3,
         0,
         1},
        {{"T:3* 9:2* 8:0*", "K:3*"}, "", 3, 0, 2},
        {{"T:0* 9:2* 8:0*", "9:3*"}, "", 2, 1, 1},
        {{"T:0* 9:2 8:0", "K:3*"}, "", 1, 0, 0},
    };
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        lay(c.columns, c.cells);
        for (std::int32_t n = 1; n <= c.lifts; ++n) {
            const std::int32_t column = n == c.lifts ? c.column : 0;
            // The cursor is set again before each lift because the previous one shortened the
            // column, and the toolbar needs it on the card that is last now.
            cursorOn(0, column, lastCardIndex(tablePile(column)));
            pickUpFromToolbar();
            settle();
        }
        EXPECT_EQ(f.cGame_s_heldCount, c.held) << c.columns[0] << " " << c.cells;
        if (c.held > 0) {
            EXPECT_EQ(f.cGame_s_heldFrom, 0);
        }
    }
}

// A King in a cell is hinted onto an empty column, another card not.
TEST_F(FreeCellTest, OnlyAKingFromACellIsHintedIntoAnEmptyColumn)
{
    StaticFields& f = ::statics();
    lay({"9:0*", "", "9:1*", "9:2*", "9:3*", "5:0*", "5:1*", "5:2*"}, "K:0* - - -");
    ASSERT_TRUE(cGame::findHintFreeCell());
    EXPECT_EQ(f.cGame_s_hintFromZone, freecell::kCellZone);
    EXPECT_EQ(f.cGame_s_hintToZone, freecell::kTableau);
    EXPECT_EQ(f.cGame_s_hintToPile, 1);
    lay({"9:0*", "", "9:1*", "9:2*", "9:3*", "5:0*", "5:1*", "5:2*"}, "Q:0* - - -");
    // Puts the counter back to the value the first search started with, so that the two searches
    // differ only in the card in the cell.
    f.cGame_s_hintCounter = 0;
    EXPECT_FALSE(cGame::findHintFreeCell());
}

// A seeded deal played at random by the keys, the pass on: the undo gives back the table
// before the move (with what the pass sent after it), and the move played again the table
// after.
TEST_F(FreeCellTest, EveryUndoRestoresTheTableBeforeItsMove)
{
    StaticFields& f = ::statics();
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::vector<std::int32_t> deck;
        for (std::int32_t c = 0; c < 52; ++c) deck.push_back(card::make(c % 13, c / 13));
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<std::string> columns(8);
        for (std::size_t j = 0; j < 52; ++j) {
            // Dealing card j to column j % 8 gives the first four columns seven cards and the
            // others six, 52 in all.
            columns[j % 8] += notation::wordOf(deck[j] | card::kFaceUp) + " ";
        }
        lay(columns);
        // lay() doesn't touch the foundations, so the cards the previous seed sent up must be
        // removed here, or the new deal would hold some of them twice. The undo log is restarted
        // below for the same reason: its records belong to the old table.
        setFoundations({"", "", "", ""});
        f.cGame_s_autoFoundationOn = true;
        cGame::initUndoLog();
        for (std::int32_t n = 0; n < 40; ++n) {
            const std::vector<fcmodel::Move> moves = fcmodel::positionOfGame().singleMoves();
            if (moves.empty() || f.cGame_s_gameLost) break;
            const fcmodel::Move m = moves[random() % moves.size()];
            const std::string before = dump();
            playMove(m);
            const std::string after = dump();
            // Guards the checks that follow: if the keys had failed to play the move, undoing and
            // replaying it would prove nothing.
            ASSERT_NE(after, before) << m.from << ">" << m.to;
            key(kUndo);
            ASSERT_EQ(dump(), before) << "seed " << seed << " move " << n;
            playMove(m);
            ASSERT_EQ(dump(), after) << "seed " << seed << " move " << n;
            ASSERT_EQ(cGame::checkTable(nullptr), "");
        }
    }
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(FreeCellTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    lay({"K:1* Q:2* J:1*", "Q:3*", "8:0*", "9:2*"});
    cGame::initUndoLog();
    const std::string before = dump();
    cursorOn(0, 2, 0);
    play("s r s");
    EXPECT_EQ(pileText(3), "9:2* 8:0*");
    cursorOn(0, 0, 2);
    // The select lifts J:1, down adds Q:2, up returns Q:2, and the last select returns J:1. The
    // undo must then take back 8:0 going onto 9:2, the only move that really changed the table.
    play("s d u s");
    EXPECT_EQ(pileText(0), "K:1* Q:2* J:1*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    key(kUndo);
    EXPECT_EQ(dump(), before);
}

}  // namespace
