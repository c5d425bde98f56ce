#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The piece the bonus round awarded is claimed by the next career deal: earned when the deal
// is on one of the piece's own slot, lost otherwise.

namespace {

constexpr std::int32_t kNoPiece = -1;
constexpr std::int8_t kPieceEarned = 2;
constexpr std::int32_t kHomeBonus = 2000;
constexpr std::int32_t kBroughtHomeText = 285;
constexpr std::int32_t kSlippedAwayText = 286;

bool isHomeSlot(std::int32_t piece)
{
    const StaticFields& f = statics();
    const std::int32_t first = cGame::puzzlePieceIndex(f.cGame_s_world, f.cGame_s_selectedVariant);
    const ByteArray* pieces = f.cGame_s_puzzlePieces;
    return (piece == first || piece == first + 1) && pieces != nullptr && pieces->inBounds(piece);
}

}  // namespace

// The message returns to the deal with its init, so the deal starts again through the level
// select with the bonus kept (a return without it would play a deal with no target and no
// stake); a resumed deal keeps its restored table.
bool Progress::claimCareerPiece()
{
    StaticFields& f = statics();
    const std::int32_t piece = f.cGame_s_currentPiece;
    if (piece == kNoPiece) return false;
    const bool home = isHomeSlot(piece);
    if (home) f.cGame_s_puzzlePieces->data()[piece] = kPieceEarned;
    f.cGame_s_pieceBonus = home ? kHomeBonus : 0;
    f.cGame_s_currentPiece = kNoPiece;
    saveCareerRecords();
    cGame::showMessage(cGame::getString(home ? kBroughtHomeText : kSlippedAwayText),
                       f.cGame_s_variant, false, !f.cGame_s_resumeSavedGame);
    f.cGame_s_showHand = false;
    return true;
}
