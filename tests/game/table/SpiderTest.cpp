#include "tests/game/table/MovesFixture.h"

#include "game/table/Spider.h"
#include "game/table/TableParts.h"
#include "tests/game/table/SpiderPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Spider's run step over a laid-out table: the real rules, a hand that ends each action after
// one advance, keys given as the game's actions, taps as press points, 33 ms a frame.
class SpiderTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateSpider;
        m_frameMs = 33;
        m_settleFrames = 2000;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_SPIDER;
        f.cGame_s_heldCards = newByteArray(spider::kShape.handSlots);
        f.cGame_s_deckSize = spider::kShape.deckSize;
        f.cGame_s_deck = newByteArray(spider::kShape.deckSize);
        f.cGame_s_waste = newByteArray(0);
        f.cGame_s_autoFoundationOn = true;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        setFoundations(std::vector<std::string>(8));
        lay({});
    }

    // The table: ten columns (missing ones empty), the full foundations, and the stock
    // (dealt from its first card).
    static void lay(const std::vector<std::string>& columns, const std::string& stock = "",
                    std::int32_t fullFoundations = 0)
    {
        StaticFields& f = ::statics();
        std::vector<std::string> all = columns;
        all.resize(spider::kColumns);
        setPiles(all, spider::kShape.pileSlots);
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            putSlot(f.cGame_s_deck, 104 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        std::vector<std::string> foundations(8);
        for (std::int32_t i = 0; i < fullFoundations; ++i) {
            foundations[static_cast<std::size_t>(i)] = run(2 * (i % 2), "KQJT98765432A");
        }
        setFoundations(foundations);
        f.cGame_s_clearedCards = 13 * fullFoundations;
        cursorOn(0, 0, lastCardIndex(tablePile(0)));
    }

    // Face-up cards of one suit, ranks as written.
    static std::string run(std::int32_t suit, const std::string& ranks)
    {
        std::string text;
        for (char r : ranks) {
            if (!text.empty()) text += ' ';
            text += std::string{r, ':', static_cast<char>('0' + suit), '*'};
        }
        return text;
    }

    // The test's own shuffle of two suits four times over, dealt six cards to the first four
    // columns and five to the others, the last face up; the rest is the stock.
    static void layShuffled(std::mt19937& random)
    {
        std::vector<std::int32_t> deck;
        for (std::int32_t n = 0; n < 4; ++n) {
            for (std::int32_t suit : {0, 2}) {
                for (std::int32_t rank = 0; rank < 13; ++rank)
                    deck.push_back(card::make(rank, suit));
            }
        }
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<std::string> columns(10);
        std::size_t next = 0;
        for (std::size_t i = 0; i < 10; ++i) {
            for (std::size_t k = 0; k < (i < 4 ? 6u : 5u); ++k) {
                columns[i] += (k == 0 ? "" : " ") + notation::wordOf(deck[next++]);
            }
            columns[i] += "*";
        }
        std::string stock;
        for (; next < deck.size(); ++next) stock += notation::wordOf(deck[next]) + " ";
        lay(columns, stock);
    }

    // The columns up to the last one holding cards, the full foundations, the stock count,
    // the held cards, the cursor (zone:pile:card) and the deal's end (W won, L lost).
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::int32_t used = spider::kColumns;
        while (used > 0 && lastCardIndex(tablePile(used - 1)) < 0) --used;
        std::string text;
        for (std::int32_t i = 0; i < used; ++i) text += pileText(i) + "|";
        std::int32_t full = 0;
        for (std::int32_t i = 0; i < 8; ++i) full += cGame::countLeading(foundationPile(i)) == 13;
        text += " f" + std::to_string(full) + " s" + std::to_string(f.cGame_s_stockCount) + " h " +
                notation::textOf(f.cGame_s_heldCards) + " @" + std::to_string(f.cGame_s_zone) +
                ":" + std::to_string(f.cGame_s_cursorPile) + ":" +
                std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameWon) text += " W";
        if (f.cGame_s_gameLost) text += " L";
        return text;
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> columns;
    const char* stock;
    const char* script;
    const char* expected;
};

const MoveCase kMoves[] = {
    {"AFiveGoesOnASixOfTheOtherSuit",
     {"6:2*", "9:0 5:0*"},
     "2:0",
     "r s l s",
     "6:2* 5:0*|9:0*| f0 s1 h  @0:0:1"},
    {"AFiveOnASixOfTheOtherSuitIsNotLiftedWithIt",
     {"9:0 6:2* 5:0*", "6:0*"},
     "2:0",
     "s d r s",
     "9:0 6:2*|6:0* 5:0*| f0 s1 h  @0:1:1"},
    {"ARunOfOneSuitIsLiftedCardByCard",
     {"9:0 7:0* 6:0* 5:0*", "8:2*"},
     "2:0",
     "s d d r s",
     "9:0*|8:2* 7:0* 6:0* 5:0*| f0 s1 h  @0:1:3"},
    {"NothingGoesOnAnAceAndTheCardsGoBack",
     {"K:0*", "A:2*"},
     "2:0",
     "s r s",
     "|A:2*| f0 s1 h K:0* @0:0:0"},
    {"AnyCardGoesIntoAnEmptyColumn",
     {"9:0 5:2*", "", "3:0*", "4:2*"},
     "2:0",
     "s r s",
     "9:0*|5:2*|3:0*|4:2*| f0 s1 h  @0:1:0"},
    {"UpOnTheOwnColumnPutsTheBaseBackFirst",
     {"9:2* 7:0* 6:0*"},
     "2:0",
     "s d u",
     "9:2* 7:0*| f0 s1 h 6:0* @0:0:1"},
    {"UpOnAnotherColumnPutsTheHandDownWhereItFits",
     {"6:0*", "7:2*"},
     "2:0",
     "s r u",
     "|7:2* 6:0*| f0 s1 h  @0:1:1"},
    {"UpWithNothingHeldGoesToTheStockAndDownComesBack",
     {"6:0*", "7:2*"},
     "2:0",
     "r u",
     "6:0*|7:2*| f0 s1 h  @2:1:0"},
    {"DownFromTheStockGoesToTheFirstColumn",
     {"", "6:0*", "7:2*"},
     "2:0",
     "r u d",
     "|6:0*|7:2*| f0 s1 h  @0:1:0"},
    {"TheLastAndFirstColumnKeys",
     {"6:0*", "", "7:2*", "8:0*"},
     "",
     "a15",
     "6:0*||7:2*|8:0*| f0 s0 h  @0:3:0"},
    {"TheLastAndFirstColumnKeysHoldingReachEmptyColumns",
     {"", "6:0*", "7:2*"},
     "2:0",
     "r s a13",
     "||7:2*| f0 s1 h 6:0* @0:0:0"},
    {"ATapOnTheStockWithAnEmptyColumnIsRefused",
     {"6:0*"},
     "2:0 3:0",
     "t110,100",
     "6:0*| f0 s2 h  @2:0:0"},
    {"ATapOnAColumnLiftsItsEnd",
     {"6:0*", "8:2 7:2*"},
     "2:0",
     "t180,200",
     "6:0*|8:2| f0 s1 h 7:2* @0:1:0"},
};

class SpiderMoves : public SpiderTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(SpiderMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.columns, c.stock);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(Spider, SpiderMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

// The stock deals through the left softkey, the stock zone's select and a tap on the stock;
// each column gets one face-up card, the next column 100 ms after the one before.
TEST_F(SpiderTest, ARowDealPutsAFaceUpCardOnEveryColumnAHundredMillisecondsApart)
{
    StaticFields& f = ::statics();
    const std::string stock = "2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 T:0 J:0 Q:0";
    for (const char* way : {"a18", "u s", "t110,100"}) {
        lay(std::vector<std::string>(10, "9:0 K:2*"), stock);
        std::vector<std::uint32_t> dealtAt(10, 0);
        std::istringstream words(way);
        std::vector<std::string> steps{std::istream_iterator<std::string>(words), {}};
        play(steps.size() > 1 ? steps[0] : "");
        const std::string last = steps.back();
        if (last[0] == 'a' || last == "s") {
            f.cGame_s_injectedKey = last == "s" ? 5 : 18;
            f.cGame_s_injectedKeyPending = true;
        } else {
            f.cGame_s_touchPressX = f.cGame_s_touchX = 110;
            f.cGame_s_touchPressY = f.cGame_s_touchY = 100;
        }
        for (std::int32_t n = 0; n < 200 && f.cGame_s_stockCount > 1; ++n) {
            frame();
            for (std::int32_t i = 0; i < 10; ++i) {
                if (dealtAt[i] == 0 && lastCardIndex(tablePile(i)) == 2) dealtAt[i] = m_now;
            }
        }
        f.cGame_s_injectedKeyPending = false;
        settle();
        const std::string ranks = "23456789TJ";
        for (std::int32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(pileText(i), std::string("9:0 K:2* ") + ranks[i] + ":0*") << way;
            if (i > 0) {
                EXPECT_GE(dealtAt[i] - dealtAt[i - 1], 100u) << way << " column " << i;
                EXPECT_LT(dealtAt[i] - dealtAt[i - 1], 140u) << way << " column " << i;
            }
        }
        EXPECT_EQ(f.cGame_s_stockCount, 1) << way;
        EXPECT_EQ(cGame::checkTable(nullptr), "") << way;
    }
}

TEST_F(SpiderTest, ARowDealIsRefusedWithAnEmptyColumnCardsHeldOrAnEmptyStock)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        const char* stock;
        const char* before;
    };
    std::vector<std::string> full(10, "9:0 K:2*");
    std::vector<std::string> oneEmpty = full;
    oneEmpty[9] = "";
    const Case cases[] = {
        {"an empty column", oneEmpty, "2:0", ""},
        {"cards held", full, "2:0", "s"},
        {"an empty stock", full, "", ""},
    };
    for (const Case& c : cases) {
        lay(c.columns, c.stock);
        play(c.before);
        const std::string before = table();
        play("a18");
        EXPECT_EQ(table(), before) << c.name;
        EXPECT_EQ(::statics().cGame_s_cursorPlayer->m_anim, 2) << c.name;
    }
}

TEST_F(SpiderTest, ACompleteRunLeavesByItselfForTheFirstEmptyFoundation)
{
    lay({"9:2 " + run(0, "KQJT98765432"), "5:2 A:0*", "7:2*", "8:0*"}, "2:0", 1);
    play("r s l s");
    EXPECT_EQ(table(), "9:2*|5:2*|7:2*|8:0*| f2 s1 h  @0:0:0");
    EXPECT_EQ(foundationText(1), run(0, "KQJT98765432A")) << "the King first";
    EXPECT_EQ(::statics().cGame_s_clearedCards, 26);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

// A run that has left stays out: the undo after it is refused and leaves the table whole.
TEST_F(SpiderTest, AnUndoAfterARunLeftIsRefusedAndChangesNothing)
{
    lay({"9:2 " + run(0, "KQJT98765432"), "5:2 A:0*", "7:2*", "8:0*"}, "2:0", 1);
    play("r s l s");
    const std::string out = dump();
    play("a17");
    EXPECT_EQ(dump(), out);
    EXPECT_EQ(::statics().cGame_s_cursorPlayer->m_anim, 2);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

TEST_F(SpiderTest, ARunAtALaterColumnLeavesWhileAnEarlierColumnEndsInAnAceWithoutOne)
{
    lay({"3:2 A:0*", run(2, "KQJT98765432"), "5:0 A:2*", "8:0*"}, "2:0");
    play("r r s l s");
    EXPECT_EQ(table(), "3:2 A:0*||5:0*|8:0*| f1 s1 h  @0:0:1");
}

// Before the run is out no move is left; after it, the emptied column takes a card.
TEST_F(SpiderTest, ARunQueuedByTheLastMoveOnAnEmptyStockIsNoLossAndTheLossComesAfter)
{
    std::vector<std::string> columns(10, "A:2*");
    columns[0] = run(0, "KQJT98765432");
    columns[1] = "A:2 A:0*";
    columns[2] = "3:2 A:2*";
    lay(columns);
    play("r s l s");
    EXPECT_EQ(table(), "|A:2*|3:2 A:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*| f1 s0 h  @0:1:0");
    play("r s l l s");
    EXPECT_EQ(table(), "A:2*|A:2*|3:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*| f1 s0 h  @0:0:0 L");
}

TEST_F(SpiderTest, NoMoveWithAnEmptyColumnLosesThoughTheStockHoldsCards)
{
    std::vector<std::string> columns(10, "A:2*");
    columns[0] = run(0, "KQJT98765432");
    columns[1] = "A:0*";
    lay(columns, "2:0");
    play("r s l s");
    EXPECT_EQ(table(), "||A:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*|A:2*| f1 s1 h  @0:2:0 L");
}

TEST_F(SpiderTest, TheEighthRunOutWinsTheDeal)
{
    lay({run(2, "KQJT98765432"), "A:2*"}, "", 7);
    play("r s l s");
    const std::string t = table();
    EXPECT_EQ(t.substr(0, 10), " f8 s0 h  ");
    EXPECT_EQ(t.back(), 'W');
    EXPECT_EQ(::statics().cGame_s_clearedCards, 104);
}

// Candidates of one table, in the order the hints step through them, then from the start:
// of the two empty columns only the first is a target, and no column's first card is sent
// to it.
TEST_F(SpiderTest, HintsStepThroughTheCandidatesAndStartOver)
{
    const StaticFields& f = ::statics();
    lay({"9:0 6:2* 5:2*", "7:0*", "", "", "6:0*"}, "2:0");
    std::vector<std::string> hints;
    for (std::int32_t n = 0; n < 6; ++n) {
        play("a16");
        hints.push_back(std::to_string(f.cGame_s_hintFromPile) + ":" +
                        std::to_string(f.cGame_s_hintFromCard) + ">" +
                        std::to_string(f.cGame_s_hintToPile) + ":" +
                        std::to_string(f.cGame_s_hintToCard));
        ::statics().cGame_s_hintShown = false;
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"0:1>1:0", "4:0>1:0", "0:2>2:0", "0:1>2:0",
                                               "0:2>4:0", "0:1>1:0"}));
}

// The down key on another column lifts its end onto the held run; such a hand cannot be
// returned by the undo log, so putting it down leaves nothing to undo.
TEST_F(SpiderTest, AHandFromTwoColumnsGoesDownAndLeavesNothingToUndo)
{
    const StaticFields& f = ::statics();
    lay({"7:0*", "5:2 8:0*", "9:2*", "4:2*"}, "2:0");
    play("s r d");
    EXPECT_EQ(notation::textOf(f.cGame_s_heldCards), "7:0* 8:0*");
    EXPECT_EQ(f.cGame_s_heldFrom, 1);
    play("r s");
    const std::string moved = table();
    EXPECT_EQ(moved, "|5:2*|9:2* 8:0* 7:0*|4:2*| f0 s1 h  @0:2:2");
    play("a17");
    EXPECT_EQ(table(), moved);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

// Seeded random play by keys on a shuffled deal, each move one the search's own rules allow:
// after every move an undo brings back the table before it, the row deals' included, and the
// move played again gives the same table as before.
TEST_F(SpiderTest, AnUndoAfterEveryMoveOfARandomPlayRestoresTheTableBeforeIt)
{
    StaticFields& f = ::statics();
    auto toColumn = [&](std::int32_t j) {
        for (std::int32_t n = 0; n < 11 && f.cGame_s_cursorPile != j; ++n) play("r");
    };
    auto playMove = [&](const spider_solver::Move& m, std::int32_t run) {
        if (m.deal) {
            play("a18");
            return;
        }
        toColumn(m.from);
        play("s");
        for (std::int32_t n = 1; n < run; ++n) play("d");
        toColumn(m.to);
        play("s");
    };
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        layShuffled(random);
        for (std::int32_t move = 0; move < 100; ++move) {
            const spider_solver::Position p = spider_solver::positionOfGame();
            const std::vector<spider_solver::Move> moves = p.legalMoves();
            if (moves.empty() || f.cGame_s_gameLost) break;
            const spider_solver::Move m = moves[random() % moves.size()];
            const auto run = m.deal ? 0
                                    : static_cast<std::int32_t>(
                                          p.columns[static_cast<std::size_t>(m.from)].size()) -
                                          m.index;
            const std::string before = dump();
            playMove(m, run);
            const std::string after = dump();
            ASSERT_NE(after, before) << "seed " << seed << " move " << move;
            play("a17");
            ASSERT_EQ(dump(), before) << "seed " << seed << " undo of move " << move;
            playMove(m, run);
            ASSERT_EQ(dump(), after) << "seed " << seed << " move " << move << " again";
        }
    }
}

// Two lifted, one put back with up, the other put down elsewhere: the undo takes back that
// move alone, not the move before it too.
TEST_F(SpiderTest, ACardPutBackKeepsTheRecordsOfThoseStillHeld)
{
    lay({"K:0* Q:0* J:0*", "Q:2*", "8:0*", "9:2*"}, "2:0");
    cGame::initUndoLog();
    cursorOn(0, 2, 0);
    play("s r s");
    const std::string afterFirst = dump();
    cursorOn(0, 0, 2);
    play("s d u");
    EXPECT_EQ(pileText(0), "K:0* Q:0*");
    play("r s");
    EXPECT_EQ(pileText(1), "Q:2* J:0*");
    play("a17");
    EXPECT_EQ(dump(), afterFirst);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

// The toolbar's put-down goes where the select would put the run down, and nowhere else: a
// refused one leaves the table as it was and the cards in the hand.
TEST_F(SpiderTest, TheToolbarsPutDownFollowsTheSelectsRule)
{
    struct Case {
        std::int32_t column;
        const char* after;  // the column after the put-down
        std::int32_t held;
    };
    const Case cases[] = {
        {1, "9:2* 8:0*", 0},  // one rank above, another suit
        {2, "8:0*", 0},       // an empty column
        {0, "5:0* 8:0*", 0},  // back on its own column
        {3, "T:0*", 1},       // two ranks above
        {4, "9:0", 1},        // face down
        {5, "7:0*", 1},       // below the run's base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        lay({"5:0* 8:0*", "9:2*", "", "T:0*", "9:0", "7:0*"});
        cursorOn(0, 0, 1);
        play("s");
        cursorOn(0, c.column, lastCardIndex(tablePile(c.column)));
        dropHeldFromToolbar(0, 0);
        settle();
        EXPECT_EQ(pileText(c.column), c.after);
        EXPECT_EQ(::statics().cGame_s_heldCount, c.held);
        if (c.held == 0) continue;
        EXPECT_EQ(pileText(0), "5:0*");
        cursorOn(0, 0, 0);
        play("s");  // the refused card goes back to its own column
    }
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(SpiderTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    lay({"K:0* Q:0* J:0*", "Q:2*", "8:0*", "9:2*"}, "2:0");
    cGame::initUndoLog();
    const std::string before = dump();
    cursorOn(0, 2, 0);
    play("s r s");
    EXPECT_EQ(pileText(3), "9:2* 8:0*");
    cursorOn(0, 0, 2);
    play("s d u s");
    EXPECT_EQ(pileText(0), "K:0* Q:0* J:0*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    play("a17");
    EXPECT_EQ(dump(), before);
}

}  // namespace
