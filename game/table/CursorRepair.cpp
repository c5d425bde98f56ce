/*
 * Finds the cursor a new place when a move has emptied the one it stood on. checkCursorAfterMove
 * picks the repair by zone; each repair returns at once while its own place still holds a card,
 * and otherwise tries columns, cells, stock or waste in its own order. If nothing is found, the
 * zone stays as it was.
 */
#include "game/core/States.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kTableau = 0;
constexpr std::int32_t kStock = 2;
constexpr std::int32_t kWaste = 3;
constexpr std::int32_t kCells = 4;

bool cursorCardPresent()
{
    const StaticFields& f = statics();
    return card::present(slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard));
}

// One column towards the middle, empty columns skipped.
void stepTowardsMiddle()
{
    // With 7 columns the half is 3, so piles 3 to 6 step left and 0 to 2 step right. The step also
    // resets the card index, so callers test the cursor card again afterwards.
    const bool rightHalf = statics().cGame_s_cursorPile >= tablePileCount() / 2;
    CardTable::moveColumnCursor(rightHalf ? 2 : 3, false);
}

bool thirteenReserve() { return statics().cGame_s_variant == STATE_THIRTEEN_RESERVE; }

bool reserveHoldsCard() { return card::present(slotOf(statics().cGame_s_freeCells, 0)); }

// The first free cell holding a card becomes the cell slot.
bool toFirstFilledCell()
{
    const ByteArray* cells = statics().cGame_s_freeCells;
    for (std::int32_t i = 0; i < lengthOf(cells); ++i) {
        if (card::present(slotOf(cells, i))) {
            statics().cGame_s_cellSlot = i;
            return true;
        }
    }
    return false;
}

void fallback()
{
    StaticFields& f = statics();
    if (f.cGame_s_waste != nullptr && f.cGame_s_wasteCount > 0) {
        f.cGame_s_zone = kWaste;
    } else if (f.cGame_s_deck != nullptr && f.cGame_s_stockCount > 0) {
        f.cGame_s_zone = kStock;
    }
}

void repairTableau()
{
    if (cursorCardPresent()) return;
    stepTowardsMiddle();
    if (cursorCardPresent()) return;
    const bool cell = thirteenReserve() ? reserveHoldsCard() : toFirstFilledCell();
    if (cell) {
        statics().cGame_s_zone = kCells;
    } else {
        fallback();
    }
}

void repairWaste()
{
    StaticFields& f = statics();
    if (f.cGame_s_wasteCount > 0) return;
    // The waste has just run out, so the stock that refills it comes before the columns.
    if (f.cGame_s_stockCount > 0) {
        f.cGame_s_zone = kStock;
        return;
    }
    if (!cursorCardPresent()) stepTowardsMiddle();
    if (cursorCardPresent()) {
        f.cGame_s_zone = kTableau;
    } else if (thirteenReserve() && reserveHoldsCard()) {
        f.cGame_s_zone = kCells;
    }
}

void repairCells()
{
    StaticFields& f = statics();
    // The thirteen-card reserve has its card in cell 0 alone. Elsewhere the current cell is kept
    // if filled, and only then is the first filled one taken.
    if (thirteenReserve()) {
        if (reserveHoldsCard()) return;
    } else if (card::present(slotOf(f.cGame_s_freeCells, f.cGame_s_cellSlot)) ||
               toFirstFilledCell()) {
        return;
    }
    if (!cursorCardPresent()) stepTowardsMiddle();
    if (cursorCardPresent()) {
        f.cGame_s_zone = kTableau;
    } else {
        fallback();
    }
}

}  // namespace

void CardTable::checkCursorAfterMove()
{
    const StaticFields& f = statics();
    // A running script places the cursor itself; finishScript clears the pending flag and then
    // calls this again.
    if (f.cGame_s_gameWon || f.cGame_s_gameLost || f.cGame_s_commandPending) return;
    switch (f.cGame_s_zone) {
    case kTableau: repairTableau(); break;
    case kWaste: repairWaste(); break;
    case kCells: repairCells(); break;
    default: break;
    }
}
