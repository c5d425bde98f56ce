/*
 * Loads, checks, resets and saves the four career records, moving them between the statics and a
 * replaceable pair of read and write routines. Loading reads all four first: if none exists the
 * career starts fresh, otherwise each record is judged alone and either taken or replaced. The
 * position in kStores is the key that ties the table to the switches below, so the two must change
 * together. Resetting and loading change only the statics; replacement values reach the store with
 * the next saveCareerRecords.
 */
#include "game/progress/CareerStorage.h"
#include "game/progress/Progress.h"

#include "game/progress/RecordBuffer.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <array>

namespace {

constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kSlotCount = 8;
constexpr std::int32_t kPieceCount = 72;
// Slots 0..2 of world 0 are open from the start, with their six pieces available.
constexpr std::int8_t kFreshWorld0Unlocks = 7;
constexpr std::int32_t kFreshAvailablePieces = 6;
constexpr std::int8_t kPieceAvailable = 1;
constexpr std::int8_t kPieceEarned = 2;
constexpr std::int32_t kNoPiece = -1;  // stored as 255
constexpr std::size_t kPiecesStore = 2;
constexpr std::size_t kCurrentPieceStore = 3;

// The four records in the order of their string constants: world unlocks, world
// achievements, puzzle pieces, current piece.
struct CareerStore {
    std::int32_t nameConstant;
    // The exact length: a stored record of another length is refused, and a live one of another
    // length is not written.
    std::int32_t bytes;
    const char* label;
};
// The unlocks must stay ahead of the pieces, because rebuilding the pieces reads the unlocks
// already loaded.
constexpr std::array<CareerStore, 4> kStores = {{
    {152, kWorldCount, "unlocks"},
    {153, kWorldCount, "achieve"},
    {154, kPieceCount, "pieces"},
    {155, 1, "curpiece"},
}};

constexpr CareerStorage kRecordStores{&RecordBuffer::readRecordStore,
                                      &RecordBuffer::writeRecordStore};
// Never null, as installCareerStorage puts the default back for null; the load and save code
// relies on this and does not check.
const CareerStorage* s_storage = &kRecordStores;

ByteArray* freshUnlocks()
{
    ByteArray* unlocks = newByteArray(kWorldCount);
    if (unlocks != nullptr) unlocks->data()[0] = kFreshWorld0Unlocks;
    return unlocks;
}

ByteArray* freshPieces()
{
    ByteArray* pieces = newByteArray(kPieceCount);
    if (pieces == nullptr) return nullptr;
    // Pieces 0..5 are the pairs that puzzlePieceIndex gives to slots 0..2 of world 0.
    for (std::int32_t i = 0; i < kFreshAvailablePieces; ++i) pieces->data()[i] = kPieceAvailable;
    return pieces;
}

// Every unlocked slot's pieces available, nothing earned: what a lost pieces record can be
// told from the unlocks (taken before it).
void rebuildPieces()
{
    StaticFields& f = statics();
    // The new array must be in the statics before the loop, since makeSlotPiecesAvailable writes
    // to it there.
    f.cGame_s_puzzlePieces = newByteArray(kPieceCount);
    if (f.cGame_s_puzzlePieces == nullptr) return;
    for (std::int32_t world = 0; world < kWorldCount; ++world) {
        for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
            // Slots 3 and 5 own no pieces: an unlocked slot 3 would otherwise open the pair of
            // slot 2. A slot whose reward still waits is locked and gets its pieces when it is
            // revealed.
            if (slot == 3 || slot == 5 || Progress::isSlotLocked(world, slot)) continue;
            Progress::makeSlotPiecesAvailable(world, slot);
        }
    }
}

void resetOne(std::size_t which)
{
    StaticFields& f = statics();
    switch (which) {
    case 0: f.cGame_s_worldUnlocks = freshUnlocks(); break;
    case 1: f.cGame_s_worldAchievements = newByteArray(kWorldCount); break;
    case 2: f.cGame_s_puzzlePieces = freshPieces(); break;
    default: f.cGame_s_currentPiece = kNoPiece; break;
    }
}

// A piece is locked, available or earned; the current piece, read unsigned, one of the 72 or
// 255 for none.
bool recordSound(std::size_t which, const ByteArray* stored)
{
    // This comes first so that the reads below stay inside the array. For unlocks and achievements
    // it is the only check, as any pattern of eight bits is possible.
    if (stored->m_length != kStores[which].bytes) return false;
    const std::int8_t* bytes = stored->data();
    if (which == kPiecesStore) {
        for (std::int32_t i = 0; i < kPieceCount; ++i) {
            if (bytes[i] < 0 || bytes[i] > kPieceEarned) return false;
        }
    }
    if (which != kCurrentPieceStore) return true;
    // Without the mask a stored 200 would read as -56 and pass as less than 72.
    const std::int32_t piece = bytes[0] & 0xFF;
    return piece == 0xFF || piece < kPieceCount;
}

// The arrays are taken over as they are, without a copy, so later changes to the career go
// straight into them.
void takeStored(std::size_t which, ByteArray* stored)
{
    StaticFields& f = statics();
    switch (which) {
    case 0: f.cGame_s_worldUnlocks = stored; break;
    case 1: f.cGame_s_worldAchievements = stored; break;
    case 2: f.cGame_s_puzzlePieces = stored; break;
    // Read signed, a stored 255 becomes -1, which is kNoPiece; 0..71 stay as they are.
    default: f.cGame_s_currentPiece = stored->data()[0]; break;
    }
}

void takeFresh(std::size_t which, const ByteArray* stored)
{
    // Fresh pieces would cover world 0 only and leave slots unlocked later without theirs, so this
    // record is rebuilt instead.
    const bool rebuilt = which == kPiecesStore;
    logLine("store %s: record %s, %s", kStores[which].label,
            stored == nullptr ? "missing" : "damaged",
            rebuilt ? "rebuilt from the unlocks" : "fresh values taken");
    if (rebuilt) {
        rebuildPieces();
    } else {
        resetOne(which);
    }
}

ByteArray* recordOf(std::size_t which)
{
    StaticFields& f = statics();
    switch (which) {
    case 0: return f.cGame_s_worldUnlocks;
    case 1: return f.cGame_s_worldAchievements;
    case 2: return f.cGame_s_puzzlePieces;
    default: {
        // The current piece is a plain number in the statics, so it is wrapped in a one-byte array
        // to be saved like the others; -1 goes out as 255.
        ByteArray* current = newByteArray(1);
        if (current != nullptr)
            current->data()[0] = static_cast<std::int8_t>(f.cGame_s_currentPiece);
        return current;
    }
    }
}

}  // namespace

const CareerStorage& careerStorage() { return *s_storage; }

void installCareerStorage(const CareerStorage* storage)
{
    s_storage = storage != nullptr ? storage : &kRecordStores;
}

void Progress::resetProgressRecords()
{
    for (std::size_t which = 0; which < kStores.size(); ++which) resetOne(which);
}

void Progress::loadCareerRecords()
{
    std::array<ByteArray*, kStores.size()> stored{};
    bool any = false;
    for (std::size_t which = 0; which < kStores.size(); ++which) {
        String* name = getStringConstant(kStores[which].nameConstant);
        stored[which] = s_storage->read(name);
        any = any || stored[which] != nullptr;
    }
    // No record at all means a new career. If even one exists, the missing ones are replaced
    // singly below and the sound ones kept.
    if (!any) {
        resetProgressRecords();
        return;
    }
    for (std::size_t which = 0; which < kStores.size(); ++which) {
        ByteArray* record = stored[which];
        if (record != nullptr && recordSound(which, record)) {
            takeStored(which, record);
        } else {
            takeFresh(which, record);
        }
    }
}

// A record lost to a failed allocation is not written, so the store keeps its last one.
void Progress::saveCareerRecords()
{
    for (std::size_t which = 0; which < kStores.size(); ++which) {
        ByteArray* record = recordOf(which);
        // Skips only this record; the others are still written.
        if (record == nullptr || record->m_length != kStores[which].bytes) continue;
        s_storage->write(getStringConstant(kStores[which].nameConstant), record, 0,
                         kStores[which].bytes);
    }
}
