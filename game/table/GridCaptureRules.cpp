#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/GridCapture.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Grid capture's rules: which two cells capture each other, the hint cycle over the pairs
// of cells, when the stock may be used and when the deal cannot go on.

namespace gridcapture {
namespace {

std::int32_t rowOf(std::int32_t cell) { return cell / kColumns; }

bool emptyCell(std::int32_t cell) { return !card::present(cardAt(cell)); }

// Every cell strictly between lo and hi of one row is empty (none between: neighbours).
bool clearBetween(std::int32_t lo, std::int32_t hi)
{
    for (std::int32_t c = lo + 1; c < hi; ++c) {
        if (!emptyCell(c)) return false;
    }
    return true;
}

// The cells touch by the grid's reach: along a row over empty cells, straight or diagonally
// into the next row, or across an empty middle cell of the same column.
bool reaches(std::int32_t lo, std::int32_t hi)
{
    switch (rowOf(hi) - rowOf(lo)) {
    case 0: return clearBetween(lo, hi);
    case 1: return hi - lo - kColumns >= -1 && hi - lo - kColumns <= 1;
    case 2: return hi - lo == 2 * kColumns && emptyCell(lo + kColumns);
    default: return false;
    }
}

// Pairs (i, j), i < j, in order, numbered from 2: the first capture numbered above the
// counter becomes the hint.
bool searchOnce()
{
    StaticFields& f = statics();
    std::int32_t number = 1;
    for (std::int32_t i = 0; i < kCells; ++i) {
        for (std::int32_t j = i + 1; j < kCells; ++j) {
            number += 1;
            if (number <= f.cGame_s_hintCounter || !CardTable::canPairGridCapture(i, j)) continue;
            f.cGame_s_hintCounter = number;
            f.cGame_s_hintFromZone = f.cGame_s_hintToZone = -1;
            f.cGame_s_hintFromPile = i;
            f.cGame_s_hintToPile = j;
            f.cGame_s_hintFromCard = f.cGame_s_hintToCard = 0;
            return true;
        }
    }
    return false;
}

bool captureExists()
{
    for (std::int32_t i = 0; i < kCells; ++i) {
        for (std::int32_t j = i + 1; j < kCells; ++j) {
            if (CardTable::canPairGridCapture(i, j)) return true;
        }
    }
    return false;
}

}  // namespace

std::int32_t cardAt(std::int32_t cell) { return slotOf(tablePile(cell), 0); }

std::int32_t nextStockCard()
{
    const StaticFields& f = statics();
    if (f.cGame_s_stockCount <= 0 || f.cGame_s_stockCount > kStockCards) return 0;
    return slotOf(f.cGame_s_deck, kDealtCards - f.cGame_s_stockCount);
}

bool stockAvailable()
{
    const StaticFields& f = statics();
    return f.cGame_s_heldCount == 0 && f.cGame_s_stockCount > 0 &&
           f.cGame_s_stockCount + f.cGame_s_clearedCards >= kStockCards + 1;
}

bool noMoveLeft()
{
    const StaticFields& f = statics();
    return f.cGame_s_heldCount == 0 && f.cGame_s_wasteCount == 0 && !stockAvailable() &&
           !captureExists();
}

}  // namespace gridcapture

bool CardTable::isPairGridCapture(std::int32_t a, std::int32_t b)
{
    const std::int32_t x = gridcapture::cardAt(a);
    const std::int32_t y = gridcapture::cardAt(b);
    return card::rank(x) == card::rank(y) || card::suit(x) == card::suit(y);
}

bool CardTable::canPairGridCapture(std::int32_t a, std::int32_t b)
{
    using namespace gridcapture;
    if (a < 0 || b < 0 || a >= kCells || b >= kCells || a == b) return false;
    if (!card::present(cardAt(a)) || !card::present(cardAt(b))) return false;
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    return reaches(lo, hi) && isPairGridCapture(lo, hi);
}

bool CardTable::findHintGridCapture()
{
    StaticFields& f = statics();
    if (gridcapture::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return gridcapture::searchOnce();
}
