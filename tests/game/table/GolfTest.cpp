/*
 * Checks Golf's rules on tables laid out by hand, without booting the game or drawing a frame
 * sequence. A test lays columns, waste and stock, runs a script of actions and taps through
 * updateGolf, and compares the table's text with the expected one. Further tests cover the
 * softkeys, the hint cycle, undo over random play and the shape of a real deal. The piles, cursor
 * and flags live in the shared static fields, so lay has to come before a script and leaves alone
 * what it does not set, such as the won and lost flags.
 */
#include "tests/game/table/MovesFixture.h"

#include "game/table/Golf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kLeftSoftkey = 18;

// Golf's run step over a laid-out table: the real rules, a hand that ends each action after
// one advance, keys given as the game's actions, taps as press points.
class GolfTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateGolf;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_GOLF;
        f.cGame_s_playPhase = PLAY_INPUT;
        // -1 stands for no touch, since 0 would be a real coordinate on the screen.
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_foundations = nullptr;
        f.cGame_s_waste = nullptr;
        f.cGame_s_heldCards = nullptr;
        f.cGame_s_recentCards = newByteArray(35);
        f.cGame_s_recentCardsSaved = newByteArray(35);
    }

    // Seven columns of five slots, the waste card and the stock (turned from its first card);
    // the cursor on column 0's last card.
    static void lay(const std::vector<std::string>& columns, const std::string& waste,
                    const std::string& stock = "")
    {
        StaticFields& f = ::statics();
        std::vector<std::string> all = columns;
        // A test may name only its leading columns; the others become empty, so two given columns
        // are followed by five empty ones.
        all.resize(7);
        setPiles(all, 5);
        f.cGame_s_baseCard = notation::cardOf(waste);
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // The stock fills the end of the deck, where the game turns from slot 52 minus the
            // count: two cards lie in slots 50 and 51, and the one in slot 50 is turned first.
            putSlot(f.cGame_s_deck, 52 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        // An empty column 0 has no last card, so the cursor's card index is held at 0 there.
        cursorOn(golf::kTableau, 0, std::max(lastCardIndex(tablePile(0)), 0));
    }

    // Columns, the waste card, the stock count, the cursor (zone:pile:card), then "won" or
    // "lost" when the deal has ended.
    static std::string table()
    {
        // Each column is closed by a bar, so empty ones still show: a lone King in column 0 gives
        // "K:0*|||||||". In the cursor part, zone 0 is the columns and zone 2 the stock.
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < 7; ++i) text += pileText(i) + "|";
        text += " w " + notation::wordOf(f.cGame_s_baseCard) + " s " +
                std::to_string(f.cGame_s_stockCount) + " @" + std::to_string(f.cGame_s_zone) + ":" +
                std::to_string(f.cGame_s_cursorPile) + ":" + std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameWon) text += " won";
        if (f.cGame_s_gameLost) text += " lost";
        return text;
    }
};

TEST_F(GolfTest, NeighboursInTheCircleFitTheWasteCard)
{
    struct Case {
        const char* card;
        const char* waste;
        bool fits;
    };
    // The Ace lies between King and Two, so it fits both, while King and Two never fit each other.
    // Suits play no part, equal ranks do not fit, and a missing card, written "-", fits on neither
    // side.
    const Case cases[] = {
        {"K:0*", "A:1*", true},  {"A:0*", "K:1*", true},  {"A:0*", "2:1*", true},
        {"2:0*", "A:1*", true},  {"K:0*", "2:1*", false}, {"2:0*", "K:1*", false},
        {"6:0*", "5:0*", true},  {"5:0*", "6:3*", true},  {"5:0*", "5:1*", false},
        {"7:0*", "5:1*", false}, {"-", "5:1*", false},    {"6:0*", "-", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(golf::fitsWaste(notation::cardOf(c.card), notation::cardOf(c.waste)), c.fits)
            << c.card << " on " << c.waste;
    }
}

// One scripted move and the table text it must leave. In the script u, d, l and r move the cursor,
// s selects, a with a number gives that action, and t with two numbers taps that point.
struct MoveCase {
    const char* name;
    std::vector<std::string> columns;
    const char* waste;
    const char* stock;
    const char* script;
    const char* expected;
};

// The expected texts fix rules that are easy to break. Clearing the columns wins even with two
// stock cards left, while a loss needs an empty stock and no fit: after the 9 goes onto the 8, the
// King left behind does not fit the 9. An emptied column sends the cursor towards the middle
// first, from 1 to 2 but from 4 to 3.
const MoveCase kMoves[] = {
    {"AKingGoesOntoAnAce", {"K:0*", "3:0*"}, "A:1*", "5:0*", "s", "|3:0*|||||| w K:0* s 1 @0:1:0"},
    {"ATwoGoesOntoAnAce",
     {"9:0* 2:3*", "3:0*"},
     "A:1*",
     "5:0*",
     "s",
     "9:0*|3:0*|||||| w 2:3* s 1 @0:0:0"},
    {"AKingOnATwoIsRefused",
     {"K:0*", "3:0*"},
     "2:1*",
     "5:0*",
     "s",
     "K:0*|3:0*|||||| w 2:1* s 1 @0:0:0"},
    {"UpAndSelectTurnAStockCard",
     {"K:0*"},
     "2:1*",
     "5:0* 4:0*",
     "u s",
     "K:0*||||||| w 5:0* s 1 @2:0:0"},
    {"TheKeysOneAndThreeLeadToTheStockToo",
     {"K:0*"},
     "2:1*",
     "5:0* 4:0* 3:0*",
     "a9 s d a7 s",
     "K:0*||||||| w 4:0* s 1 @2:0:0"},
    {"UpStaysOnTheColumnsWithAnEmptyStock",
     {"K:0*", "6:0*"},
     "5:1*",
     "",
     "u",
     "K:0*|6:0*|||||| w 5:1* s 0 @0:0:0"},
    {"TheLeftSoftkeyTurnsACardFromTheColumns",
     {"K:0*"},
     "2:1*",
     "5:0* 4:0*",
     "a18",
     "K:0*||||||| w 5:0* s 1 @2:0:0"},
    {"ZeroPlaysTheHintedCard",
     {"K:0*", "3:0*"},
     "2:1*",
     "5:0*",
     "a6",
     "K:0*||||||| w 3:0* s 1 @0:0:0"},
    {"ZeroTurnsAStockCardWhenNoCardFits",
     {"K:0*", "7:0*"},
     "2:1*",
     "5:0* 4:0*",
     "a6",
     "K:0*|7:0*|||||| w 5:0* s 1 @2:0:0"},
    {"TheLastColumnCardWinsWithStockLeft",
     {"3:0*"},
     "2:1*",
     "5:0* 4:0*",
     "s",
     "||||||| w 3:0* s 2 @3:0:0 won"},
    {"AnEmptyStockAndNoFitAfterAMoveLose",
     {"K:0* 9:0*"},
     "8:1*",
     "",
     "s",
     "K:0*||||||| w 9:0* s 0 @0:0:0 lost"},
    {"AnEmptiedLeftColumnSendsTheCursorRight",
     {"9:0*", "3:0*", "9:1*"},
     "2:1*",
     "5:0*",
     "r s",
     "9:0*||9:1*||||| w 3:0* s 1 @0:2:0"},
    {"AnEmptiedRightColumnSendsTheCursorLeft",
     {"", "", "", "9:0*", "3:0*", "9:1*"},
     "2:1*",
     "5:0*",
     "r r s",
     "|||9:0*||9:1*|| w 3:0* s 1 @0:3:0"},
    {"DownFromTheStockSkipsAnEmptyColumnThree",
     {"9:0*", "", "", "", "", "7:0*"},
     "2:1*",
     "5:0*",
     "u d",
     "9:0*|||||7:0*|| w 2:1* s 1 @0:5:0"},
    {"TheEdgeKeysFindTheOuterColumnsHoldingCards",
     {"", "9:0*", "", "", "7:0* 8:0*", "", ""},
     "2:1*",
     "5:0*",
     "a15",
     "|9:0*|||7:0* 8:0*||| w 2:1* s 1 @0:4:1"},
    {"LeftAndRightSkipEmptyColumnsAndWrap",
     {"", "9:0*", "", "", "7:0*", "", ""},
     "2:1*",
     "5:0*",
     "r r r",
     "|9:0*|||7:0*||| w 2:1* s 1 @0:1:0"},
    {"ATapOnTheStockTurnsACard",
     {"K:0*"},
     "2:1*",
     "5:0* 4:0*",
     "t360,100",
     "K:0*||||||| w 5:0* s 1 @2:0:0"},
    {"ATapOnAColumnPlaysItsLastCard",
     {"K:0*", "", "9:0* 3:2*"},
     "2:1*",
     "5:0*",
     "t331,200",
     "K:0*||9:0*||||| w 3:2* s 1 @0:2:0"},
    {"ATapOnAColumnFromTheStockPlaysIt",
     {"K:0*", "", "9:0* 3:2*"},
     "2:1*",
     "5:0* 4:0*",
     "u t331,200",
     "K:0*||9:0*||||| w 3:2* s 2 @0:2:0"},
};

class GolfMoves : public GolfTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(GolfMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.columns, c.waste, c.stock);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(Golf, GolfMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             // The case's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The last stock card takes the turning softkey away; its undo brings both back.
TEST_F(GolfTest, TheSixteenthTurnRemovesTheDealSoftkeyAndItsUndoRestoresIt)
{
    StaticFields& f = ::statics();
    // The 6 in column 2 fits the turned 5, so emptying the stock does not lose the deal and the
    // undo can still be played. Column 0 is empty, so the cursor leaves the used-up stock for
    // column 1.
    lay({"", "K:0*", "6:0*"}, "2:1*", "5:0*");
    // lay does not touch the softkeys, so they are set here, while a stock card is still there to
    // turn.
    cGame::setSoftkeysForState(STATE_GOLF);
    ASSERT_EQ(f.cGame_s_softkeyLeft, 5);
    play("u s");
    EXPECT_EQ(table(), "|K:0*|6:0*||||| w 5:0* s 0 @0:1:0");
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    EXPECT_EQ(f.cGame_s_softkeyRight, 7);
    play("a17");
    EXPECT_EQ(table(), "|K:0*|6:0*||||| w 2:1* s 1 @2:1:0");
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    play("a18");
    EXPECT_EQ(table(), "|K:0*|6:0*||||| w 5:0* s 0 @0:1:0");
}

// The hint steps through the fitting columns in order, then starts over; shown, '0' plays the
// shown one (column 2's), not the cycle's first.
TEST_F(GolfTest, TheHintCyclesThroughTheFittingColumnsAndZeroPlaysTheShownOne)
{
    StaticFields& f = ::statics();
    // On a Two, the Threes and the Ace fit but the King does not, which leaves columns 0, 2 and 4.
    // Five hints therefore end on column 2, and the Ace there is the card '0' must play.
    lay({"3:0*", "K:1*", "A:2*", "", "3:3*"}, "2:1*", "5:0*");
    std::string seen;
    for (std::int32_t n = 0; n < 5; ++n) {
        play("a16");
        EXPECT_TRUE(f.cGame_s_hintShown);
        seen += std::to_string(f.cGame_s_hintFromPile) + ":" +
                std::to_string(f.cGame_s_hintFromCard) + " ";
    }
    EXPECT_EQ(seen, "0:0 2:0 4:0 0:0 2:0 ");
    f.cGame_s_hintShown = true;
    play("a6");
    EXPECT_EQ(table(), "3:0*|K:1*|||3:3*||| w A:2* s 1 @0:4:0");
    EXPECT_FALSE(f.cGame_s_hintShown);
}

TEST_F(GolfTest, NoFittingCardGivesNoHint)
{
    StaticFields& f = ::statics();
    lay({"9:0*", "K:1*"}, "2:1*", "5:0*");
    // Starting from 1 shows that a failed search resets the counter, as a counter left alone would
    // not read 0.
    f.cGame_s_hintCounter = 1;
    EXPECT_FALSE(cGame::findHintGolf());
    EXPECT_EQ(f.cGame_s_hintCounter, 0);
}

// Seeded random play over dealt tables: before every move a copy of the table; the move's
// undo gives the copy back, and the move played again gives the table it gave before.
TEST_F(GolfTest, EveryMoveUndoesToTheTableBeforeIt)
{
    StaticFields& f = ::statics();
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::vector<std::int32_t> deck;
        for (std::int32_t r = 0; r < 13; ++r) {
            for (std::int32_t s = 0; s < 4; ++s) deck.push_back(card::make(r, s) | card::kFaceUp);
        }
        // The generator's numbers are fixed by the standard but the shuffle's use of them is not,
        // so a seed's table may differ between standard libraries.
        std::mt19937 random(seed);
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<std::string> columns(7);
        for (std::size_t i = 0; i < 35; ++i) {
            // Cards 0 to 34 fill the columns in fives, card 35 is the waste card and 36 to 51 are
            // the stock, so each of the 52 is used once.
            columns[i / 5] += notation::wordOf(deck[i]) + " ";
        }
        std::string stock;
        for (std::size_t i = 36; i < 52; ++i) stock += notation::wordOf(deck[i]) + " ";
        lay(columns, notation::wordOf(deck[35]), stock);
        // lay leaves these flags as they were, and a deal ended under one seed would otherwise
        // skip the loop for the next.
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        while (!f.cGame_s_gameWon && !f.cGame_s_gameLost) {
            std::vector<std::int32_t> playable;
            for (std::int32_t j = 0; j < 7; ++j) {
                if (golf::fitsWaste(golf::lastCard(j), f.cGame_s_baseCard)) playable.push_back(j);
            }
            // A turn is forced when nothing fits and otherwise taken about one time in three, so
            // that both kinds of move get undone. Each pass uses up a column card or a stock card,
            // so the loop ends after at most 51 passes.
            const bool turn = playable.empty() || random() % 3 == 0;
            if (turn && f.cGame_s_stockCount == 0) break;
            const std::int32_t column = turn ? -1 : playable[random() % playable.size()];
            // The choice is fixed before the lambda, but the cursor and the last card's index are
            // set anew at each call, so the same move can be repeated after its undo.
            auto move = [&] {
                if (turn) {
                    cursorOn(golf::kStock, 0);
                } else {
                    cursorOn(golf::kTableau, column, lastCardIndex(tablePile(column)));
                }
                key(5);
            };
            const std::string before = dump();
            move();
            const std::string after = dump();
            // A refused move would leave the table unchanged, and the undo below would then take
            // back an earlier move.
            ASSERT_NE(after, before);
            if (f.cGame_s_gameWon || f.cGame_s_gameLost) break;
            key(17);
            ASSERT_EQ(dump(), before) << "seed " << seed << (turn ? " turn" : " column play");
            // Playing the move again also leaves the table one move further on for the next pass.
            move();
            ASSERT_EQ(dump(), after) << "seed " << seed;
            ASSERT_EQ(cGame::checkTable(nullptr), "");
        }
    }
}

TEST_F(GolfTest, TheDealsTableMatchesItsShape)
{
    StaticFields& f = ::statics();
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    cGame::dealGolf();
    EXPECT_EQ(tablePileCount(), golf::kShape.piles);
    for (std::int32_t j = 0; j < 7; ++j) {
        EXPECT_EQ(lengthOf(tablePile(j)), golf::kShape.pileSlots);
        EXPECT_EQ(cGame::countFaceUp(tablePile(j)), 5);
    }
    // 35 cards in the columns and one on the waste leave 16 of the 52.
    EXPECT_EQ(f.cGame_s_stockCount, 16);
    EXPECT_TRUE(card::faceUp(f.cGame_s_baseCard));
    EXPECT_EQ(f.cGame_s_heldCards, nullptr);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

}  // namespace
