#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select on FreeCell's table: what it does depends on the zone under the cursor and on
// whether cards are held. Every lift is preceded by a snapshot (undo kind 16, the only kind
// FreeCell keeps), so an undo after the drop gives back the table before the first lift.

namespace freecell {
namespace {

void putDown()
{
    CardTable::setHandAction(4);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

void lift(std::int32_t from)
{
    StaticFields& f = statics();
    f.cGame_s_heldFrom = from;
    f.cGame_s_playPhase = PLAY_RETARGET;
    CardTable::recordUndo(undo::kSnapshotCleared, false);
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
}

// A cell takes one card; with nothing held an empty cell gives nothing (the cursor may stand
// on one after an undo, which does not restore the cell slot).
void selectCell()
{
    const StaticFields& f = statics();
    const bool occupied = card::present(cellCard(f.cGame_s_cellSlot));
    if (f.cGame_s_heldCount == 1) {
        if (occupied) {
            CardTable::setCursorAnim(2);
        } else {
            putDown();
        }
    } else if (holding()) {
        refuse();
    } else if (occupied) {
        lift(-2 - f.cGame_s_cellSlot);
    }
}

void selectFoundation()
{
    const StaticFields& f = statics();
    if (f.cGame_s_heldCount == 1 && foundationTakes(heldCard(0), f.cGame_s_zoneSlot)) {
        putDown();
    } else {
        refuse();
    }
}

void selectColumn()
{
    const StaticFields& f = statics();
    if (!holding()) {
        const std::int32_t c = cursorCard();
        if (card::present(c) && card::faceUp(c)) lift(f.cGame_s_cursorPile);
    } else if (f.cGame_s_cursorPile == f.cGame_s_heldFrom || CardTable::canDropFreeCell()) {
        putDown();
    } else {
        refuse();
    }
}

// A lesson's select with nothing held counts only on the last column, where its script
// points.
bool lessonIgnores()
{
    const StaticFields& f = statics();
    const bool lesson = f.cGame_s_tutorialActive || f.cGame_s_playMode == PLAY_MODE_LEARN;
    return lesson && !holding() && f.cGame_s_cursorPile != kColumns - 1;
}

}  // namespace

void select()
{
    if (CardTable::quickMoveToFoundation()) {
        if (statics().cGame_s_playPhase == PLAY_HAND_DONE) {
            CardTable::recordUndo(undo::kSnapshotCleared, false);
        }
        return;
    }
    if (lessonIgnores()) return;
    switch (statics().cGame_s_zone) {
    case kCellZone: selectCell(); break;
    case kFoundations: selectFoundation(); break;
    default: selectColumn(); break;
    }
}

}  // namespace freecell
