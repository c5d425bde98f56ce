/*
 * Serialises the state a card move is about to change into bytes of the undo log, and tells
 * beforehand how many bytes that takes. Everything written comes from the shared static game
 * fields, so a record has to be made before the move alters them. Sizing and writing are two
 * separate switches over the record kind, and they must agree byte for byte. Snapshot kinds also
 * dump raw pile bytes, whose extent depends on the current table and variant.
 */
#include "game/table/UndoRecord.h"

#include "engine/TesselPlayer.h"
#include "game/core/States.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace undo {
namespace {

// The fixed bytes writeSnapshot puts ahead of the pile bytes: eight single bytes and two words, 8
// + 4 = 12.
constexpr std::int32_t kSnapshotFields = 12;

// Appends at pos, which moves on with each byte, so the order of the calls is the record's layout.
struct Writer {
    ByteArray* log;
    std::int32_t pos;

    void byte(std::int32_t v) { putSlot(log, pos++, v & 0xFF); }
    // High byte first. The mask in byte() drops anything above 16 bits: 300 becomes 1, 44, and -1
    // becomes 255, 255, which a signed read turns back into -1.
    void word(std::int32_t v)
    {
        byte(v >> 8);
        byte(v);
    }
    void flag(bool v) { byte(v ? 1 : 0); }
};

}  // namespace

bool snapshotsCells() { return statics().cGame_s_variant == STATE_FREECELL; }
bool snapshotsWaste() { return statics().cGame_s_variant == STATE_PYRAMID; }

// Sums array lengths, not the cards present, so empty slots count too. The piles chosen here must
// be the ones writeTableBytes copies.
std::int32_t tableBytes()
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) n += lengthOf(tablePile(i));
    if (snapshotsWaste()) n += lengthOf(statics().cGame_s_waste);
    if (!snapshotsCells()) return n;
    n += lengthOf(statics().cGame_s_freeCells);
    for (std::int32_t i = 0; i < foundationCount(); ++i) n += lengthOf(foundationPile(i));
    return n;
}

namespace {

// Must match what writeFields emits for the same kind. An unknown kind gives -1 because 0 is a
// real size, that of a recycle.
std::int32_t fieldsSize(std::int32_t kind)
{
    switch (kind) {
    case kPickUp: return 11;
    case kDrop: return 13;
    case kTurnUp: return 2;
    case kStockToWaste: return 8;
    case kToFoundation: return 10;
    case kReserveMove: return 9;
    case kReserveRefill: return 1;
    case kToBase: return 3;
    case kRemovePair: return 11;
    case kStockToGrid: return 8;
    case kRecycle: return 0;
    case kSnapshot:
    case kConsolidate:
    case kDealRow:
    case kDealPairs: return kSnapshotFields + tableBytes();
    case kSnapshotCleared: return 1 + kSnapshotFields + tableBytes();
    default: return -1;
    }
}

std::int32_t handX()
{
    const TesselPlayer* hand = statics().cGame_s_handPlayer;
    return hand != nullptr ? hand->m_x : 0;
}

std::int32_t handY()
{
    const TesselPlayer* hand = statics().cGame_s_handPlayer;
    return hand != nullptr ? hand->m_y : 0;
}

std::int32_t cursorSlot()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

// Eleven words, five flags and one byte make 22 + 5 + 1 = 28, which is kCountersSize. A counter
// added here shifts every field after it, so the constant and the reader have to change with it.
void writeCounters(Writer& w)
{
    const StaticFields& f = statics();
    for (std::int32_t v :
         {f.cGame_s_countedMoves, f.cGame_s_sequenceStreak, f.cGame_s_lastMoveType,
          f.cGame_s_lastMoveZone, f.cGame_s_stockPasses, f.cGame_s_freeCellsUsedMask,
          f.cGame_s_lastMoveValue, f.cGame_s_prevMoveType, f.cGame_s_prevMoveZone,
          f.cGame_s_prevMoveValue, f.cGame_s_lastMoveExtra}) {
        w.word(v);
    }
    for (bool v : {f.cGame_s_challengeFactB, f.cGame_s_challengeFactC, f.cGame_s_challengeFactA,
                   f.cGame_s_challengeFactD, f.cGame_s_targetReached}) {
        w.flag(v);
    }
    w.byte(f.cGame_s_clearedCards);
}

// Nine bytes with the two counts, seven without.
void writeMoveFields(Writer& w, bool counts)
{
    const StaticFields& f = statics();
    w.byte(f.cGame_s_zone);
    w.byte(f.cGame_s_cursorPile);
    w.byte(f.cGame_s_cursorCard);
    if (counts) {
        w.byte(f.cGame_s_heldCount);
        w.byte(f.cGame_s_wasteCount);
    }
    w.word(handX());
    w.word(handY());
}

// No pile lengths or separators are written, so restoreTableBytes can only find its way by
// visiting the same piles in the same order.
void writeTableBytes(Writer& w)
{
    const StaticFields& f = statics();
    auto copy = [&w](const ByteArray* pile) {
        for (std::int32_t j = 0; j < lengthOf(pile); ++j) w.byte(slotOf(pile, j));
    };
    for (std::int32_t i = 0; i < tablePileCount(); ++i) copy(tablePile(i));
    if (snapshotsWaste()) copy(f.cGame_s_waste);
    if (!snapshotsCells()) return;
    copy(f.cGame_s_freeCells);
    for (std::int32_t i = 0; i < foundationCount(); ++i) copy(foundationPile(i));
}

void writeSnapshot(Writer& w)
{
    const StaticFields& f = statics();
    w.byte(f.cGame_s_heldCount);
    w.byte(f.cGame_s_zone);
    w.word(handX());
    w.word(handY());
    w.byte(f.cGame_s_firstPickPile);
    w.byte(f.cGame_s_firstPickCard);
    w.byte(f.cGame_s_stockCount);
    w.byte(f.cGame_s_wasteCount);
    w.byte(f.cGame_s_cursorPile);
    w.byte(f.cGame_s_cursorCard);
    writeTableBytes(w);
}

// The suit of the card a reserve move takes, by zone; none outside its three zones.
std::int32_t reserveMoveSuit()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case 0: return card::suit(cursorSlot());
    case 3: return card::suit(slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1));
    case 4: return card::suit(slotOf(f.cGame_s_freeCells, lastCardIndex(f.cGame_s_freeCells)));
    default: return card::kNone;
    }
}

void writeFields(Writer& w, std::int32_t kind)
{
    StaticFields& f = statics();
    const ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    switch (kind) {
    case kPickUp:
    case kDrop:
        writeMoveFields(w, true);
        w.word(f.cGame_s_cellSlot);
        // A pick up ends here at 11 bytes; a drop goes on with two more.
        if (kind == kPickUp) break;
        w.byte(f.cGame_s_zone != 0 ? card::kNone : card::faceUp(cursorSlot()) ? 1 : 0);
        w.byte(f.cGame_s_zoneSlot);
        break;
    case kTurnUp:
        w.byte(f.cGame_s_turnedPile);
        w.byte(f.cGame_s_turnedCard);
        break;
    case kStockToWaste:
        // The next stock card sits at deckSize - stockCount: with 52 cards and 24 left, slot 28.
        // An empty stock would point one past the deck, so 0 is written instead.
        w.byte(f.cGame_s_stockCount > 0
                   ? slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount)
                   : 0);
        w.byte(f.cGame_s_zone);
        w.word(handX());
        w.word(handY());
        w.word(f.cGame_s_baseCard);
        break;
    case kToFoundation:
        writeMoveFields(w, true);
        w.byte(f.cGame_s_foundationSuit);
        break;
    case kReserveMove:
        writeMoveFields(w, false);
        // By the time of the undo the card has left its source, so revertReserveMove uses this
        // suit as the index of the foundation to take it back from.
        w.byte(reserveMoveSuit());
        w.flag(f.cGame_s_undoChainStart);
        // Writing uses the mark up: the next reserve move records 0 unless the flag is set again,
        // and the walk passes through it to the one that recorded 1. This makes writeRecord more
        // than a plain read of the game state.
        f.cGame_s_undoChainStart = false;
        break;
    case kReserveRefill: w.byte(f.cGame_s_turnedPile); break;
    case kToBase:
        w.byte(f.cGame_s_cursorPile);
        w.byte(f.cGame_s_cursorCard);
        w.byte(f.cGame_s_baseCard);
        break;
    case kRemovePair:
        w.byte(f.cGame_s_cursorPile);
        w.byte(f.cGame_s_cursorCard);
        w.word(handX());
        w.word(handY());
        w.byte(cursorSlot());
        w.byte(f.cGame_s_firstPickPile);
        w.byte(f.cGame_s_firstPickCard);
        w.byte(slotOf(tablePile(f.cGame_s_firstPickPile), f.cGame_s_firstPickCard));
        w.byte(f.cGame_s_baseCard);
        break;
    case kStockToGrid:
        w.byte(f.cGame_s_cursorPile);
        w.byte(f.cGame_s_cursorCard);
        w.byte(slotOf(f.cGame_s_heldCards, 0));
        w.word(handX());
        w.word(handY());
        // The first empty slot is only right while the card has not yet been placed.
        w.byte(lastCardIndex(pile) + 1);
        break;
    case kSnapshotCleared:
        w.byte(f.cGame_s_clearedCards);
        writeSnapshot(w);
        break;
    case kRecycle: break;
    default: writeSnapshot(w); break;
    }
}

}  // namespace

// With, say, seven piles of 20 slots and no cells or waste to add, a snapshot takes 1 + 28 + 12 +
// 140 = 181 bytes; a recycle takes 29.
std::int32_t recordSize(std::int32_t kind)
{
    const std::int32_t fields = fieldsSize(kind);
    return fields < 0 ? 0 : 1 + kCountersSize + fields;
}

void writeRecord(ByteArray* log, std::int32_t offset, std::int32_t kind)
{
    Writer w{log, offset};
    w.byte(kind);
    writeCounters(w);
    writeFields(w, kind);
}

}  // namespace undo
