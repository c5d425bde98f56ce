#include "tests/game/table/MovesFixture.h"

#include "game/table/TableParts.h"
#include "game/table/ThirteenReserve.h"
#include "tests/game/table/ThirteenReservePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using thirteensolver::Move;
using thirteensolver::Position;

// The thirteen-card reserve's run step over a laid-out table: the real rules, a hand that ends
// each action after one advance, keys given as the game's actions, taps as press points.
class ThirteenReserveTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateThirteenReserve;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_THIRTEEN_RESERVE;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_heldCards = newByteArray(52);
        f.cGame_s_dealAutoMoves = false;
    }

    // Four piles, the reserve (its last card plays), the foundations, the waste (its last card
    // on top), the stock (turned from its first card) and the base rank; the cursor on pile
    // 0's last card.
    static void lay(const std::vector<std::string>& piles, const std::string& reserve,
                    const std::vector<std::string>& foundations, const std::string& waste,
                    const std::string& stock, char base)
    {
        StaticFields& f = ::statics();
        std::vector<std::string> all = piles;
        all.resize(4);
        setPiles(all, 52);
        std::vector<std::string> founded = foundations;
        founded.resize(4);
        setFoundations(founded);
        f.cGame_s_freeCells = notation::pileOf(reserve, 13);
        f.cGame_s_waste = notation::pileOf(waste, 34);
        f.cGame_s_wasteCount = static_cast<std::int32_t>(notation::cardsOf(waste).size());
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            putSlot(f.cGame_s_deck, 52 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        f.cGame_s_baseCard = notation::rankOf(base);
        cursorOn(thirteen::kTableau, 0, std::max(lastCardIndex(tablePile(0)), 0));
    }

    static void initUndo() { cGame::initUndoLog(); }

    // A shuffled deck dealt as the game deals it, and the deal's automatic moves.
    void layShuffled(std::mt19937& random)
    {
        StaticFields& f = ::statics();
        std::vector<std::int32_t> deck;
        for (std::int32_t r = 0; r < 13; ++r) {
            for (std::int32_t s = 0; s < 4; ++s) deck.push_back(card::make(r, s) | card::kFaceUp);
        }
        std::shuffle(deck.begin(), deck.end(), random);
        auto words = [&deck](std::size_t from, std::size_t to) {
            std::string text;
            for (std::size_t i = from; i < to; ++i) text += notation::wordOf(deck[i]) + " ";
            return text;
        };
        std::vector<std::string> foundations(4);
        foundations[static_cast<std::size_t>(card::suit(deck[17]))] = notation::wordOf(deck[17]);
        lay({words(13, 14), words(14, 15), words(15, 16), words(16, 17)}, words(0, 13), foundations,
            "", words(18, 52), "23456789TJQKA"[card::rank(deck[17])]);
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        f.cGame_s_dealAutoMoves = true;
        cGame::autoMoveThirteenReserve(true);
        settle();
        initUndo();
    }

    // The model's move through the game's select: the cursor onto the source, then the target.
    void playMove(const Move& m)
    {
        StaticFields& f = ::statics();
        if (m.from == thirteensolver::kStock) {
            cursorOn(thirteen::kStock, 0);
        } else if (m.from == thirteensolver::kWaste) {
            cursorOn(thirteen::kWaste, 0);
        } else if (m.from == thirteensolver::kReserve) {
            cursorOn(thirteen::kReserve, 0);
            f.cGame_s_cellSlot = thirteen::reserveCount() - 1;
        } else {
            cursorOn(thirteen::kTableau, m.from, lastCardIndex(tablePile(m.from)));
        }
        key(5);
        if (m.from == thirteensolver::kStock) return;
        if (m.to == thirteensolver::kFoundation) {
            cursorOn(thirteen::kFoundations, 0);
            f.cGame_s_zoneSlot = card::suit(thirteen::heldCard(0));
        } else {
            cursorOn(thirteen::kTableau, m.to, lastCardIndex(tablePile(m.to)));
        }
        key(5);
    }

    static std::string topOf(const ByteArray* pile)
    {
        return notation::wordOf(slotOf(pile, lastCardIndex(pile)));
    }

    // The piles, the reserve, the waste's top, the foundations' tops, the stock count, what is
    // held, the cursor (zone:pile:card), then "won" or "lost" when the deal has ended.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < 4; ++i) text += pileText(i) + "|";
        text += " r " + notation::textOf(f.cGame_s_freeCells) + " w " +
                notation::wordOf(slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1)) + " f";
        for (std::int32_t i = 0; i < 4; ++i) text += " " + topOf(foundationPile(i));
        text += " s " + std::to_string(f.cGame_s_stockCount);
        if (f.cGame_s_heldCount > 0) text += " h " + notation::textOf(f.cGame_s_heldCards);
        text += " @" + std::to_string(f.cGame_s_zone) + ":" + std::to_string(f.cGame_s_cursorPile) +
                ":" + std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameWon) text += " won";
        if (f.cGame_s_gameLost) text += " lost";
        return text;
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> piles;
    const char* reserve;
    std::vector<std::string> foundations;
    const char* waste;
    const char* stock;
    char base;
    const char* script;
    const char* expected;
};

const std::vector<std::string> kNoFoundations{};
const std::vector<std::string> kKings{"K:0*", "K:1*", "K:2*", "K:3*"};

const MoveCase kMoves[] = {
    {"AQueenBaseRunsOnThroughKingAceAndTwo",
     {"A:0*", "9:1*", "9:2*", "9:3*"},
     "",
     {"Q:0* K:0*"},
     "2:0*",
     "",
     'Q',
     "a6 a6",
     "|9:1*|9:2*|9:3*| r  w - f 2:0* - - - s 0 @0:1:0 lost"},
    {"AThreeIsRefusedOnAnEmptyPile",
     {"", "9:1*", "9:2*", "9:3*"},
     "",
     kNoFoundations,
     "3:1*",
     "K:0*",
     '2',
     "a9 s d s s",
     "|9:1*|9:2*|9:3*| r  w 3:1* f - - - - s 1 @3:0:0"},
    {"TheReservesCardFillsAnEmptiedPileByItself",
     {"5:0*", "6:1*", "K:2*", "K:3*"},
     "9:2* 8:3*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "s r s",
     "8:3*|6:1* 5:0*|K:2*|K:3*| r 9:2* w - f - - - - s 1 @0:1:1"},
    {"ARunMovedToAnotherPileLandsReversed",
     {"5:0* 6:1* 7:2*", "8:3*", "K:2*", "K:3*"},
     "9:2*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "s d d r s",
     "9:2*|8:3* 7:2* 6:1* 5:0*|K:2*|K:3*| r  w - f - - - - s 1 @0:1:3"},
    {"ARunPutBackOnItsOwnPileKeepsItsOrder",
     {"5:0* 6:1* 7:2*", "8:3*", "K:2*", "K:3*"},
     "9:2*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "s d d s",
     "5:0* 6:1* 7:2*|8:3*|K:2*|K:3*| r 9:2* w - f - - - - s 1 @0:0:2"},
    {"UpPutsOneOfSeveralHeldCardsBack",
     {"5:0* 6:1* 7:2*", "8:3*", "K:2*", "K:3*"},
     "9:2*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "s d u",
     "5:0* 6:1*|8:3*|K:2*|K:3*| r 9:2* w - f - - - - s 1 h 7:2* @0:0:1"},
    {"ATurnedBaseRankCardGoesUpByItself",
     {"9:0*", "9:1*", "9:2*", "9:3*"},
     "",
     kNoFoundations,
     "",
     "2:1* K:0*",
     '2',
     "t80,100",
     "9:0*|9:1*|9:2*|9:3*| r  w - f - 2:1* - - s 1 @2:0:0"},
    {"TheReservesBaseRankCardGoesUpWhenUncovered",
     {"9:0*", "8:1*", "K:2*", "K:3*"},
     "2:2* 7:3*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "a13 s r r s",
     "9:0*|8:1* 7:3*|K:2*|K:3*| r  w - f - - 2:2* - s 1 @0:1:1"},
    {"AnEmptyStockIsNotRefilledFromTheWaste",
     {"9:0*", "9:1*", "9:2*", "9:3*"},
     "",
     kNoFoundations,
     "4:1* 5:2*",
     "",
     '2',
     "t80,100 s",
     "9:0*|9:1*|9:2*|9:3*| r  w 5:2* f - - - - s 0 @2:0:0"},
    {"ASecondTouchOnTheCursorsFoundationSelectsIt",
     {"3:3*", "9:1*", "9:2*", "K:3*"},
     "9:0*",
     {"", "", "", "2:3*"},
     "",
     "K:0*",
     '2',
     "s u t700,100",
     "9:0*|9:1*|9:2*|K:3*| r  w - f - - - 3:3* s 1 @1:0:0"},
    {"TheRowsRightEdgeIsTheLastFoundation",
     {"3:3*", "9:1*", "9:2*", "K:3*"},
     "9:0*",
     {"", "", "", "2:3*"},
     "",
     "K:0*",
     '2',
     "s u t771,100",
     "9:0*|9:1*|9:2*|K:3*| r  w - f - - - 3:3* s 1 @1:0:0"},
    {"TheEmptyReserveTouchedAndSelectedDoesNothing",
     {"9:0*", "9:1*", "9:2*", "9:3*"},
     "",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "t240,100 s a13 s",
     "9:0*|9:1*|9:2*|9:3*| r  w - f - - - - s 1 @0:0:0"},
    {"TheReservesCardGoesBackToItsPlace",
     {"9:0*", "9:1*", "9:2*", "9:3*"},
     "4:0* 5:1*",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "a13 s s",
     "9:0*|9:1*|9:2*|9:3*| r 4:0* 5:1* w - f - - - - s 1 @4:0:0"},
    {"ZeroWithNoFoundationMoveIsRefused",
     {"9:0*", "9:1*", "9:2*", "9:3*"},
     "",
     kNoFoundations,
     "",
     "K:0*",
     '2',
     "a6",
     "9:0*|9:1*|9:2*|9:3*| r  w - f - - - - s 1 @0:0:0"},
};

class ThirteenReserveMoves : public ThirteenReserveTest,
                             public testing::WithParamInterface<MoveCase> {};

TEST_P(ThirteenReserveMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.piles, c.reserve, c.foundations, c.waste, c.stock, c.base);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
}

INSTANTIATE_TEST_SUITE_P(ThirteenReserve, ThirteenReserveMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

// The toolbar's drop follows the piles' rule, and its pick-up takes more only from the pile
// the held cards came from: the piles keep holding sequences.
TEST_F(ThirteenReserveTest, TheToolbarsCardButtonsKeepThePilesRule)
{
    lay({"9:0*", "4:1*", "5:2* 6:3*", "K:3*"}, "", {}, "3:2*", "K:0*", '2');
    play("a9 s");
    cursorOn(thirteen::kTableau, 0, 0);
    dropHeldFromToolbar(0, 0);
    settle();
    EXPECT_EQ(table(), "9:0*|4:1*|5:2* 6:3*|K:3*| r  w - f - - - - s 1 h 3:2* @3:0:0");
    cursorOn(thirteen::kTableau, 2, 1);
    pickUpFromToolbar();
    settle();
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    cursorOn(thirteen::kTableau, 1, 0);
    dropHeldFromToolbar(0, 0);
    settle();
    EXPECT_EQ(table(), "9:0*|4:1* 3:2*|5:2* 6:3*|K:3*| r  w - f - - - - s 1 @0:1:1");
    play("r s");
    cursorOn(thirteen::kTableau, 2, 0);
    pickUpFromToolbar();
    settle();
    EXPECT_EQ(table(), "9:0*|4:1* 3:2*||K:3*| r  w - f - - - - s 1 h 6:3* 5:2* @0:2:0");
}

// A reserve Two whose foundation shows the Ace is a move; a Three there is not, and with the
// stock empty the deal is lost.
TEST_F(ThirteenReserveTest, AReserveTwoOnTheAceIsAMoveForTheHintAndTheLostTest)
{
    StaticFields& f = ::statics();
    for (const char* reserve : {"2:0*", "3:0*"}) {
        lay({"9:1*", "9:2*", "9:3*", "5:1*"}, reserve, {"T:0* J:0* Q:0* K:0* A:0*"}, "", "", 'T');
        f.cGame_s_gameLost = false;
        const bool two = reserve[0] == '2';
        EXPECT_EQ(cGame::findHintThirteenReserve(false), two) << reserve;
        cGame::checkNoMovesThirteenReserve();
        EXPECT_EQ(f.cGame_s_gameLost, !two) << reserve;
    }
}

// A send tests the foundation rule when it lands: a command whose card no longer fits moves
// nothing.
TEST_F(ThirteenReserveTest, ASendThatNoLongerFitsMovesNothing)
{
    lay({"9:0*", "9:1*", "9:2*", "9:3*"}, "", {}, "5:1*", "K:0*", '2');
    const std::string before = table();
    cGame::queueCommand({thirteen::kStepToWaste, thirteen::kStepSend, thirteen::kStepRestoreZone,
                         thirteen::kTableau});
    settle();
    EXPECT_EQ(table(), before);
}

// In the deal's automatic moves a pile's base-rank card goes up only when it is the pile's
// last card: the card sent is the card tested.
TEST_F(ThirteenReserveTest, TheDealSendsABaseRankPileCardOnlyFromThePilesEnd)
{
    StaticFields& f = ::statics();
    const struct {
        const char* pile;
        const char* left;
        const char* foundation;
    } cases[] = {{"J:1* Q:1*", "J:1*", "Q:1*"}, {"Q:1* J:1*", "Q:1* J:1*", "-"}};
    for (const auto& c : cases) {
        lay({c.pile, "9:1*", "9:2*", "9:3*"}, "", {}, "", "K:0*", 'Q');
        f.cGame_s_dealAutoMoves = true;
        cGame::autoMoveThirteenReserve(true);
        settle();
        EXPECT_EQ(pileText(0), c.left);
        EXPECT_EQ(topOf(foundationPile(1)), c.foundation);
        EXPECT_FALSE(f.cGame_s_dealAutoMoves);
    }
}

// The deal's automatic moves write no record that begins a move, so undo refuses them; the
// foundations started from the base rank are counted.
TEST_F(ThirteenReserveTest, TheDealsAutomaticMovesCannotBeUndone)
{
    StaticFields& f = ::statics();
    lay({"", "6:1*", "6:2*", "T:3*"}, "4:0* T:2*", {}, "", "K:0*", 'T');
    f.cGame_s_dealAutoMoves = true;
    cGame::autoMoveThirteenReserve(true);
    settle();
    const std::string dealt = table();
    EXPECT_EQ(dealt, "4:0*|6:1*|6:2*|| r  w - f - - T:2* T:3* s 1 @0:2:0");
    cGame::countStartedFoundations();
    EXPECT_EQ(f.cGame_s_baseRankFoundations, 2);
    play("a17");
    EXPECT_EQ(table(), dealt);
}

// One undo takes back the player's move with every automatic move it caused: a shortcut's
// send with the refill and the send after it, a drop with its refill.
TEST_F(ThirteenReserveTest, OneUndoTakesBackAMoveWithItsAutomaticMoves)
{
    const struct {
        const char* name;
        std::vector<std::string> piles;
        const char* reserve;
        const char* script;
        const char* after;
    } cases[] = {
        {"a shortcut",
         {"6:1*", "K:0*", "K:2*", "K:3*"},
         "5:2* 9:3*",
         "a6",
         "9:3*|K:0*|K:2*|K:3*| r  w - f - 6:1* 5:2* - s 1 @0:0:0"},
        {"a drop",
         {"5:0*", "6:1*", "K:2*", "K:3*"},
         "9:2* 8:3*",
         "s r s",
         "8:3*|6:1* 5:0*|K:2*|K:3*| r 9:2* w - f - 5:1* - - s 1 @0:1:1"},
    };
    for (const auto& c : cases) {
        lay(c.piles, c.reserve, {"", "5:1*"}, "", "K:0*", '5');
        initUndo();
        const std::string before = dump();
        play(c.script);
        EXPECT_EQ(table(), c.after) << c.name;
        play("a17");
        EXPECT_EQ(dump(), before) << c.name;
    }
}

// Seeded random play over shuffled tables, each move checked against the independent model:
// the game's table after the move is the model's; its undo gives back the table before it,
// and the move played again the table after it.
TEST_F(ThirteenReserveTest, EveryMoveAgreesWithTheModelAndUndoesToTheTableBeforeIt)
{
    StaticFields& f = ::statics();
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        layShuffled(random);
        for (std::int32_t n = 0; n < 80 && !f.cGame_s_gameWon && !f.cGame_s_gameLost; ++n) {
            Position model = thirteensolver::positionOfGame();
            const std::vector<Move> moves = model.legalMoves();
            ASSERT_FALSE(moves.empty()) << "the model sees no move, the game plays on";
            const Move m = moves[random() % moves.size()];
            const std::string before = dump();
            playMove(m);
            model.apply(m);
            ASSERT_EQ(thirteensolver::positionOfGame().key(), model.key()) << "seed " << seed;
            const std::string after = dump();
            if (f.cGame_s_gameWon || f.cGame_s_gameLost) break;
            play("a17");
            ASSERT_EQ(dump(), before) << "seed " << seed << " move " << m.from << ">" << m.to;
            playMove(m);
            ASSERT_EQ(dump(), after) << "seed " << seed;
            ASSERT_EQ(cGame::checkTable(nullptr), "");
        }
    }
}

// Two lifted, one put back with up, the other put down elsewhere: the undo takes back that
// move alone, not the move before it too.
TEST_F(ThirteenReserveTest, ACardPutBackKeepsTheRecordsOfThoseStillHeld)
{
    lay({"5:0* 6:1* 7:2*", "8:3*", "4:2* J:0*", "K:3* Q:1*"}, "9:2*", kNoFoundations, "", "K:0*",
        '2');
    initUndo();
    cursorOn(thirteen::kTableau, 2, 1);
    play("s r s");
    EXPECT_EQ(pileText(3), "K:3* Q:1* J:0*");
    const std::string afterFirst = dump();
    cursorOn(thirteen::kTableau, 0, 2);
    play("s d u");
    EXPECT_EQ(pileText(0), "5:0* 6:1*");
    play("r s");
    EXPECT_EQ(pileText(1), "8:3* 7:2*");
    play("a17");
    EXPECT_EQ(dump(), afterFirst);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(ThirteenReserveTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    lay({"5:0* 6:1* 7:2*", "8:3*", "4:2* J:0*", "K:3* Q:1*"}, "9:2*", kNoFoundations, "", "K:0*",
        '2');
    initUndo();
    const std::string before = dump();
    cursorOn(thirteen::kTableau, 2, 1);
    play("s r s");
    EXPECT_EQ(pileText(3), "K:3* Q:1* J:0*");
    cursorOn(thirteen::kTableau, 0, 2);
    play("s d u s");
    EXPECT_EQ(pileText(0), "5:0* 6:1* 7:2*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    play("a17");
    EXPECT_EQ(dump(), before);
}

}  // namespace
