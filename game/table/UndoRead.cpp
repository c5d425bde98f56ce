/*
 * Decodes one record of the undo log and checks that its fields fit the current table.
 * readRecord() runs a Reader over the kind, the counters and the fields stored for that kind, then
 * check() compares zones, places and counts with the table's arrays. Nothing but the caller's
 * Record is written. An empty string means the record passed; otherwise the text names the first
 * fault, and the caller must test it before using the Record. The order and width of the reads are
 * the log's format, so they must change together with the writing side.
 */
#include "game/table/UndoRecord.h"

#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Reading a record back, and the checks that keep a damaged or stale record from reaching
// outside the table: each names the first field that does.

namespace undo {
namespace {

// Reads inside the log only; a read past its end reads 0 and marks the record cut short.
struct Reader {
    const ByteArray* log;
    std::int32_t pos;
    bool past = false;

    // The position moves on even beyond the end, and the mark stays set, so the field readers need
    // no test of their own: readRecord() looks at it once, after the last field.
    std::int32_t card()
    {
        if (pos < 0 || pos >= lengthOf(log)) past = true;
        return slotOf(log, pos++);
    }
    // Sign-extends, so a stored 255 reads as -1.
    std::int32_t byte() { return static_cast<std::int8_t>(card()); }
    std::int32_t word()
    {
        // High byte first, read in a statement of its own because the operands of | have no fixed
        // order of evaluation. The bytes FF FE give -2.
        const std::int32_t high = card();
        return static_cast<std::int16_t>(high << 8 | card());
    }
    bool flag() { return card() == 1; }
};

// Takes 28 bytes: eleven words, five flags and one byte. With the kind's byte before them, a
// record's own fields begin 29 bytes after its start. The order in the two lists is the order in
// the log, so it cannot be sorted freely.
Counters readCounters(Reader& r)
{
    Counters c{};
    for (std::int32_t* v : {&c.countedMoves, &c.sequenceStreak, &c.lastMoveType, &c.lastMoveZone,
                            &c.stockPasses, &c.freeCellsUsedMask, &c.lastMoveValue, &c.prevMoveType,
                            &c.prevMoveZone, &c.prevMoveValue, &c.lastMoveExtra}) {
        *v = r.word();
    }
    for (bool* v : {&c.factB, &c.factC, &c.factA, &c.factD, &c.targetReached}) *v = r.flag();
    c.clearedCards = r.card();
    return c;
}

// With counts false the held and waste counts are not in the log and keep the values of a fresh
// Record.
void readMoveFields(Reader& r, Record& rec, bool counts)
{
    rec.zone = r.byte();
    rec.pile = r.byte();
    rec.card = r.byte();
    if (counts) {
        rec.held = r.byte();
        rec.waste = r.byte();
    }
    rec.handX = r.word();
    rec.handY = r.word();
}

void readSnapshot(Reader& r, Record& rec)
{
    rec.held = r.byte();
    rec.zone = r.byte();
    rec.handX = r.word();
    rec.handY = r.word();
    rec.pickPile = r.byte();
    rec.pickCard = r.byte();
    rec.stockCount = r.card();
    rec.waste = r.card();
    rec.pile = r.byte();
    rec.card = r.byte();
    // The table's bytes are skipped, not copied: the Record holds only their offset, so it is good
    // only while the log still has them.
    rec.tableOffset = r.pos;
    r.pos += tableBytes();
    // The skip bypasses card(), so the end is tested here. A position equal to the length is
    // allowed, as the record may end exactly with the log.
    if (r.pos > lengthOf(r.log)) r.past = true;
}

void readFields(Reader& r, Record& rec)
{
    switch (rec.kind) {
    case kPickUp:
    case kDrop:
        readMoveFields(r, rec, true);
        rec.cellSlot = r.word();
        // A drop stores all that a pick-up does and two bytes more.
        if (rec.kind == kPickUp) break;
        rec.faceUp = r.card();
        rec.zoneSlot = r.byte();
        break;
    case kTurnUp:
        rec.pile = r.byte();
        rec.card = r.byte();
        break;
    case kStockToWaste:
        rec.stockCard = r.card();
        rec.zone = r.byte();
        rec.handX = r.word();
        rec.handY = r.word();
        // Two bytes here, but one in kToBase and kRemovePair.
        rec.baseCard = r.word();
        break;
    case kToFoundation:
        readMoveFields(r, rec, true);
        rec.foundation = r.byte();
        break;
    case kReserveMove:
        readMoveFields(r, rec, false);
        rec.suit = r.card();
        rec.chainStart = r.card();
        break;
    case kReserveRefill: rec.pile = r.byte(); break;
    case kToBase:
        rec.pile = r.byte();
        rec.card = r.byte();
        rec.baseCard = r.card();
        break;
    case kRemovePair:
        rec.pile = r.byte();
        rec.card = r.byte();
        rec.handX = r.word();
        rec.handY = r.word();
        rec.cardA = r.card();
        rec.pickPile = r.byte();
        rec.pickCard = r.byte();
        rec.cardB = r.card();
        rec.baseCard = r.card();
        break;
    case kStockToGrid:
        rec.pile = r.byte();
        rec.card = r.byte();
        rec.cardA = r.card();
        rec.handX = r.word();
        rec.handY = r.word();
        rec.gridSlot = r.byte();
        break;
    case kRecycle: break;
    case kSnapshotCleared:
        rec.cleared = r.card();
        readSnapshot(r, rec);
        break;
    // The remaining kinds are plain snapshots; readRecord() has already turned away kinds without
    // a size.
    default: readSnapshot(r, rec); break;
    }
}

std::string fault(const Record& rec, const char* field, std::int32_t value)
{
    return "kind " + std::to_string(rec.kind) + ": " + field + " " + std::to_string(value);
}

// The upper bound is excluded, so an array's length can be passed as it is for an index.
bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v < high; }

// A place (pile, card) of the tableau.
std::string checkPlace(const Record& rec, std::int32_t pile, std::int32_t card)
{
    // The pile is checked first because the next test looks up its array. That test is against the
    // array's length, not the number of cards now in the pile.
    if (!within(pile, 0, tablePileCount())) return fault(rec, "pile", pile);
    if (!within(card, 0, lengthOf(tablePile(pile)))) return fault(rec, "card", card);
    return {};
}

// Tells whether pile and card name a tableau place. For moves this hangs on the zone, as the two
// fields need not fit a pile when the cards were elsewhere.
bool touchesTableau(const Record& rec)
{
    switch (rec.kind) {
    case kPickUp: return rec.zone == 0 || rec.zone == 2;
    case kDrop:
    case kToFoundation:
    case kReserveMove: return rec.zone == 0;
    case kTurnUp:
    case kToBase:
    case kRemovePair:
    case kStockToGrid: return true;
    default: return false;
    }
}

// Mirrors readFields(): the kinds listed here store no zone, so there is none to check. A new kind
// without a zone must be added.
bool hasZone(const Record& rec)
{
    return rec.kind != kTurnUp && rec.kind != kReserveRefill && rec.kind != kToBase &&
           rec.kind != kRemovePair && rec.kind != kStockToGrid && rec.kind != kRecycle;
}

std::string checkCounts(const Record& rec)
{
    const StaticFields& f = statics();
    // Counts may equal the array's length, hence the + 1: with 24 slots, 24 passes and 25 fails.
    // Kinds that store no counts are tested too, so the defaults of Record must lie in range.
    if (!within(rec.held, 0, lengthOf(f.cGame_s_heldCards) + 1)) {
        return fault(rec, "held count", rec.held);
    }
    if (!within(rec.waste, 0, lengthOf(f.cGame_s_waste) + 1)) {
        return fault(rec, "waste count", rec.waste);
    }
    if (!within(rec.stockCount, 0, lengthOf(f.cGame_s_deck) + 1)) {
        return fault(rec, "stock count", rec.stockCount);
    }
    return {};
}

std::string checkKind(const Record& rec)
{
    const StaticFields& f = statics();
    const std::int32_t cells = lengthOf(f.cGame_s_freeCells);
    switch (rec.kind) {
    case kPickUp:
        if (rec.zone == 4 && !within(rec.cellSlot, 0, cells)) {
            return fault(rec, "cell", rec.cellSlot);
        }
        return {};
    case kToFoundation:
        if (!within(rec.foundation, 0, foundationCount())) {
            return fault(rec, "foundation", rec.foundation);
        }
        return {};
    case kReserveMove:
        // The suit is checked as a foundation index only outside zones 1 and 2, and only when the
        // table has foundations.
        if (rec.zone != 1 && rec.zone != 2 && foundationCount() > 0 &&
            !within(rec.suit, 0, foundationCount())) {
            return fault(rec, "foundation", rec.suit);
        }
        return {};
    case kReserveRefill:
        // Only a pile is stored for this kind, so checkPlace(), which wants a card as well, does
        // not fit.
        return within(rec.pile, 0, tablePileCount()) ? "" : fault(rec, "pile", rec.pile);
    // The pair's second place; check() has already tested the first.
    case kRemovePair: return checkPlace(rec, rec.pickPile, rec.pickCard);
    case kStockToGrid:
        // Relies on check() having tested rec.pile before this lookup.
        if (!within(rec.gridSlot, 0, lengthOf(tablePile(rec.pile)))) {
            return fault(rec, "slot", rec.gridSlot);
        }
        return {};
    default: return {};
    }
}

std::string check(const Record& rec)
{
    if (hasZone(rec) && !within(rec.zone, 0, 6)) return fault(rec, "zone", rec.zone);
    if (touchesTableau(rec)) {
        std::string place = checkPlace(rec, rec.pile, rec.card);
        if (!place.empty()) return place;
    }
    std::string counts = checkCounts(rec);
    return counts.empty() ? checkKind(rec) : counts;
}

}  // namespace

std::string readRecord(const ByteArray* log, std::int32_t offset, Record& rec)
{
    Reader r{log, offset};
    // A Record may be reused from call to call, so fields this kind does not store must not keep
    // older values.
    rec = Record{};
    rec.kind = r.card();
    if (recordSize(rec.kind) == 0) return "kind " + std::to_string(rec.kind) + " unknown";
    rec.counters = readCounters(r);
    readFields(r, rec);
    // Comes before check(), so that zeros read beyond the end are not reported as a bad field.
    if (r.past) return fault(rec, "cut short at offset", offset);
    return check(rec);
}

}  // namespace undo
