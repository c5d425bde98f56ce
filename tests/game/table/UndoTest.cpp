/*
 * Lays piles by hand, makes moves through the game's own calls or writes records directly, and
 * checks what undo brings back, mostly by comparing dump() texts from before and after. Records
 * lie one after another in a byte log, and a ring holds their offsets, with -1 for an empty entry.
 * cGame_s_undoCount is one less than the number of records, so -1 means an empty log and 1 means
 * two records. One undo command takes back all the records of a move together.
 */
#include "game/table/UndoRecord.h"
#include "tests/game/table/MovesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UndoTest : public MovesTest {
protected:
    // The star marks a face-up card. The layout offers a run of three over a face-down card in
    // column 1, an empty column 2, a lone Ten in column 3, and single face-down cards in columns 4
    // and 6.
    void SetUp() override
    {
        MovesTest::SetUp();
        setPiles({"K:2 Q:1 J:2*", "5:0 9:3* 8:1* 7:2*", "", "T:0*", "2:1", "3:1*", "4:3"}, 18);
    }

    // The player's undo, then the hand's flight back as the run step ends it.
    static void undoAndLand()
    {
        cGame::undoCommand();
        finishHand();
    }

    // The animation number stays until something changes it, so a test that may already have seen
    // a refusal calls setAnimLooping(0) first; otherwise the old 2 would pass for a new refusal.
    static bool refused() { return ::statics().cGame_s_cursorPlayer->m_anim == 2; }
};

TEST_F(UndoTest, AMoveOfThreeCardsWithATurnUpComesBackInOneStep)
{
    StaticFields& f = statics();
    f.cGame_s_clearedCards = 5;
    const std::string before = dump();
    pickRun(1, 3);
    cursorOn(0, 0, 2);
    cGame::dropAllHeld(false);
    // Taking three cards leaves the face-down 5:0 as the top of column 1. Turning it up belongs to
    // the same move, so the single undo below must also turn it down again.
    EXPECT_TRUE(cGame::turnUpColumnTops());
    EXPECT_EQ(pileText(0), "K:2 Q:1 J:2* 9:3* 8:1* 7:2*");
    EXPECT_EQ(pileText(1), "5:0*");
    EXPECT_EQ(cGame::checkTable(nullptr), "");

    undoAndLand();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(f.cGame_s_cursorPile, 1);
    EXPECT_EQ(f.cGame_s_soundPlayId, 20);

    // Undo once: the second is refused and changes nothing.
    f.cGame_s_cursorPlayer->setAnimLooping(0);
    undoAndLand();
    EXPECT_TRUE(refused());
    EXPECT_EQ(dump(), before);
}

TEST_F(UndoTest, UndoRightAfterTheDealOrWithCardsHeldIsRefused)
{
    const std::string before = dump();
    cGame::undoCommand();
    EXPECT_TRUE(refused());
    EXPECT_EQ(dump(), before);

    // The pick-up alone is not a finished move: undo is refused while the card is held, and the
    // held count of 1 shows that the hand kept it.
    pickRun(3, 1);
    statics().cGame_s_cursorPlayer->setAnimLooping(0);
    cGame::undoCommand();
    EXPECT_TRUE(refused());
    EXPECT_EQ(statics().cGame_s_heldCount, 1);
}

TEST_F(UndoTest, CardsPutBackWhereTheyCameFromLeaveNoRecord)
{
    StaticFields& f = statics();
    pickRun(3, 1);
    cursorOn(0, 2);
    cGame::dropAllHeld(false);  // the Ten to the empty column
    const std::string afterFirst = dump();
    // The cursor does not move between pick-up and drop, so the two cards land on column 1 again.
    // The pick-up's record is withdrawn and no drop is added, which leaves the count at 1; the
    // next undo therefore reaches the Ten's move.
    pickRun(1, 2);
    cGame::dropAllHeld(false);  // and back
    EXPECT_EQ(dump(), afterFirst);
    EXPECT_EQ(f.cGame_s_undoCount, 1) << "the pick-up and drop of the first move";
    undoAndLand();
    EXPECT_EQ(pileText(3), "T:0*");
    EXPECT_EQ(pileText(2), "");
}

TEST_F(UndoTest, AWithdrawalTakesBackOnlyTheRecordsSinceTheLogWasEmptied)
{
    StaticFields& f = statics();
    pickRun(1, 2);
    f.cGame_s_undoSkipOne = true;  // as a restored game with cards held asks
    cGame::pickUpCard();
    EXPECT_EQ(f.cGame_s_undoCount, -1);
    // The count is already -1 here, so putting the cards back finds no pick-up record to withdraw.
    // It must stop at the empty log, with write position 0 and count -1, and not step below
    // either.
    cGame::dropAllHeld(false);
    EXPECT_EQ(f.cGame_s_undoWritePos, 0);
    EXPECT_EQ(f.cGame_s_undoCount, -1);
    EXPECT_EQ(pileText(1), "5:0 9:3* 8:1* 7:2*");
}

TEST_F(UndoTest, ADropOnAFoundationComesBackWithItsCounters)
{
    StaticFields& f = statics();
    setPiles({"2:1 A:0*"}, 18);
    f.cGame_s_clearedCards = 3;
    f.cGame_s_stockPasses = 2;
    const std::string before = dump();
    pickRun(0, 1);
    cursorOn(1, 0);
    f.cGame_s_zoneSlot = 0;
    cGame::dropAllHeld(false);
    EXPECT_EQ(foundationText(0), "A:0*");
    EXPECT_EQ(f.cGame_s_clearedCards, 4);
    // Changed after the drop on purpose: the dump can match again only if undo takes the 2 from
    // the record.
    f.cGame_s_stockPasses = 7;
    undoAndLand();
    EXPECT_EQ(dump(), before);
}

TEST_F(UndoTest, ADrawAndARecycleOfTwentyFourCardsComeBack)
{
    StaticFields& f = statics();
    f.cGame_s_deck = notation::pileOf(
        "2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 T:0 J:0 Q:0 K:0 A:0 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 T:1 "
        "J:1 Q:1 K:1 A:1 2:2 3:2 4:2 5:2 6:2 7:2 8:2 9:2 T:2 J:2 Q:2 K:2 A:2 2:3 3:3 4:3 5:3 6:3 "
        "7:3 8:3 9:3 T:3 J:3 Q:3 K:3 A:3");
    f.cGame_s_stockCount = 24;
    // Every card of the stock drawn: the waste holds them face up, the slots keep them.
    for (std::int32_t i = 0; i < 24; ++i) {
        cursorOn(2, 0);
        // The stock is the last cGame_s_stockCount slots of the deck. With 24 left the next card
        // is in slot 28, the 4:2; with 1 left it is in slot 51, the A:3.
        f.cGame_s_movingCard = slotOf(f.cGame_s_deck, 52 - f.cGame_s_stockCount);
        f.cGame_s_handAction = -1;
        // This call records the draw, so it has to come while the waste and stock counts are still
        // the old ones. The lines after it make the change that undo must take back.
        cGame::setHandAction(1);
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount++, f.cGame_s_movingCard | card::kFaceUp);
        f.cGame_s_stockCount -= 1;
    }
    const std::string drawn = dump();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_challengeScript = newShortArray(1);
    cGame::recycleWasteToStock();
    EXPECT_EQ(f.cGame_s_stockCount, 24);
    EXPECT_EQ(f.cGame_s_wasteCount, 0);
    EXPECT_EQ(f.cGame_s_stockPasses, 1);
    EXPECT_EQ(notation::wordOf(slotOf(f.cGame_s_deck, 52 - 24)), "4:2*") << "drawn first";
    undoAndLand();
    EXPECT_EQ(dump(), drawn) << "the pass count comes back once";

    // The last draw alone.
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    // Steps the table back to one card before the end: 23 in the waste and one in the stock, at
    // slot 52 - 1 = 51.
    f.cGame_s_wasteCount = 23;
    putSlot(f.cGame_s_waste, 23, 0);
    f.cGame_s_stockCount = 1;
    const std::string oneLeft = dump();
    f.cGame_s_movingCard = slotOf(f.cGame_s_deck, 51);
    f.cGame_s_handAction = -1;
    cGame::setHandAction(1);
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount++, f.cGame_s_movingCard | card::kFaceUp);
    f.cGame_s_stockCount = 0;
    undoAndLand();
    EXPECT_EQ(dump(), oneLeft);
}

TEST_F(UndoTest, ARowDealIsASnapshot)
{
    StaticFields& f = statics();
    f.cGame_s_variant = f.cGame_s_state = STATE_SPIDER;
    setPiles({"2:0 3:0*", "4:0*", "5:0*"}, 104);
    f.cGame_s_stockCount = 3;
    const std::string before = dump();
    cGame::dealRowToColumns();
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_HAND_DONE);
    for (std::int32_t i = 0; i < 3; ++i) {
        // The snapshot was taken by dealRowToColumns, before any card landed. Three equal kings go
        // into the first free slots, so the dumps match only if the piles come back as they were.
        putSlot(tablePile(i), cGame::countLeading(tablePile(i)), notation::cardOf("K:2*"));
    }
    f.cGame_s_stockCount = 0;
    undoAndLand();
    EXPECT_EQ(dump(), before);
}

TEST_F(UndoTest, ARecordPast4400StartsTheLogAgainAndDropsTheRecordsItCovers)
{
    StaticFields& f = statics();
    // Fills the log from offset 0, so that the record which starts again there has an older one to
    // cover.
    for (std::int32_t k = 0; k < 200; ++k) cGame::recordUndo(undo::kTurnUp, false);
    ASSERT_GT(f.cGame_s_undoWritePos, 0);
    f.cGame_s_undoWritePos = 4401;
    const std::int32_t slot = f.cGame_s_undoRingIndex;
    cGame::recordUndo(undo::kTurnUp, false);
    EXPECT_EQ(f.cGame_s_undoRing->data()[slot], 0);
    EXPECT_EQ(f.cGame_s_undoWritePos, undo::recordSize(undo::kTurnUp));
    std::int32_t atZero = 0;
    // Each comparison adds 0 or 1, giving the number of ring entries that point into the first 31
    // bytes. A second one would be an old entry whose record has been overwritten.
    for (std::int32_t entry : f.cGame_s_undoRing->elements()) atZero += entry >= 0 && entry < 31;
    EXPECT_EQ(atZero, 1) << "the older record at offset 0 lost its ring entry";
}

TEST_F(UndoTest, ARecordThatCannotFitIsNotWrittenAndEmptiesTheLog)
{
    StaticFields& f = statics();
    f.cGame_s_variant = f.cGame_s_state = STATE_SPIDER;
    std::vector<std::string> piles(12, "2:0*");
    setPiles(piles, 104);  // a snapshot of 1277 bytes
    cGame::recordUndo(undo::kTurnUp, false);
    // At 4400 the log does not yet start again, as it does at 4401, so the snapshot would have to
    // reach from 4400 to 5677.
    f.cGame_s_undoWritePos = 4400;
    testing::internal::CaptureStdout();
    cGame::recordUndo(undo::kDealRow, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("does not fit"), std::string::npos) << log;
    EXPECT_EQ(f.cGame_s_undoCount, -1);
    EXPECT_EQ(f.cGame_s_undoWritePos, 0);
    for (std::int32_t entry : f.cGame_s_undoRing->elements()) EXPECT_EQ(entry, -1);
}

TEST_F(UndoTest, ADamagedRecordChangesNothingAndEmptiesTheLog)
{
    struct Case {
        std::int32_t offset;  // into the newest record
        std::int32_t value;
        const char* fault;
    };
    // Offsets count from the record's first byte: 0 holds the kind, 29 the zone, 30 the pile, 31
    // the card and 32 the held count. Kind 2 is the drop's record.
    const Case cases[] = {
        {0, 99, "kind 99 unknown"},  {29, 9, "kind 2: zone 9"},         {30, 40, "kind 2: pile 40"},
        {31, 60, "kind 2: card 60"}, {32, 30, "kind 2: held count 30"},
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        cGame::initUndoLog();
        setPiles({"K:2 Q:1 J:2*", "5:0 9:3* 8:1* 7:2*"}, 18);
        pickRun(1, 1);
        cursorOn(0, 0, 2);
        // The write position before the drop is where the drop's record will begin; read
        // afterwards, it would already point past it.
        const std::int32_t newest = f.cGame_s_undoWritePos;
        cGame::dropAllHeld(false);
        const std::string dropped = dump();
        putSlot(f.cGame_s_undoLog, newest + c.offset, c.value);
        f.cGame_s_cursorPlayer->setAnimLooping(0);
        testing::internal::CaptureStdout();
        cGame::undoCommand();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.fault), std::string::npos) << log;
        // The fault must be found before any card moves, so a bad record leaves the table as the
        // drop made it.
        EXPECT_EQ(dump(), dropped);
        EXPECT_TRUE(refused());
        EXPECT_EQ(f.cGame_s_undoCount, -1);
    }
}

TEST_F(UndoTest, AChainWithoutItsFirstRecordChangesNothing)
{
    StaticFields& f = statics();
    pickRun(1, 1);
    // The drop's record is intact, but the move it ends has lost its beginning. Undo has to find
    // that out before it applies the drop's half.
    f.cGame_s_undoRing->data()[0] = -1;  // the pick-up's entry is gone
    cursorOn(0, 0, 2);
    cGame::dropAllHeld(false);
    const std::string dropped = dump();
    undoAndLand();
    EXPECT_EQ(dump(), dropped);
    EXPECT_TRUE(refused());
}

TEST_F(UndoTest, ALoneTurnUpCannotBeUndone)
{
    StaticFields& f = statics();
    // A move undone first, so the ring index stands away from slot 0.
    pickRun(3, 1);
    cursorOn(0, 2);
    cGame::dropAllHeld(false);
    undoAndLand();
    ASSERT_NE(f.cGame_s_undoRingIndex, 0);
    // Columns 4 and 6 end in face-down cards, so there is something to turn up with no move before
    // it. The record stands alone, with no pick-up to lead back to.
    EXPECT_TRUE(cGame::turnUpColumnTops());
    const std::string turned = dump();
    f.cGame_s_cursorPlayer->setAnimLooping(0);
    cGame::undoCommand();
    EXPECT_TRUE(refused());
    EXPECT_EQ(dump(), turned);
}

TEST_F(UndoTest, FreeCellRecordsOnlyItsSnapshots)
{
    StaticFields& f = statics();
    f.cGame_s_variant = f.cGame_s_state = STATE_FREECELL;
    f.cGame_s_freeCells = notation::pileOf("- - - -");
    // Neither of these adds a record in FreeCell, so the count stays at -1; the snapshot further
    // down is the first and brings it to 0.
    cGame::recordUndo(undo::kPickUp, true);
    cGame::recordUndo(undo::kTurnUp, false);
    EXPECT_EQ(f.cGame_s_undoCount, -1);
    cGame::recordUndo(undo::kSnapshotCleared, false);
    EXPECT_EQ(f.cGame_s_undoCount, 0);
}

}  // namespace
