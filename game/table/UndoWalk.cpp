/*
 * Takes back the player's last move by replaying log records in reverse. One pass collects and
 * checks the records that belong to the move, and a second reverts them newest first, each revert
 * writing straight into the static game fields and pile arrays. Counters are put back before a
 * record's revert and the cleared-card count after it, because some reverts adjust that count
 * themselves. With several records the oldest is applied last, so its counters are the ones that
 * remain.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <vector>

// The undo walk: from the newest record back to the one that began the player's last move.
// Every record of the walk is read and checked before the first is reverted, so a damaged or
// stale record changes nothing; each revert works from its record as read, so the calls it
// makes (which may record, when recording is not suspended) cannot disturb what it reads.

namespace {

using undo::Record;

// True for a record that begins a player's move. A move logged as pick up, drop, turn up is met as
// turn up, drop, pick up, and the walk ends at the pick up.
bool stopsWalk(const Record& rec)
{
    switch (rec.kind) {
    case undo::kDrop:
    case undo::kTurnUp:
    case undo::kReserveRefill: return false;
    // In FreeCell a card sent to a foundation does not end the walk, so a run of them is undone
    // together with the record that began it.
    case undo::kToFoundation: return statics().cGame_s_variant != STATE_FREECELL;
    case undo::kReserveMove: return rec.chainStart == 1;
    case undo::kSnapshot:
    case undo::kConsolidate:
    case undo::kDealRow:
    case undo::kDealPairs:
    // A snapshot taken with cards in the hand lies inside a move, so the walk goes on to older
    // records.
    case undo::kSnapshotCleared: return rec.held == 0;
    default: return true;
    }
}

// The records of the walk, newest first, or none when a record is bad or no record begins
// a move among those written since the log was emptied.
bool collectRecords(std::vector<Record>& records)
{
    const StaticFields& f = statics();
    const IntArray* ring = f.cGame_s_undoRing;
    // Bounds the walk to one lap of the ring, so it cannot meet the same entry twice.
    const std::int32_t limit = std::min(f.cGame_s_undoCount + 1, undo::kRingSize);
    std::int32_t slot = f.cGame_s_undoRingIndex;
    for (std::int32_t k = 0; k < limit && ring != nullptr; ++k) {
        // The ring index is one past the newest entry, so the step back comes before the read;
        // from slot 0 it wraps to 99.
        slot = slot == 0 ? undo::kRingSize - 1 : slot - 1;
        const std::int32_t offset = ring->data()[slot];
        // A negative ring entry holds no record. Reaching one before a move's beginning refuses
        // the whole undo.
        if (offset < 0) return false;
        Record rec;
        const std::string fault = undo::readRecord(f.cGame_s_undoLog, offset, rec);
        if (!fault.empty()) {
            logLine("Undo refused, the log is emptied: %s", fault.c_str());
            return false;
        }
        records.push_back(rec);
        if (stopsWalk(rec)) return true;
    }
    // The entries ran out without a beginning; reverting only part of a move would leave the table
    // between two states.
    return false;
}

// Leaves out clearedCards, which restoreClearedCards handles once the revert has run.
void restoreCounters(const undo::Counters& c)
{
    StaticFields& f = statics();
    f.cGame_s_countedMoves = c.countedMoves;
    f.cGame_s_sequenceStreak = c.sequenceStreak;
    f.cGame_s_lastMoveType = c.lastMoveType;
    f.cGame_s_lastMoveZone = c.lastMoveZone;
    f.cGame_s_stockPasses = c.stockPasses;
    f.cGame_s_freeCellsUsedMask = c.freeCellsUsedMask;
    f.cGame_s_lastMoveValue = c.lastMoveValue;
    f.cGame_s_prevMoveType = c.prevMoveType;
    f.cGame_s_prevMoveZone = c.prevMoveZone;
    f.cGame_s_prevMoveValue = c.prevMoveValue;
    f.cGame_s_lastMoveExtra = c.lastMoveExtra;
    f.cGame_s_challengeFactB = c.factB;
    f.cGame_s_challengeFactC = c.factC;
    f.cGame_s_challengeFactA = c.factA;
    f.cGame_s_challengeFactD = c.factD;
    f.cGame_s_targetReached = c.targetReached;
}

void placeHand(const Record& rec)
{
    TesselPlayer* hand = statics().cGame_s_handPlayer;
    if (hand == nullptr) return;
    hand->m_x = rec.handX;
    hand->m_y = rec.handY;
}

void setCursor(std::int32_t pile, std::int32_t card)
{
    statics().cGame_s_cursorPile = pile;
    statics().cGame_s_cursorCard = card;
}

// The last present card of a foundation, taken off it (0 when it holds none).
std::int32_t takeFoundationTop(std::int32_t foundation)
{
    ByteArray* pile = foundationPile(foundation);
    const std::int32_t top = lastCardIndex(pile);
    const std::int32_t c = slotOf(pile, top);
    putSlot(pile, top, 0);
    // An empty foundation gives no card back, so the count drops only when one was taken.
    if (top >= 0) statics().cGame_s_clearedCards -= 1;
    return c;
}

void pushWaste(std::int32_t c)
{
    StaticFields& f = statics();
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, c);
    f.cGame_s_wasteCount += 1;
}

// The reserve's first empty slot takes the card; the cursor goes to its last card.
void toReserve(std::int32_t c)
{
    StaticFields& f = statics();
    ByteArray* reserve = f.cGame_s_freeCells;
    putSlot(reserve, lastCardIndex(reserve) + 1, c);
    f.cGame_s_cellSlot = CardTable::countFaceUp(reserve) - 1;
}

void revertPickUp(const Record& rec)
{
    StaticFields& f = statics();
    // Zone 5 is left wholly to the bouquet's own undo; neither the hand nor the play phase is
    // touched here.
    if (rec.zone == 5) {
        CardTable::undoBouquetPickUpFlowerGarden();
        f.cGame_s_undoReplaying = true;
        return;
    }
    // Only grid capture writes the zone of the stock, whose cursor names a cell that kept
    // its card: nothing on the table is undone.
    if (rec.zone != 2) {
        if (rec.zone == 0) setCursor(rec.pile, rec.card);
        f.cGame_s_cellSlot = rec.cellSlot;
        placeHand(rec);
        // restoreClearedCards tests this phase after the revert and then leaves the cleared count
        // alone.
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        f.cGame_s_zone = rec.zone;
    }
    f.cGame_s_handAction = 4;
    f.cGame_s_undoReplaying = true;
}

void revertDrop(const Record& rec)
{
    StaticFields& f = statics();
    // Puts the cursor back on the last card that was dropped. Dropping 2 cards on a face-up card
    // at index 4 fills 5 and 6, so the cursor goes to 4 + 2 = 6. A recorded bit of 0 means the
    // cursor's slot held no face-up card, and the result is one less. Outside the tableau the byte
    // is not 0, so nothing is subtracted.
    setCursor(rec.pile, rec.card + rec.held - (rec.faceUp == 0 ? 1 : 0));
    placeHand(rec);
    f.cGame_s_zone = rec.zone;
    if (rec.zone == 1) {
        f.cGame_s_zoneSlot = rec.zoneSlot;
        f.cGame_s_clearedCards -= 1;
    }
    // pickUpCard takes no arguments, so cursor, zone and zone slot have to be in place before the
    // loop. It runs once for each card that was held at the drop.
    for (std::int32_t k = 0; k < rec.held; ++k) CardTable::pickUpCard();
    f.cGame_s_clearedCards = std::max(f.cGame_s_clearedCards, 0);
    if (rec.zone == 4) f.cGame_s_cellSlot -= 1;
    CardTable::setHandAction(3);
}

void revertTurnUp(const Record& rec)
{
    ByteArray* pile = tablePile(rec.pile);
    // Clears only the face-up bit; the rest of the card byte stays as it is.
    putSlot(pile, rec.card, slotOf(pile, rec.card) & ~card::kFaceUp);
}

// The drawn card leaves the waste (its stock slot kept it).
void revertStockToWaste(const Record& rec)
{
    StaticFields& f = statics();
    f.cGame_s_zone = rec.zone;
    placeHand(rec);
    const std::int32_t state = f.cGame_s_variant;
    // Only these variants take the base card back from this record; elsewhere it is left
    // unchanged.
    if (state == STATE_GOLF || state == STATE_SUIT_PAIRS || state == STATE_BLACK_HOLE) {
        f.cGame_s_baseCard = rec.baseCard;
    }
    // Raising the count is enough to return the card to the stock: with 52 cards, going from 23
    // back to 24 makes deck slot 28 the next card again.
    f.cGame_s_stockCount += 1;
    // With an empty waste there is no card to remove, and the count must not go below 0.
    if (f.cGame_s_wasteCount > 0) {
        f.cGame_s_wasteCount -= 1;
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
    }
}

void revertToFoundation(const Record& rec)
{
    StaticFields& f = statics();
    setCursor(rec.pile, rec.card);
    placeHand(rec);
    f.cGame_s_zone = rec.zone;
    const std::int32_t c = takeFoundationTop(rec.foundation);
    // The zone names where the card came from: a table pile, the waste, a reserve cell or the
    // bouquet. The record has no cell slot, so zone 4 relies on the current cellSlot.
    if (rec.zone == 0) putSlot(tablePile(rec.pile), rec.card, c);
    if (rec.zone == 3) pushWaste(c);
    if (rec.zone == 4) putSlot(f.cGame_s_freeCells, f.cGame_s_cellSlot, c);
    if (rec.zone == 5) CardTable::undoBouquetSendFlowerGarden(c);
}

void revertReserveMove(const Record& rec)
{
    StaticFields& f = statics();
    placeHand(rec);
    if (rec.zone != 0 && rec.zone != 3 && rec.zone != 4) return;
    // Without foundations the moved card lies on top of the waste, so it is taken from there and
    // the recorded suit is not used.
    if (rec.zone == 0 && foundationCount() == 0) {
        // Lowered first, since the top card sits at count - 1; the clamp keeps an empty waste at
        // index 0.
        f.cGame_s_wasteCount = std::max(f.cGame_s_wasteCount - 1, 0);
        const std::int32_t c = slotOf(f.cGame_s_waste, f.cGame_s_wasteCount);
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
        putSlot(tablePile(rec.pile), rec.card, c);
        return;
    }
    // The recorded suit serves as the foundation index.
    const std::int32_t c = takeFoundationTop(rec.suit);
    if (rec.zone == 0) putSlot(tablePile(rec.pile), rec.card, c);
    if (rec.zone == 3) pushWaste(c);
    if (rec.zone == 4) toReserve(c);
}

void revertReserveRefill(const Record& rec)
{
    ByteArray* pile = tablePile(rec.pile);
    // The card is read before slot 0 is cleared; the other order would lose it.
    toReserve(slotOf(pile, 0));
    putSlot(pile, 0, 0);
}

void revertToBase(const Record& rec)
{
    StaticFields& f = statics();
    setCursor(rec.pile, rec.card);
    // The card that was played is the present base card, which is why the record does not store
    // it. It must go back to its slot before the older base card overwrites it.
    putSlot(tablePile(rec.pile), rec.card, f.cGame_s_baseCard);
    f.cGame_s_baseCard = rec.baseCard;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void revertRemovePair(const Record& rec)
{
    StaticFields& f = statics();
    setCursor(rec.pile, rec.card);
    // Both cards come from the record, because the pair's removal leaves no other copy to rely on.
    putSlot(tablePile(rec.pile), rec.card, rec.cardA);
    f.cGame_s_firstPickPile = rec.pickPile;
    f.cGame_s_firstPickCard = rec.pickCard;
    putSlot(tablePile(rec.pickPile), rec.pickCard, rec.cardB);
    f.cGame_s_zone = 0;
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_baseCard = rec.baseCard;
}

void revertStockToGrid(const Record& rec)
{
    StaticFields& f = statics();
    setCursor(rec.pile, rec.card);
    putSlot(f.cGame_s_heldCards, 0, rec.cardA);
    placeHand(rec);
    // Empties the slot that was the first free one when the record was written.
    putSlot(tablePile(rec.pile), rec.gridSlot, 0);
    f.cGame_s_stockCount += 1;
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_zone = 2;
}

// The pass count came back with the record's counters.
void revertRecycle()
{
    StaticFields& f = statics();
    CardTable::stockToWasteAll();
    f.cGame_s_zone = 2;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void restoreTableBytes(const Record& rec)
{
    const StaticFields& f = statics();
    // The pile bytes are not copied into Record; they are still read from the log here, so the log
    // has to stay intact until this runs.
    std::int32_t pos = rec.tableOffset;
    auto copy = [&pos, &f](ByteArray* pile) {
        for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
            putSlot(pile, j, slotOf(f.cGame_s_undoLog, pos++));
        }
    };
    for (std::int32_t i = 0; i < tablePileCount(); ++i) copy(tablePile(i));
    if (undo::snapshotsWaste()) copy(f.cGame_s_waste);
    if (!undo::snapshotsCells()) return;
    copy(f.cGame_s_freeCells);
    for (std::int32_t i = 0; i < foundationCount(); ++i) copy(foundationPile(i));
}

void revertSnapshot(const Record& rec)
{
    StaticFields& f = statics();
    // This kind carries its own cleared count, so restoreClearedCards skips it.
    if (rec.kind == undo::kSnapshotCleared) f.cGame_s_clearedCards = rec.cleared;
    f.cGame_s_zone = rec.zone;
    f.cGame_s_firstPickPile = rec.pickPile;
    f.cGame_s_firstPickCard = rec.pickCard;
    f.cGame_s_stockCount = rec.stockCount;
    f.cGame_s_wasteCount = rec.waste;
    setCursor(rec.pile, rec.card);
    f.cGame_s_playPhase = PLAY_RETARGET;
    restoreTableBytes(rec);
}

void revert(const Record& rec)
{
    switch (rec.kind) {
    case undo::kPickUp: revertPickUp(rec); break;
    case undo::kDrop: revertDrop(rec); break;
    case undo::kTurnUp: revertTurnUp(rec); break;
    case undo::kStockToWaste: revertStockToWaste(rec); break;
    case undo::kToFoundation: revertToFoundation(rec); break;
    case undo::kReserveMove: revertReserveMove(rec); break;
    case undo::kReserveRefill: revertReserveRefill(rec); break;
    case undo::kToBase: revertToBase(rec); break;
    case undo::kRemovePair: revertRemovePair(rec); break;
    case undo::kStockToGrid: revertStockToGrid(rec); break;
    case undo::kRecycle: revertRecycle(); break;
    default: revertSnapshot(rec); break;
    }
}

// The cleared-card count of the record, except where the revert itself counts it.
void restoreClearedCards(const Record& rec)
{
    StaticFields& f = statics();
    const std::int32_t k = rec.kind;
    // Tested after the revert because that may have just set the play phase.
    if (k == undo::kTurnUp || k == undo::kStockToWaste || k == undo::kToFoundation ||
        k == undo::kReserveMove || k == undo::kSnapshotCleared ||
        f.cGame_s_playPhase == PLAY_HAND_DONE) {
        return;
    }
    f.cGame_s_clearedCards = rec.counters.clearedCards;
}

}  // namespace

// Returns 1 with the table untouched when the walk is refused, 0 when the move was undone.
std::int32_t CardTable::undo()
{
    std::vector<Record> records;
    if (!collectRecords(records)) return 1;
    for (const Record& rec : records) {
        // Comes before the revert, so that whatever the revert changes builds on the recorded
        // values and is not overwritten by them.
        restoreCounters(rec.counters);
        revert(rec);
        restoreClearedCards(rec);
    }
    statics().cGame_s_undoWritePos = 0;
    return 0;
}
