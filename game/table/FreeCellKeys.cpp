#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ColumnKeys.h"
#include "game/table/FreeCell.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The keys of FreeCell's table after select: the cursor's moves between the columns, the
// cells and the foundations, the lift of a run card by card, the automatic pass, the hint
// and undo. Every cursor move ends in PLAY_RETARGET. Across the top row the cursor rests
// only where the hand can act: with nothing held on cards, with one card held on empty cells
// and on its suit's foundation.

namespace freecell {
namespace {

bool holdingOne() { return statics().cGame_s_heldCount == 1; }
std::int32_t heldSuit() { return card::suit(heldCard(0)); }
bool foundationHolds(std::int32_t slot) { return card::present(slotOf(foundationPile(slot), 0)); }

void toCellIfAny(std::int32_t k)
{
    if (k >= 0) toCell(k);
}

// The next foundation holding a card from the cursor's slot in direction dir (no wrap); -1
// for none.
std::int32_t nextFilledFoundation(std::int32_t dir)
{
    for (std::int32_t i = statics().cGame_s_zoneSlot + dir; i >= 0 && i < 4; i += dir) {
        if (foundationHolds(i)) return i;
    }
    return -1;
}

// With nothing held: the next occupied cell in direction dir, wrapping.
void cellStep(std::int32_t dir)
{
    const std::int32_t slot = statics().cGame_s_cellSlot;
    for (std::int32_t n = 1; n <= kCells; ++n) {
        const std::int32_t k = ((slot + dir * n) % kCells + kCells) % kCells;
        if (card::present(cellCard(k))) {
            toCell(k);
            return;
        }
    }
}

// With one card held: the next empty cell in direction dir, and past the row's end the held
// card's foundation.
void emptyCellStep(std::int32_t dir)
{
    for (std::int32_t k = statics().cGame_s_cellSlot + dir; k >= 0 && k < kCells; k += dir) {
        if (!card::present(cellCard(k))) {
            toCell(k);
            return;
        }
    }
    CardTable::toFoundation(heldSuit());
}

void fromFoundation(std::int32_t dir)
{
    if (holdingOne()) {
        toCellIfAny(dir > 0 ? firstCell(false) : lastCell(false));
    } else if (!holding()) {
        const std::int32_t next = nextFilledFoundation(dir);
        if (next >= 0) {
            CardTable::toFoundation(next);
        } else {
            toCellIfAny(dir > 0 ? firstCell(true) : lastCell(true));
        }
    }
}

void sideways(std::int32_t columnDir, std::int32_t dir)
{
    switch (statics().cGame_s_zone) {
    case kTableau:
        CardTable::moveColumnCursor(columnDir, holding());
        CardTable::toZone(kTableau);
        break;
    case kFoundations: fromFoundation(dir); break;
    default:
        if (holdingOne()) {
            emptyCellStep(dir);
        } else if (!holding()) {
            cellStep(dir);
        }
        break;
    }
}

void up()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kTableau) return;
    if (holdingOne()) {
        const std::int32_t k = firstCell(false);
        if (k >= 0) {
            toCell(k);
        } else {
            CardTable::toZone(kFoundations);
        }
    } else if (!holding()) {
        toCellIfAny(firstCell(true));
    } else if (f.cGame_s_cursorPile == f.cGame_s_heldFrom) {
        // No record of its own: the lift's snapshots stay, so the drop still undoes to the
        // table before the whole lift.
        CardTable::dropHeldCard(false, false);
    } else if (CardTable::canDropFreeCell()) {
        CardTable::setHandAction(4);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

// Below cell k lies column k, below foundation k column 4 + k; an empty one gives way to the
// next column to the right holding cards.
void downFromTopRow()
{
    StaticFields& f = statics();
    const bool cells = f.cGame_s_zone == kCellZone;
    const std::int32_t column = cells ? f.cGame_s_cellSlot : f.cGame_s_zoneSlot + 4;
    f.cGame_s_cursorPile = column;
    CardTable::moveColumnCursor(columnEmpty(column) ? 3 : 1, false);
    CardTable::toZone(kTableau);
}

// The card under the cursor joins the held run when it continues it and the limit allows.
void pickMore()
{
    StaticFields& f = statics();
    if (f.cGame_s_cursorPile != f.cGame_s_heldFrom || f.cGame_s_cursorCard < 0) return;
    if (f.cGame_s_heldCount >= CardTable::maxMovableCardsFreeCell()) return;
    if (!continuesRun(heldCard(f.cGame_s_heldCount - 1), cursorCard())) return;
    CardTable::recordUndo(undo::kSnapshotCleared, false);
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void down()
{
    if (statics().cGame_s_zone == kTableau) {
        pickMore();
    } else {
        downFromTopRow();
    }
}

void toCellsKey()
{
    if (holdingOne()) {
        toCellIfAny(firstCell(false));
    } else if (!holding()) {
        toCellIfAny(firstCell(true));
    }
}

void toEdgeColumn(bool first)
{
    StaticFields& f = statics();
    f.cGame_s_cursorPile = first ? -1 : kColumns;
    CardTable::moveColumnCursor(first ? 3 : 2, holding());
    CardTable::toZone(kTableau);
}

void autoPass()
{
    StaticFields& f = statics();
    if (holding()) {
        refuse();
        return;
    }
    f.cGame_s_forcedAutoMove = true;
    f.cGame_s_autoMoveCount = 0;
    CardTable::startFoundationCommand();
}

void toFoundationsKey()
{
    if (holdingOne()) CardTable::toZone(kFoundations);
}

void right() { sideways(3, 1); }
void left() { sideways(2, -1); }
void hint() { CardTable::showHint(!holding() && CardTable::findHintFreeCell()); }

constexpr columnkeys::Keys kKeys{
    {&right, &left, &up, &down}, &toCellsKey, &toFoundationsKey, &toEdgeColumn, &autoPass, &hint};

}  // namespace

void navigate() { columnkeys::navigate(kKeys); }

}  // namespace freecell
