#include "game/progress/Progress.h"

#include "game/progress/RecordBuffer.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <array>

namespace {

constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kPieceCount = 72;
// Slots 0..2 of world 0 are open from the start, with their six pieces available.
constexpr std::int8_t kFreshWorld0Unlocks = 7;
constexpr std::int32_t kFreshAvailablePieces = 6;
constexpr std::int8_t kPieceAvailable = 1;
constexpr std::int32_t kNoPiece = -1;

// The four records in the order of their string constants: world unlocks, world
// achievements, puzzle pieces, current piece.
struct CareerStore {
    std::int32_t nameConstant;
    std::int32_t bytes;
    const char* label;
};
constexpr std::array<CareerStore, 4> kStores = {{
    {152, kWorldCount, "unlocks"},
    {153, kWorldCount, "achieve"},
    {154, kPieceCount, "pieces"},
    {155, 1, "curpiece"},
}};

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
    for (std::int32_t i = 0; i < kFreshAvailablePieces; ++i) pieces->data()[i] = kPieceAvailable;
    return pieces;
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

// A current piece is none (255, read as -1) or one of the 72.
bool recordSound(std::size_t which, const ByteArray* stored)
{
    if (stored->m_length != kStores[which].bytes) return false;
    if (which != 3) return true;
    const std::int32_t piece = stored->data()[0];
    return piece == kNoPiece || (piece >= 0 && piece < kPieceCount);
}

void takeStored(std::size_t which, ByteArray* stored)
{
    StaticFields& f = statics();
    switch (which) {
    case 0: f.cGame_s_worldUnlocks = stored; break;
    case 1: f.cGame_s_worldAchievements = stored; break;
    case 2: f.cGame_s_puzzlePieces = stored; break;
    default: f.cGame_s_currentPiece = stored->data()[0]; break;
    }
}

}  // namespace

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
        stored[which] = RecordBuffer::readRecordStore(name);
        any = any || stored[which] != nullptr;
    }
    if (!any) {
        resetProgressRecords();
        return;
    }
    for (std::size_t which = 0; which < kStores.size(); ++which) {
        ByteArray* record = stored[which];
        if (record != nullptr && recordSound(which, record)) {
            takeStored(which, record);
            continue;
        }
        logLine("store %s: record %s, fresh values taken", kStores[which].label,
                record == nullptr ? "missing" : "damaged");
        resetOne(which);
    }
}
