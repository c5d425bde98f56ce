/*
 * Lays out small Klondike tables from text, runs a script of keys and taps through the game's own
 * update step, and compares what is left, again as text. SetUp names that step and clears the
 * touch state and hint counter. Then lay fills columns, waste and stock and places the cursor, and
 * has to come before the script, with foundations added after it where a test needs them. One
 * table of cases covers single moves, and the tests after it follow undo, recycling, navigation,
 * hints and the automatic finish.
 */
#include "tests/game/table/MovesFixture.h"

#include "game/table/Klondike.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Klondike's run step over a laid-out table: the real rules, a hand that ends each action
// after one advance, keys given as the game's actions, taps as press points.
class KlondikeTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateKlondike;
        StaticFields& f = ::statics();
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        setPiles({"", "", "", "", "", "", ""}, 18);
    }

    // The table: seven columns, the waste's cards and the stock (drawn from its first card).
    static void lay(const std::vector<std::string>& columns, const std::string& waste = "",
                    const std::string& stock = "")
    {
        StaticFields& f = ::statics();
        std::vector<std::string> all = columns;
        all.resize(7);
        setPiles(all, 18);
        f.cGame_s_waste = notation::pileOf(waste, 24);
        f.cGame_s_wasteCount = cGame::countLeading(f.cGame_s_waste);
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // The stock is the tail of the 52-card deck and is drawn from its front: two cards go
            // to slots 50 and 51, and 50 is drawn first. The slots before it are left as they
            // were.
            putSlot(f.cGame_s_deck, 52 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        cursorOn(0, 0, lastCardIndex(tablePile(0)));
    }

    // Columns, foundations, waste, stock count, held cards, then the cursor: zone, pile (or
    // foundation slot) and card.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < 7; ++i) text += pileText(i) + "|";
        text += " f";
        for (std::int32_t i = 0; i < 4; ++i) {
            text += " " + std::to_string(cGame::countLeading(foundationPile(i)));
        }
        // An empty waste or hand leaves two blanks in a row, which the expected texts must repeat.
        // Zone 1 prints the foundation slot; in the other zones the pile is a column number, kept
        // even at the stock or waste, so @3:1:0 is the waste with the cursor's column still 1.
        text += " w " + notation::textOf(f.cGame_s_waste) + " s " +
                std::to_string(f.cGame_s_stockCount) + " h " +
                notation::textOf(f.cGame_s_heldCards) + " @" + std::to_string(f.cGame_s_zone) +
                ":" +
                std::to_string(f.cGame_s_zone == 1 ? f.cGame_s_zoneSlot : f.cGame_s_cursorPile) +
                ":" + std::to_string(f.cGame_s_cursorCard);
        return text;
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> columns;
    const char* waste;
    const char* stock;
    const char* script;
    const char* expected;
};

// In a script s selects, u, d, l and r move, a with a number is a game action and t with a point
// is a tap. In s r s on Q:1 K:0* the king is lifted, carried right and put on the empty column,
// and only then is the queen beneath turned up. A refused card stays in the hand and the cursor
// goes back to its source, so those cases end with a card after h and the covered card still face
// down.
const MoveCase kMoves[] = {
    {"KingOntoEmptyColumn",
     {"Q:1 K:0*"},
     "",
     "",
     "s r s",
     "Q:1*|K:0*|||||| f 0 0 0 0 w  s 0 h  @0:1:0"},
    {"OtherCardOntoEmptyIsRefusedAndReturns",
     {"K:1 Q:0*"},
     "",
     "",
     "s r s",
     "K:1||||||| f 0 0 0 0 w  s 0 h Q:0* @0:0:0"},
    {"AlternateColourAccepted",
     {"6:0*", "7:2*"},
     "",
     "",
     "s r s",
     "|7:2* 6:0*|||||| f 0 0 0 0 w  s 0 h  @0:1:1"},
    {"SameColourRefused",
     {"6:0*", "7:1*"},
     "",
     "",
     "s r s",
     "|7:1*|||||| f 0 0 0 0 w  s 0 h 6:0* @0:0:0"},
    {"AceUpToItsFoundation", {"A:2*"}, "", "", "s u s", "||||||| f 0 0 1 0 w  s 0 h  @1:2:0"},
    {"WrongRankOnAFoundationReturnsToTheColumn",
     {"3:2*"},
     "",
     "",
     "s u s",
     "||||||| f 0 0 0 0 w  s 0 h 3:2* @0:0:0"},
    {"DrawTurnsTheNextStockCardOntoTheWaste",
     {"K:0*"},
     "",
     "5:1 9:3",
     "a7 s",
     "K:0*||||||| f 0 0 0 0 w 5:1* s 1 h  @2:0:0"},
    {"WasteTopOntoAColumn",
     {"K:0*", "7:2*"},
     "Q:1*",
     "",
     "a7 r r s l s",
     "K:0*|7:2*|||||| f 0 0 0 0 w Q:1* s 0 h  @3:0:0"},
    {"WasteQueenOntoTheBlackKing",
     {"K:2*"},
     "9:0* Q:1*",
     "",
     "a7 s d l s",
     "K:2* Q:1*||||||| f 0 0 0 0 w 9:0* s 0 h  @0:0:1"},
    {"WasteQueenDownLandsOnTheEmptyColumnAndGoesBack",
     {"K:2*"},
     "9:0* Q:1*",
     "",
     "a7 s d s",
     "K:2*||||||| f 0 0 0 0 w 9:0* s 0 h Q:1* @3:1:0"},
    {"EmptyStockAndWasteDoNothing",
     {"K:0*"},
     "",
     "",
     "u s",
     "K:0*||||||| f 0 0 0 0 w  s 0 h  @1:0:0"},
    {"SelectTurnsAColumnEnd",
     {"9:0 5:3"},
     "",
     "",
     "s",
     "9:0 5:3*||||||| f 0 0 0 0 w  s 0 h  @0:0:1"},
    {"DownLiftsOneMoreFaceUpCardNotAFaceDownOne",
     {"8:0 7:2* 6:1*", "8:1*"},
     "",
     "",
     "s d d r s",
     "8:0*|8:1* 7:2* 6:1*|||||| f 0 0 0 0 w  s 0 h  @0:1:2"},
    {"TheFirstAndLastColumnKeys",
     {"2:0*", "", "3:0*", "", "", "4:1*"},
     "",
     "",
     "a15",
     "2:0*||3:0*|||4:1*|| f 0 0 0 0 w  s 0 h  @0:5:0"},
    {"TouchGapBetweenStockAndWaste",
     {"K:0*"},
     "5:1*",
     "2:1",
     "t147,100",
     "K:0*||||||| f 0 0 0 0 w 5:1* s 1 h  @0:0:0"},
    {"TouchGapAboveTheColumns",
     {"K:0*"},
     "",
     "",
     "t120,146",
     "K:0*||||||| f 0 0 0 0 w  s 0 h  @0:0:0"},
    {"TapOnTheStockDraws",
     {"K:0*"},
     "",
     "2:1",
     "t117,100",
     "K:0*||||||| f 0 0 0 0 w 2:1* s 0 h  @2:0:0"},
    {"EmptyColumnTapWithNothingHeldDoesNothing",
     {"K:0*"},
     "",
     "",
     "t200,200",
     "K:0*||||||| f 0 0 0 0 w  s 0 h  @0:0:0"},
    {"OneHeldCardTapOnAnyFoundationGoesToItsSuit",
     {"A:3*"},
     "",
     "",
     "s t300,100",
     "||||||| f 0 0 0 1 w  s 0 h  @1:3:0"},
};

class KlondikeMoves : public KlondikeTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(KlondikeMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.columns, c.waste, c.stock);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    // An empty answer means no complaint about the table; it has to hold even for cases that end
    // with a card still in the hand.
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(Klondike, KlondikeMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KlondikeTest, AFoundationCardComesBackAndAMoveUndoesWithItsTurnUp)
{
    StaticFields& f = ::statics();
    lay({"3:0*", "9:1 5:3*", "6:0*"});
    setFoundations({"", "", "A:2* 2:2*", ""});
    // Matches the two foundation cards just laid; taking one back has to bring the count to 1.
    f.cGame_s_clearedCards = 2;
    play("a9 s d a13 s");
    EXPECT_EQ(pileText(0), "3:0* 2:2*");
    EXPECT_EQ(foundationText(2), "A:2*");
    EXPECT_EQ(f.cGame_s_clearedCards, 1);

    play("r s r s");
    EXPECT_EQ(pileText(1), "9:1*") << "the put-down turned the column's end";
    EXPECT_EQ(pileText(2), "6:0* 5:3*");
    // One undo takes back the moved card and the turn-up together, so the 5 lies on a 9 that is
    // face down again.
    play("a17");
    EXPECT_EQ(pileText(1), "9:1 5:3*");
    EXPECT_EQ(pileText(2), "6:0*");
}

// Two lifted, one put back with up, the other put down elsewhere: the undo takes back that
// move alone, not the move before it too.
TEST_F(KlondikeTest, ACardPutBackKeepsTheRecordsOfThoseStillHeld)
{
    const auto cards = [] {
        // Cuts the text before the cursor, so only the cards are compared, held ones included.
        const std::string t = table();
        return t.substr(0, t.find(" @"));
    };
    lay({"K:1* Q:2* J:1*", "Q:3*", "8:0*", "9:2*"});
    play("a15 l s r s");
    const std::string afterFirst = cards();
    // Lifts the jack, then the queen, and up puts the queen back; the jack alone is held, and its
    // record must survive.
    play("a13 s d u");
    EXPECT_EQ(pileText(0), "K:1* Q:2*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    play("r s");
    EXPECT_EQ(pileText(1), "Q:3* J:1*");
    play("a17");
    EXPECT_EQ(cards(), afterFirst);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

TEST_F(KlondikeTest, TheWasteIsRecycledInItsDrawnOrder)
{
    const StaticFields& f = ::statics();
    lay({"A:0*"}, "", "5:1 9:3 2:0");
    play("a7 s s s");
    EXPECT_EQ(notation::textOf(f.cGame_s_waste), "5:1* 9:3* 2:0*");
    // With the stock empty, select only turns the waste over; the next select draws again.
    play("s");
    EXPECT_EQ(f.cGame_s_stockCount, 3);
    EXPECT_EQ(f.cGame_s_wasteCount, 0);
    play("s");
    EXPECT_EQ(notation::textOf(f.cGame_s_waste), "5:1*") << "the first card drawn comes first";
}

// The cursor's way between the zones: each script from the first column with nothing held.
TEST_F(KlondikeTest, EveryZoneHasItsNavigation)
{
    struct Case {
        const char* script;
        const char* cursor;
    };
    // The foundations hold cards in slots 1 and 3 only, and the cursor skips the empty ones: from
    // the stock, right goes to the waste, slot 1, slot 3 and round to the stock.
    const Case cases[] = {
        {"u", "@2:0"},         {"u r", "@3:0"},     {"u r r", "@1:1"},   {"u r r r", "@1:3"},
        {"u r r r r", "@2:0"}, {"a7 r l", "@2:0"},  {"a9", "@1:3"},      {"a9 l", "@1:1"},
        {"a9 l l", "@3:0"},    {"a9 u", "@2:0"},    {"a9 d", "@0:6"},    {"u d", "@0:0"},
        {"u r d", "@0:1"},     {"u a9", "@1:3"},    {"a15 a13", "@0:0"}, {"u a7", "@2:0"},
        {"a9 a7", "@2:0"},     {"u r r d", "@0:1"},
    };
    for (const Case& c : cases) {
        lay({"K:0*", "Q:2*", "", "", "", "", "4:1*"}, "3:2*", "7:0 8:1");
        setFoundations({"", "A:1*", "", "A:3*"});
        play(c.script);
        const std::string t = table();
        EXPECT_EQ(t.substr(t.find('@'), 4), c.cursor) << c.script;
    }
}

// Candidates of one table, in the order the hints step through them, then from the start.
TEST_F(KlondikeTest, HintsStepThroughTheCandidatesAndTheWasteOnlyFirst)
{
    const StaticFields& f = ::statics();
    lay({"K:0 A:2*", "9:3*", "T:0*"}, "8:1*");
    std::vector<std::string> hints;
    for (std::int32_t n = 0; n < 4; ++n) {
        play("a16");
        hints.push_back(
            std::to_string(f.cGame_s_hintFromZone) + ":" + std::to_string(f.cGame_s_hintFromPile) +
            ":" + std::to_string(f.cGame_s_hintFromCard) + ">" +
            std::to_string(f.cGame_s_hintToZone) + ":" + std::to_string(f.cGame_s_hintToPile) +
            ":" + std::to_string(f.cGame_s_hintToCard));
        ::statics().cGame_s_hintShown = false;
    }
    // In order: the waste's 8 onto the 9, the ace onto its foundation, the 9 onto the 10, and the
    // waste's 8 again.
    EXPECT_EQ(hints, (std::vector<std::string>{"3:0:0>0:1:0", "0:0:1>1:2:0", "0:1:0>0:2:0",
                                               "3:0:0>0:1:0"}))
        << "a new cycle may start with the waste again";
}

TEST_F(KlondikeTest, AutomaticMovesOnAnOpenTableWinTheGame)
{
    const StaticFields& f = ::statics();
    std::vector<std::string> columns(7);
    const std::string ranks = "KQJT98765432A";
    for (std::int32_t s = 0; s < 4; ++s) {
        for (char r : ranks) {
            columns[static_cast<std::size_t>(s)] +=
                std::string{r, ':', static_cast<char>('0' + s), '*', ' '};
        }
    }
    // Column 0 keeps just its king and the other twelve cards of the suit form the stock, so the
    // table still has 1 + 39 + 12 = 52 cards.
    columns[0] = "K:0*";
    // Drawn in this order, the ace ends on top of the waste with the 2, the 3 and so on beneath
    // it, so one pass through the stock is enough to clear it.
    std::string stock = "Q:0 J:0 T:0 9:0 8:0 7:0 6:0 5:0 4:0 3:0 2:0 A:0";
    lay(columns, "", stock);
    ::statics().cGame_s_injectedKey = 6;
    ::statics().cGame_s_injectedKeyPending = true;
    settle(20000);
    EXPECT_TRUE(f.cGame_s_gameWon);
    EXPECT_EQ(f.cGame_s_clearedCards, 52);
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(KlondikeTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    const auto cards = [] {
        const std::string t = table();
        return t.substr(0, t.find(" @"));
    };
    lay({"K:1* Q:2* J:1*", "Q:3*", "8:0*", "9:2*"});
    const std::string before = cards();
    play("a15 l s r s");
    EXPECT_EQ(pileText(3), "9:2* 8:0*");
    // The queen goes back with up and the jack with select on its own column; that select must not
    // count as a move, or the undo would take back nothing more than that.
    play("a13 s d u s");
    EXPECT_EQ(pileText(0), "K:1* Q:2* J:1*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    play("a17");
    EXPECT_EQ(cards(), before);
}

}  // namespace
