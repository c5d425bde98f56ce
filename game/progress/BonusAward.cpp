#include "game/core/cGame.h"
#include "game/progress/Progress.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// A won bonus round awards one of the available pieces, at random, as the current piece,
// which the next career deal claims. With none available nothing is awarded: piece 0 would
// name a piece the player may have earned already or not be able to reach.

namespace {

constexpr std::int8_t kPieceAvailable = 1;

std::int32_t availableCount(const ByteArray* pieces)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; pieces != nullptr && i < pieces->m_length; ++i) {
        if (pieces->data()[i] == kPieceAvailable) n += 1;
    }
    return n;
}

// The number of the r-th available piece in piece order.
std::int32_t availablePiece(const ByteArray* pieces, std::int32_t r)
{
    for (std::int32_t i = 0; i < pieces->m_length; ++i) {
        if (pieces->data()[i] == kPieceAvailable && r-- == 0) return i;
    }
    return -1;
}

}  // namespace

std::int32_t Progress::awardBonusPiece()
{
    StaticFields& f = statics();
    const ByteArray* pieces = f.cGame_s_puzzlePieces;
    const std::int32_t n = availableCount(pieces);
    if (n == 0) {
        logLine("bonus round: no puzzle piece is available, none awarded");
        return -1;
    }
    const std::int32_t piece = availablePiece(pieces, cGame::getRandom(0, n));
    f.cGame_s_currentPiece = piece;
    saveCareerRecords();
    return piece;
}
