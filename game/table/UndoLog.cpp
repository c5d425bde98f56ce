#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The undo log: records one after another in a 5500-byte log, each starting at offset 4400 at
// the latest (so the largest, Spider's row deal of 1081 bytes, fits), and a ring of the start
// offsets of the newest 100 records. Invariants: every ring entry that is not -1 is the start
// of a record written since the log was last emptied and not written over since; s_undoCount
// + 1 is the number of records since then (-1: none), so the walk visits at most that many.

namespace {

using undo::kLastStart;
using undo::kLogSize;
using undo::kRingSize;

void clearRing()
{
    IntArray* ring = statics().cGame_s_undoRing;
    if (ring == nullptr) return;
    for (std::int32_t& entry : ring->elements()) entry = -1;
}

// Nothing is left to undo, and every ring entry is free.
void emptyLog()
{
    StaticFields& f = statics();
    f.cGame_s_undoCount = -1;
    f.cGame_s_undoWritePos = 0;
    clearRing();
}

std::int32_t ringBack(std::int32_t index, std::int32_t n)
{
    return ((index - n) % kRingSize + kRingSize) % kRingSize;
}

// The records of the lift whose cards are put back: the newest ones back to the lift's first,
// the one written with no card held. A lift writes a pick-up record a card (FreeCell a
// snapshot), and a card put back with up writes none, so more records than cards held may
// belong to it. Without that first record among the records since the log was emptied, one
// record a card held.
std::int32_t liftRecords()
{
    const StaticFields& f = statics();
    const std::int32_t limit = std::min(f.cGame_s_undoCount + 1, kRingSize);
    undo::Record rec;
    for (std::int32_t n = 1; n <= limit; ++n) {
        const std::int32_t start = f.cGame_s_undoRing->get(ringBack(f.cGame_s_undoRingIndex, n));
        if (start < 0 || !undo::readRecord(f.cGame_s_undoLog, start, rec).empty()) break;
        if (rec.kind != undo::kPickUp && rec.kind != undo::kSnapshotCleared) break;
        if (rec.held == 0) return n;
    }
    return f.cGame_s_heldCount;
}

// The records of cards put back where they came from are taken back: at most the records
// written since the log was emptied.
void withdrawPickUps()
{
    StaticFields& f = statics();
    const std::int32_t n = std::min(liftRecords(), f.cGame_s_undoCount + 1);
    if (n <= 0) return;
    IntArray* ring = f.cGame_s_undoRing;
    const std::int32_t index = ringBack(f.cGame_s_undoRingIndex, n);
    f.cGame_s_undoWritePos = ring->data()[index];
    for (std::int32_t k = 0; k < n; ++k) ring->data()[(index + k) % kRingSize] = -1;
    f.cGame_s_undoRingIndex = index;
    f.cGame_s_undoCount -= n;
}

// A record written over [start, end) drops the ring entries of the older records there.
void dropOverwritten(std::int32_t start, std::int32_t end)
{
    IntArray* ring = statics().cGame_s_undoRing;
    for (std::int32_t& entry : ring->elements()) {
        if (entry >= start && entry < end) entry = -1;
    }
}

bool skipsRecord(std::int32_t kind, bool fromHand)
{
    StaticFields& f = statics();
    if (f.cGame_s_undoSuspended || f.cGame_s_undoReplaying) return true;
    if (f.cGame_s_undoSkipOne || f.cGame_s_undoClearPending) {
        f.cGame_s_undoSkipOne = f.cGame_s_undoClearPending = false;
        emptyLog();
        return true;
    }
    if (fromHand && f.cGame_s_state == STATE_GRID_CAPTURE && f.cGame_s_zone == 3) {
        f.cGame_s_undoClearPending = true;
        return true;
    }
    if (fromHand && kind != undo::kPickUp && f.cGame_s_zone == 0 &&
        f.cGame_s_heldFrom == f.cGame_s_cursorPile) {
        withdrawPickUps();
        return true;
    }
    return f.cGame_s_state == STATE_FREECELL && kind != undo::kSnapshotCleared;
}

// A new array of the same bytes; null for null.
ByteArray* copyOf(const ByteArray* bytes)
{
    if (bytes == nullptr) return nullptr;
    ByteArray* copy = newByteArray(bytes->m_length);
    if (copy == nullptr) return nullptr;
    for (std::int32_t i = 0; i < bytes->m_length; ++i) copy->data()[i] = bytes->data()[i];
    return copy;
}

}  // namespace

void CardTable::initUndoLog()
{
    StaticFields& f = statics();
    f.cGame_s_undoCount = -1;
    f.cGame_s_undoWritePos = 0;
    f.cGame_s_undoRingIndex = 0;
    f.cGame_s_undoLog = newByteArray(kLogSize);
    f.cGame_s_undoRing = newIntArray(kRingSize);
    clearRing();
    f.cGame_s_undoSuspended = false;
    f.cGame_s_undoReplaying = false;
    // A stock card picked up but never placed must not swallow the next deal's first record.
    f.cGame_s_undoClearPending = false;
}

void CardTable::recordUndo(std::int32_t kind, bool fromHand)
{
    StaticFields& f = statics();
    if (f.cGame_s_undoLog == nullptr || f.cGame_s_undoRing == nullptr) return;
    if (skipsRecord(kind, fromHand)) return;
    if (f.cGame_s_undoWritePos > kLastStart) f.cGame_s_undoWritePos = 0;
    const std::int32_t start = f.cGame_s_undoWritePos;
    const std::int32_t size = undo::recordSize(kind);
    if (size == 0 || start + size > kLogSize) {
        logLine("Undo: a record of kind %d (%d bytes) does not fit at %d; the log is emptied", kind,
                size, start);
        emptyLog();
        return;
    }
    dropOverwritten(start, start + size);
    f.cGame_s_undoCount += 1;
    f.cGame_s_undoRing->data()[f.cGame_s_undoRingIndex] = start;
    f.cGame_s_undoRingIndex = (f.cGame_s_undoRingIndex + 1) % kRingSize;
    undo::writeRecord(f.cGame_s_undoLog, start, kind);
    f.cGame_s_undoWritePos = start + size;
    f.cGame_s_recentCardsSaved = copyOf(f.cGame_s_recentCards);
}

// A lone turn-up cannot be undone; a refused undo changes nothing but the figure and sound.
void CardTable::undoCommand()
{
    StaticFields& f = statics();
    if (f.cGame_s_undoCount == 0 && f.cGame_s_undoRing != nullptr) {
        const std::int32_t newest = f.cGame_s_undoRing->get(ringBack(f.cGame_s_undoRingIndex, 1));
        if (slotOf(f.cGame_s_undoLog, newest) == undo::kTurnUp) emptyLog();
    }
    if (f.cGame_s_heldCount > 0 || f.cGame_s_undoCount < 0) {
        setCursorAnim(2);
        return;
    }
    f.cGame_s_stateChanged = true;
    f.cGame_s_undoSuspended = true;
    const std::int32_t result = undo();
    f.cGame_s_undoWritePos = 0;
    f.cGame_s_undoSuspended = false;
    if (result == 0) {
        cGame::playSound(1, 20, 0, true);
    } else {
        setCursorAnim(2);
    }
    f.cGame_s_recentCards = copyOf(f.cGame_s_recentCardsSaved);
    emptyLog();
}
