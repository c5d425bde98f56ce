#include "tests/game/table/MovesFixture.h"

#include "game/table/FlowerGarden.h"
#include "game/table/TableParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kKey3 = 9;  // the bouquet's first card, or a held card's foundation
constexpr std::int32_t kKey7 = 13;
constexpr std::int32_t kAutoMoves = 6;
constexpr std::int32_t kUndo = 17;

// Flower garden's run step over a laid-out table: the real rules, a hand that ends each
// action after one advance, keys given as the game's actions, taps as press points.
class FlowerGardenTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateFlowerGarden;
        m_settledAtEnd = true;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_FLOWER_GARDEN;
        f.cGame_s_heldCards = newByteArray(flower::kShape.handSlots);
        f.cGame_s_waste = nullptr;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        f.cGame_s_fastHand = false;
        f.cGame_s_prevArrowTapped = false;
        f.cGame_s_gardenNodeA = f.cGame_s_gardenNodeB = -1;
        f.cGame_s_gardenTable = newByteArray(50);
    }

    // Six beds and the bouquet; the cursor on bed 0's last card.
    static void lay(const std::vector<std::string>& beds, const std::string& bouquet)
    {
        std::vector<std::string> all = beds;
        all.resize(flower::kBeds);
        all.push_back(bouquet);
        setPiles(all, flower::kPileSlots);
        ::statics().cGame_s_bouquetCount = CardTable::countLeading(tablePile(flower::kBouquet));
        cursorOn(0, 0, lastCardIndex(tablePile(0)));
        ::statics().cGame_s_bouquetCursor = -1;
        cGame::columnRunsFlowerGarden();
    }

    // The beds, the bouquet as a set (a card given back goes to its end), the foundations'
    // cards and the cleared cards.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < flower::kBeds; ++i) text += pileText(i) + "|";
        std::vector<std::int32_t> bouquet = notation::cardsOf(pileText(flower::kBouquet));
        std::sort(bouquet.begin(), bouquet.end());
        text += " b";
        for (std::int32_t c : bouquet) text += " " + notation::wordOf(c);
        text += " f";
        for (std::int32_t i = 0; i < 4; ++i) text += " " + foundationText(i);
        return text + " c" + std::to_string(f.cGame_s_clearedCards) + " n" +
               std::to_string(f.cGame_s_bouquetCount);
    }

    static std::string cursor()
    {
        const StaticFields& f = ::statics();
        return std::to_string(f.cGame_s_zone) + ":" + std::to_string(f.cGame_s_cursorPile) + ":" +
               std::to_string(f.cGame_s_cursorCard) + ":" + std::to_string(f.cGame_s_bouquetCursor);
    }
};

TEST_F(FlowerGardenTest, FoundationsTakeAnAceThenATwoThenOneRankUp)
{
    struct Case {
        const char* foundation;
        const char* card;
        bool fits;
    };
    const Case cases[] = {
        {"", "A:0*", true},
        {"", "2:0*", false},
        {"A:0*", "2:0*", true},
        {"A:0*", "3:0*", false},
        {"A:0* 2:0*", "3:0*", true},
        {"A:0* 2:0*", "4:0*", false},
        {"A:0* 2:0* 3:0*", "3:0*", false},
        {"", "-", false},
    };
    for (const Case& c : cases) {
        setFoundations({c.foundation, "", "", ""});
        EXPECT_EQ(flower::fitsFoundation(notation::cardOf(c.card)), c.fits)
            << c.card << " on " << c.foundation;
    }
}

TEST_F(FlowerGardenTest, BedsAreInOrderOnlyWhenEveryCardIsOneRankBelowItsBase)
{
    struct Case {
        std::vector<std::string> beds;
        bool inOrder;
    };
    const Case cases[] = {
        {{"K:0* Q:1* J:2*", "", "7:3*"}, true},
        {{"K:0* Q:1* T:2*"}, false},
        {{"A:0* K:1*"}, false},  // nothing lies in order on an Ace
        {{"3:0* 2:1*", "A:2*"}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        lay(c.beds, "");
        EXPECT_EQ(cGame::isWonFlowerGarden(), c.inOrder) << c.beds[0];
    }
}

// '0' queues the send of an Ace at once, else of the lowest fitting card, the later of equals.
TEST_F(FlowerGardenTest, TheAutomaticMoveSendsAnAceFirstElseTheLowestFittingCard)
{
    struct Case {
        std::vector<std::string> beds;
        const char* bouquet;
        std::vector<std::string> foundations;
        std::vector<std::int32_t> queued;  // zone, pile, card; empty: nothing queued
    };
    const Case cases[] = {
        {{"5:0* 2:1*", "9:0* A:2*"}, "A:3*", {"", "A:1*", "", ""}, {0, 1, 1}},
        {{"5:0* 2:1*", "9:0* 3:2*"}, "2:2*", {"", "A:1*", "A:2*", ""}, {5, 6, 0}},
        {{"5:0* 2:1*"}, "A:3* 9:0*", {"", "A:1*", "", ""}, {5, 6, 0}},
        {{"5:0* 3:1*"}, "9:0*", {"", "A:1*", "", ""}, {}},
    };
    for (const Case& c : cases) {
        lay(c.beds, c.bouquet);
        setFoundations(c.foundations);
        const bool queued = cGame::autoMovesFlowerGarden();
        ASSERT_EQ(queued, !c.queued.empty()) << c.bouquet;
        if (!queued) continue;
        const IntArray* command = ::statics().cGame_s_command;
        EXPECT_EQ((std::vector<std::int32_t>{command->get(0), command->get(1), command->get(2),
                                             command->get(3), command->get(4)}),
                  (std::vector<std::int32_t>{flower::kStepCursor, c.queued[0], c.queued[1],
                                             c.queued[2], flower::kStepSend}));
        ::statics().cGame_s_commandPending = false;
    }
}

// An empty bed takes any bouquet card, which the hint search never offers: no false loss.
TEST_F(FlowerGardenTest, AnEmptyBedWithABouquetCardLeftIsAMove)
{
    struct Case {
        std::vector<std::string> beds;
        const char* bouquet;
        bool lost;
    };
    const Case cases[] = {
        {{"2:0*", "4:1*", "6:2*", "8:3*", "T:0*", ""}, "K:1*", false},
        {{"2:0*", "4:1*", "6:2*", "8:3*", "T:0*", "Q:1*"}, "A:3* K:1*", false},
        {{"2:0*", "4:1*", "6:2*", "8:3*", "T:0*", "Q:1*"}, "K:1*", true},
        {{"2:0*", "4:1*", "6:2*", "8:3*", "T:0*", ""}, "", true},
        {{"2:0* 9:1*", "4:1*", "6:2*", "8:3*", "T:0*", ""}, "", false},  // a card off a bed
    };
    for (const Case& c : cases) {
        lay(c.beds, c.bouquet);
        setFoundations({"", "", "", ""});
        EXPECT_EQ(flower::noMoveLeft(), c.lost) << c.beds[5] << " / " << c.bouquet;
    }
}

TEST_F(FlowerGardenTest, TheNavigationTableNamesEachBedsEndAndItsRun)
{
    lay({"K:0* Q:1* J:2*", "", "5:3*", "9:0* 2:1*"}, "3:0*");
    StaticFields& f = ::statics();
    f.cGame_s_cursorPile = 2;
    cGame::columnRunsFlowerGarden();
    std::vector<std::int32_t> bytes;
    for (std::int32_t i = 0; i < 32; ++i) bytes.push_back(slotOf(f.cGame_s_gardenTable, i));
    EXPECT_EQ(bytes, (std::vector<std::int32_t>{0,   48, 0,   3,   100, 0, 2, 1,   2, 9, 11,
                                                100, 1,  255, 0,   255, 0, 0, 100, 2, 0, 0,
                                                0,   3,  3,   100, 3,   1, 0, 1,   0, 0}));
    cGame::readNodeFlowerGarden(1);
    EXPECT_EQ(f.cGame_s_gardenTopIndex, -1);
    f.cGame_s_cursorPile = 6;
    cGame::columnRunsFlowerGarden();
    EXPECT_EQ(slotOf(f.cGame_s_gardenTable, 2), 3);
    EXPECT_EQ(slotOf(f.cGame_s_gardenTable, 3), 6);
    f.cGame_s_cursorPile = -1;
    cGame::columnRunsFlowerGarden();
    EXPECT_EQ(slotOf(f.cGame_s_gardenTable, 2), 255);
    EXPECT_EQ(slotOf(f.cGame_s_gardenTable, 3), 0);
}

// Lifted card by card with down, dropped in its order onto another bed; one undo brings the
// table back.
TEST_F(FlowerGardenTest, ARunOfThreeIsLiftedCardByCardAndUndoneInOneStep)
{
    lay({"4:0* 9:1* 8:2* 7:3*", "T:0*"}, "2:0*");
    const std::string before = table();
    play("s d d");
    EXPECT_EQ(::statics().cGame_s_heldCount, 3);
    play("r s");
    EXPECT_EQ(pileText(1), "T:0* 9:1* 8:2* 7:3*");
    EXPECT_EQ(pileText(0), "4:0*");
    key(kUndo);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(cursor(), "0:0:3:-1");
}

// Two held, one put back on their bed, the other dropped: one undo brings the table back.
TEST_F(FlowerGardenTest, ACardPutBackKeepsTheRecordsOfThoseStillHeld)
{
    lay({"K:0* Q:1* J:2*", "", "", "", "", "Q:3*"}, "2:0*");
    const std::string before = table();
    play("s d u");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    EXPECT_EQ(pileText(0), "K:0* Q:1*");
    play("l s");
    EXPECT_EQ(pileText(5), "Q:3* J:2*");
    key(kUndo);
    EXPECT_EQ(table(), before);
}

TEST_F(FlowerGardenTest, NothingGoesOnAnAce)
{
    lay({"5:0* A:1*", "K:2*"}, "2:0*");
    play("r s l s");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    EXPECT_EQ(cursor(), "0:1:-1:-1");
    play("s");
    EXPECT_EQ(pileText(0), "5:0* A:1*");
    EXPECT_EQ(pileText(1), "K:2*");
}

// Any bouquet card plays; the bouquet closes up, and a card given back goes to its end.
TEST_F(FlowerGardenTest, AnyBouquetCardPlaysAndTheBouquetClosesUp)
{
    lay({"9:0*", "K:1*"}, "2:0* 8:1* 5:2* 3:3*");
    const std::string before = table();
    play("a9 d s");
    EXPECT_EQ(pileText(6), "2:0* 5:2* 3:3*");
    EXPECT_EQ(::statics().cGame_s_bouquetCount, 3);
    play("a13 s");
    EXPECT_EQ(pileText(0), "9:0* 8:1*");
    key(kUndo);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(pileText(6), "2:0* 5:2* 3:3* 8:1*");
    EXPECT_EQ(cursor(), "5:6:3:3");
    play("s s");
    EXPECT_EQ(pileText(6), "2:0* 5:2* 3:3* 8:1*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
}

TEST_F(FlowerGardenTest, ABedCardHeldSkipsTheBouquetBothWays)
{
    lay({"9:0*", "", "", "", "", "8:1*"}, "2:0*");
    cursorOn(0, 5, 0);
    play("s r");
    EXPECT_EQ(cursor(), "0:0:0:-1");
    play("l");
    EXPECT_EQ(cursor(), "0:5:-1:-1");
    play("s");
    EXPECT_EQ(pileText(5), "8:1*");
}

// The foundation row touched with a card held: the cursor goes to the card's foundation, and
// the next input frame drops it there; undo takes it back.
TEST_F(FlowerGardenTest, ATouchOnTheFoundationRowSendsTheHeldCardThere)
{
    lay({"5:0* A:2*", "7:1*"}, "2:0*");
    const std::string before = table();
    cursorOn(0, 0, 1);
    play("s");
    tap(300, 90);
    settle();
    EXPECT_EQ(foundationText(2), "A:2*");
    EXPECT_EQ(::statics().cGame_s_clearedCards, 1);
    key(kUndo);
    EXPECT_EQ(table(), before);
}

// A card sent by '0' writes one record, which one undo reverts; once the beds are in order
// the game finishes itself.
TEST_F(FlowerGardenTest, TheAutomaticSendIsOneUndoAndOrderedBedsFinishTheDeal)
{
    lay({"3:0* 2:0*", "5:1* 9:2*"}, "A:0* 4:0* 4:1*");
    setFoundations({"", "A:1* 2:1* 3:1*", "", ""});
    const std::string before = table();
    key(kAutoMoves);
    EXPECT_EQ(foundationText(0), "A:0*");
    EXPECT_EQ(pileText(0), "3:0* 2:0*");
    key(kUndo);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(cursor(), "5:6:2:2");
    lay({"3:0* 2:0*", "5:1*"}, "A:0* 4:0* 4:1*");
    StaticFields& f = ::statics();
    f.cGame_s_clearedCards = 46;
    key(kAutoMoves);
    EXPECT_TRUE(f.cGame_s_gameWon);
    EXPECT_EQ(foundationText(0), "A:0* 2:0* 3:0* 4:0*");
    EXPECT_EQ(foundationText(1), "A:1* 2:1* 3:1* 4:1* 5:1*");
}

// A queue's end on an emptied last bed moves the cursor right, onto pile 6: the bouquet.
TEST_F(FlowerGardenTest, TheCursorOnPileSixIsTheBouquet)
{
    lay({"9:0*", "", "", "", "", "A:1*"}, "K:2* 7:3*");
    cursorOn(0, 5, 0);
    key(kAutoMoves);
    EXPECT_EQ(pileText(5), "");
    EXPECT_EQ(cursor(), "5:6:1:1");
    play("u s");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    EXPECT_EQ(notation::wordOf(slotOf(::statics().cGame_s_heldCards, 0)), "K:2*");
    key(kKey3);
    EXPECT_EQ(cursor(), "1:-1:-1:-1");
}

// The toolbar's put-down goes where the select would put the cards down, and nowhere else: a
// refused one leaves the beds as they were and the card in the hand.
TEST_F(FlowerGardenTest, TheToolbarsPutDownFollowsTheSelectsRule)
{
    struct Case {
        std::int32_t bed;
        const char* after;  // the bed after the put-down
        std::int32_t held;
    };
    const Case cases[] = {
        {1, "9:2* 8:1*", 0},  // one rank above, another suit
        {2, "8:1*", 0},       // an empty bed
        {0, "K:0* 8:1*", 0},  // back on its own bed
        {3, "T:0*", 1},       // two ranks above
        {4, "7:3*", 1},       // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bed);
        lay({"K:0* 8:1*", "9:2*", "", "T:0*", "7:3*"}, "2:0*");
        play("s");
        cursorOn(0, c.bed, lastCardIndex(tablePile(c.bed)));
        dropHeldFromToolbar(0, 0);
        settle();
        EXPECT_EQ(pileText(c.bed), c.after);
        EXPECT_EQ(::statics().cGame_s_heldCount, c.held);
        if (c.held == 0) continue;
        EXPECT_EQ(pileText(0), "K:0*");
        cursorOn(0, 0, 0);
        play("s");  // the refused card goes back to its own bed
    }
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(FlowerGardenTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    lay({"K:0* Q:1* J:2*", "9:1*", "T:2*"}, "2:0*");
    const std::string before = table();
    cursorOn(0, 1, 0);
    play("s r s");
    EXPECT_EQ(pileText(2), "T:2* 9:1*");
    cursorOn(0, 0, 2);
    play("s d u s");
    EXPECT_EQ(pileText(0), "K:0* Q:1* J:2*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    key(kUndo);
    EXPECT_EQ(table(), before);
}

}  // namespace
