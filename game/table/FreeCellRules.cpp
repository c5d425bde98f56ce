#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// FreeCell's move rules: how long a run may be lifted, what a column takes, and the toolbar's
// lift, which follows the pick-more rule of the keys.

std::int32_t CardTable::maxMovableCardsFreeCell()
{
    using namespace freecell;
    return emptyCellCount() + std::max<std::int32_t>(1, emptyColumnCount());
}

// An empty column takes any run; otherwise the run's base goes one rank below the cursor's
// card in the other colour, and nothing goes on an Ace.
bool CardTable::canDropFreeCell()
{
    using namespace freecell;
    const StaticFields& f = statics();
    if (f.cGame_s_heldCount <= 0) return false;
    if (columnEmpty(f.cGame_s_cursorPile)) return tablePile(f.cGame_s_cursorPile) != nullptr;
    return continuesRun(heldCard(f.cGame_s_heldCount - 1), cursorCard());
}

namespace freecell {

bool prepareToolbarLift()
{
    StaticFields& f = statics();
    const std::int32_t t = cursorCard();
    if (!card::present(t) || !card::faceUp(t)) return false;
    if (f.cGame_s_heldCount >= CardTable::maxMovableCardsFreeCell()) return false;
    if (holding()) {
        if (f.cGame_s_cursorPile != f.cGame_s_heldFrom) return false;
        if (!continuesRun(heldCard(f.cGame_s_heldCount - 1), t)) return false;
    } else {
        f.cGame_s_heldFrom = f.cGame_s_cursorPile;
    }
    CardTable::recordUndo(undo::kSnapshotCleared, false);
    return true;
}

}  // namespace freecell
