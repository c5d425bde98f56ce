/*
 * Gives each key on Klondike's table a handler and passes the set to columnkeys::navigate. The
 * handlers branch first on the zone under the cursor, then on how many cards are held and which
 * place they came from, because held cards narrow where the cursor may go. Most then move the
 * cursor through CardTable's toZone and toFoundation. In the columns, up and down also change the
 * held cards themselves. Cursor, hand and pile counts are all shared through statics, so the order
 * of writes and calls matters.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ColumnKeys.h"
#include "game/table/Klondike.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The keys of Klondike's table after select: the cursor's moves between the zones, the
// automatic foundation moves, the hint and undo. Every cursor move ends in PLAY_RETARGET.

namespace klondike {
namespace {

bool holding() { return statics().cGame_s_heldCount > 0; }
bool stockHolds() { return statics().cGame_s_stockCount > 0; }
bool wasteHolds() { return statics().cGame_s_wasteCount > 0; }
bool holdsCard(std::int32_t slot) { return card::present(slotOf(foundationPile(slot), 0)); }
// Reads card 0 of the hand without a check, so it is called only where cards are known to be held.
std::int32_t heldSuit() { return card::suit(heldCard(0)); }

// The stock when it holds cards, else the waste when it does; false when neither.
bool toStockOrWaste()
{
    if (stockHolds()) {
        CardTable::toZone(kStock);
    } else if (wasteHolds()) {
        CardTable::toZone(kWaste);
    } else {
        return false;
    }
    return true;
}

void columnStep(std::int32_t dir)
{
    CardTable::moveColumnCursor(dir, holding());
    CardTable::toZone(kTableau);
}

// Skips empty foundations: from slot 1 with slot 2 empty and slot 3 filled, the cursor goes to 3.
// Past the last filled one it wraps to the stock or waste.
void rightFromFoundation()
{
    const std::int32_t slot = statics().cGame_s_zoneSlot;
    for (std::int32_t i = slot + 1; i < 4; ++i) {
        if (holdsCard(i)) {
            CardTable::toFoundation(i);
            return;
        }
    }
    // Set first as the fallback: when stock and waste are both empty, the cursor stays on
    // foundation 0.
    CardTable::toFoundation(0);
    toStockOrWaste();
}

void right()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau: columnStep(3); break;
    case kFoundations:
        if (!holding()) rightFromFoundation();
        break;
    case kStock:
        if (wasteHolds() || (holding() && f.cGame_s_heldFrom == -1)) {
            CardTable::toZone(kWaste);
        } else {
            CardTable::toFoundation(firstFilledFoundation());
        }
        break;
    // A held card is led to its own suit's slot, since select on a foundation does not test the
    // suit.
    default: CardTable::toFoundation(holding() ? heldSuit() : firstFilledFoundation()); break;
    }
}

// Mirrors the step right, but tries the waste before the stock because the waste is the nearer of
// the two from this side.
void leftFromFoundation()
{
    const std::int32_t slot = statics().cGame_s_zoneSlot;
    for (std::int32_t i = slot - 1; i >= 0; --i) {
        if (holdsCard(i)) {
            CardTable::toFoundation(i);
            return;
        }
    }
    CardTable::toFoundation(0);
    if (wasteHolds()) {
        CardTable::toZone(kWaste);
    } else if (stockHolds()) {
        CardTable::toZone(kStock);
    }
}

void left()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau: columnStep(2); break;
    case kFoundations:
        if (!holding()) {
            leftFromFoundation();
        } else if (f.cGame_s_heldFrom == kFromWaste) {
            CardTable::toZone(kWaste);
        }
        break;
    case kWaste:
        // The stock is entered even when empty, because selecting it there is what turns a filled
        // waste over.
        if (!holding()) CardTable::toZone(kStock);
        break;
    default: break;
    }
}

void upFromColumn()
{
    const StaticFields& f = statics();
    // Tested before the own-column case, so a single held card heads for its foundation even over
    // the column it came from.
    if (f.cGame_s_heldCount == 1) {
        CardTable::toFoundation(heldSuit());
    } else if (holding() && f.cGame_s_cursorPile == f.cGame_s_heldFrom) {
        // No record of its own: the lift's pick-up records stay, so the drop of the cards
        // still held undoes to the table before the whole lift.
        CardTable::dropHeldCard(false, false);
    } else if (holding()) {
        // The last held card is the one that must fit the column's card. A fit starts the same
        // put-down as select does; otherwise the key does nothing.
        if (CardTable::canStackOn(heldCard(f.cGame_s_heldCount - 1), cursorCard())) {
            CardTable::setHandAction(4);
            statics().cGame_s_playPhase = PLAY_HAND_DONE;
        }
    } else if (!toStockOrWaste()) {
        CardTable::toZone(kFoundations);
    }
}

void up()
{
    const std::int32_t zone = statics().cGame_s_zone;
    if (zone == kTableau) {
        upFromColumn();
    } else if (zone == kFoundations && !holding()) {
        toStockOrWaste();
    }
}

// Below the foundations lie columns 3..6; an empty one with nothing held gives way to the
// next column holding cards, away from the nearer edge.
void downFromFoundation()
{
    StaticFields& f = statics();
    const std::int32_t pile = f.cGame_s_zoneSlot + 3;
    f.cGame_s_cursorPile = pile;
    CardTable::moveColumnCursor(1, false);
    if (!holding() && !card::present(slotOf(tablePile(pile), 0))) {
        CardTable::moveColumnCursor(pile < kColumns / 2 ? 3 : 2, false);
    }
    CardTable::toZone(kTableau);
}

void down()
{
    StaticFields& f = statics();
    // Taken before the switch moves the cursor, so the box lies around the hand's present place: a
    // hand at (100, 200) gives a box from (85, 180), 80 wide and 70 high.
    if (const TesselPlayer* hand = f.cGame_s_handPlayer) {
        CardTable::setRedrawBox(hand->m_x - 15, hand->m_y - 20, 80, 70);
    }
    switch (f.cGame_s_zone) {
    case kTableau:
        // The reverse of up's drop: over the column the cards came from, down takes one more
        // face-up card into the hand.
        if (holding() && f.cGame_s_cursorPile == f.cGame_s_heldFrom && card::faceUp(cursorCard()) &&
            card::present(cursorCard())) {
            CardTable::pickUpCard();
            CardTable::setHandAction(3);
        }
        break;
    case kFoundations: downFromFoundation(); break;
    case kStock:
        // Starting left of column 0 lets the step right land on column 0. From the waste the start
        // is 0, so the step begins one column further on.
        f.cGame_s_cursorPile = -1;
        columnStep(3);
        break;
    default:
        f.cGame_s_cursorPile = 0;
        columnStep(3);
        break;
    }
}

void toStockKey()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        if (!holding()) {
            if (!toStockOrWaste()) CardTable::toZone(kFoundations);
        } else if (f.cGame_s_heldFrom == kFromWaste) {
            CardTable::toZone(kWaste);
        } else {
            // Reached with cards from a column or a foundation, which have no way back to the
            // stock or waste.
            CardTable::toFoundation(heldSuit());
        }
        break;
    case kFoundations:
    case kWaste:
        if (!holding() && stockHolds()) CardTable::toZone(kStock);
        break;
    default: break;
    }
}

void toFoundationsKey()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        // Two or more held cards match neither branch, so the key leaves them where they are.
        if (f.cGame_s_heldCount == 1) {
            CardTable::toZone(kFoundations);
        } else if (!holding()) {
            CardTable::toFoundation(lastFilledFoundation());
        }
        break;
    case kFoundations:
        if (!holding()) CardTable::toFoundation(lastFilledFoundation());
        break;
    default: CardTable::toFoundation(lastFilledFoundation()); break;
    }
}

void toEdgeColumn(bool first)
{
    StaticFields& f = statics();
    // The start lies just outside the row so that the edge column itself can be reached: with
    // seven columns, the last is found by stepping left from 7.
    f.cGame_s_cursorPile = first ? -1 : tablePileCount();
    CardTable::moveColumnCursor(first ? 3 : 2, holding());
    CardTable::toZone(kTableau);
}

void autoMoves()
{
    StaticFields& f = statics();
    // Leaves before the resets below, so a command already pending keeps its move count.
    if (f.cGame_s_commandPending) return;
    if (holding()) {
        CardTable::setCursorAnim(2);
        return;
    }
    f.cGame_s_autoMoveCount = 0;
    f.cGame_s_fastHand = false;
    CardTable::startFoundationCommand();
}

// The search runs before showHint and leaves the move in the hint fields; false means that even a
// cycle restarted from the first candidate found none.
void hint() { CardTable::showHint(CardTable::findHintKlondikeYukon()); }

// The order is binding: the handlers in the braces share one signature, so swapping two would
// still compile and silently exchange their keys.
constexpr columnkeys::Keys kKeys{
    {&right, &left, &up, &down}, &toStockKey, &toFoundationsKey, &toEdgeColumn, &autoMoves, &hint};

}  // namespace

bool navigate() { return columnkeys::navigate(kKeys); }

}  // namespace klondike
