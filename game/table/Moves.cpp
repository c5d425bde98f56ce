/*
 * Moves cards between the table and the held hand, checking first and changing piles only
 * afterwards. A pick-up reads the card at the cursor place, records the undo, clears the place and
 * appends the card to the hand. dropAllHeld tests the target for room, records one undo for the
 * whole drop, then takes cards from the hand. The quick move only judges whether a card fits its
 * suit's foundation and sets the hand action. All of it works on shared static fields, chiefly the
 * cursor, heldCards and heldCount.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Cards into the hand and out of it. A move that would leave an array (a full hand, a full
// column, foundation or cell) is refused with the figure's refusal and changes nothing; an
// empty place gives nothing, and nothing is recorded for it.

namespace {

constexpr std::int32_t kTableau = 0;
constexpr std::int32_t kFoundations = 1;
constexpr std::int32_t kWaste = 3;
constexpr std::int32_t kCells = 4;
// Names its card by cursorPile and cursorCard as the tableau does, but only for the quick move; a
// pick-up finds no card here and dropAllHeld refuses.
constexpr std::int32_t kOwnZone = 5;

void refuse() { CardTable::setCursorAnim(2); }

// The card that a pick-up at the cursor place takes; 0 for none.
std::int32_t cardToPick()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau: return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    case kWaste: return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
    case kCells: return slotOf(f.cGame_s_freeCells, f.cGame_s_cellSlot);
    case kFoundations: {
        const ByteArray* pile = foundationPile(f.cGame_s_zoneSlot);
        return slotOf(pile, lastCardIndex(pile));
    }
    default: return 0;
    }
}

// Runs only after cardToPick has found a card, so wasteCount can't drop below zero and the default
// case can only be a foundation.
void takePicked()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
        if (f.cGame_s_cursorCard > 0) f.cGame_s_cursorCard -= 1;
        break;
    case kWaste:
        f.cGame_s_wasteCount -= 1;
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
        break;
    case kCells: putSlot(f.cGame_s_freeCells, f.cGame_s_cellSlot, 0); break;
    default: {
        ByteArray* pile = foundationPile(f.cGame_s_zoneSlot);
        putSlot(pile, lastCardIndex(pile), 0);
        if (!f.cGame_s_undoSuspended) f.cGame_s_clearedCards -= 1;
        break;
    }
    }
}

// The last held card leaves the hand.
std::int32_t takeLastHeld()
{
    StaticFields& f = statics();
    // Counted down first because the last card sits at heldCount - 1: with three held, slot 2 is
    // read and cleared. Callers make sure the hand isn't empty.
    f.cGame_s_heldCount -= 1;
    const std::int32_t c = slotOf(f.cGame_s_heldCards, f.cGame_s_heldCount);
    putSlot(f.cGame_s_heldCards, f.cGame_s_heldCount, 0);
    return c;
}

// The first held card leaves the hand; the others move down by one.
std::int32_t takeFirstHeld()
{
    StaticFields& f = statics();
    ByteArray* held = f.cGame_s_heldCards;
    const std::int32_t c = slotOf(held, 0);
    f.cGame_s_heldCount -= 1;
    // The count is already lowered, so i + 1 stops at the old last card: with three held, slots 1
    // and 2 move to 0 and 1, then slot 2 is cleared.
    for (std::int32_t i = 0; i < f.cGame_s_heldCount; ++i) putSlot(held, i, slotOf(held, i + 1));
    putSlot(held, f.cGame_s_heldCount, 0);
    return c;
}

// The place a drop on the cursor zone needs is there.
bool dropFits()
{
    const StaticFields& f = statics();
    const std::int32_t n = f.cGame_s_heldCount;
    switch (f.cGame_s_zone) {
    case kTableau: {
        const ByteArray* pile = tablePile(f.cGame_s_cursorPile);
        // The whole hand must fit, not just the next card: 17 cards plus 3 held need a length of
        // at least 20.
        return pile != nullptr && CardTable::countLeading(pile) + n <= pile->m_length;
    }
    case kWaste: return f.cGame_s_wasteCount < lengthOf(f.cGame_s_waste);
    case kFoundations: {
        const ByteArray* pile = foundationPile(f.cGame_s_zoneSlot);
        return pile != nullptr && CardTable::countLeading(pile) + n <= pile->m_length;
    }
    case kCells:
        return f.cGame_s_cellSlot >= 0 && f.cGame_s_cellSlot < lengthOf(f.cGame_s_freeCells) &&
               !card::present(slotOf(f.cGame_s_freeCells, f.cGame_s_cellSlot));
    default: return false;
    }
}

void dropOnTableau(bool fromFront)
{
    StaticFields& f = statics();
    // Worked out before the loop, because dropHeldCard sets heldFrom to -1 with the last card. The
    // loop ends only because dropFits has found room for the whole hand: a refused drop would
    // leave heldCount unchanged.
    f.cGame_s_uncountedDrop = f.cGame_s_heldFrom == f.cGame_s_cursorPile;
    while (f.cGame_s_heldCount > 0) CardTable::dropHeldCard(fromFront, false);
    f.cGame_s_uncountedDrop = false;
}

void dropOnFoundation()
{
    StaticFields& f = statics();
    CardTable::setCursorAnim(1);
    ByteArray* pile = foundationPile(f.cGame_s_zoneSlot);
    while (f.cGame_s_heldCount > 0) {
        f.cGame_s_clearedCards += 1;
        const std::int32_t c = takeLastHeld();
        putSlot(pile, CardTable::countLeading(pile), c);
        f.cGame_s_uncountedDrop = f.cGame_s_heldFrom < -1;
        CardTable::recordMove(1, c, f.cGame_s_zoneSlot);
    }
}

}  // namespace

void CardTable::pickUpCard()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    const ByteArray* held = f.cGame_s_heldCards;
    if (held == nullptr || f.cGame_s_heldCount >= held->m_length) {
        refuse();
        return;
    }
    const std::int32_t c = cardToPick();
    if (!card::present(c)) return;
    // Recorded while the card is still in its place. The card is already kept in c, because
    // takePicked clears the slot.
    recordUndo(undo::kPickUp, true);
    takePicked();
    putSlot(f.cGame_s_heldCards, f.cGame_s_heldCount, c);
    f.cGame_s_heldCount += 1;
    recordMove(2, c, -1);
}

// The card goes after the column's last card, whatever card the cursor names.
void CardTable::dropHeldCard(bool fromFront, bool writeUndo)
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    const std::int32_t slot = countLeading(pile);
    if (f.cGame_s_heldCount > 0 && slot >= lengthOf(pile)) {
        refuse();
        return;
    }
    // dropOnTableau passes false, since dropAllHeld has already recorded one undo for the whole
    // hand.
    if (writeUndo) recordUndo(undo::kDrop, true);
    std::int32_t c = 0;
    if (f.cGame_s_heldCount > 0) {
        // The hand keeps the order of picking up. With a 4 and then a 5 picked from a column's
        // end, taking the last first lays 5 then 4, as they lay before; taking the first lays 4
        // then 5.
        c = fromFront ? takeFirstHeld() : takeLastHeld();
        putSlot(pile, slot, c);
        f.cGame_s_cursorCard = slot;
        if (f.cGame_s_heldCount == 0) {
            f.cGame_s_heldFrom = -1;
            setHandAction(-1);
        }
    }
    moveColumnCursor(1, false);
    recordMove(1, c, -1);
}

void CardTable::dropAllHeld(bool fromFront)
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_heldCount <= 0) return;
    if (!dropFits()) {
        refuse();
        return;
    }
    recordUndo(undo::kDrop, true);
    switch (f.cGame_s_zone) {
    case kTableau: dropOnTableau(fromFront); break;
    case kWaste:
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, takeLastHeld());
        f.cGame_s_wasteCount += 1;
        f.cGame_s_uncountedDrop = f.cGame_s_heldFrom < -1;
        recordMove(1, card::kNone, -1);
        break;
    case kFoundations: dropOnFoundation(); break;
    default:
        putSlot(f.cGame_s_freeCells, f.cGame_s_cellSlot, takeLastHeld());
        f.cGame_s_uncountedDrop = f.cGame_s_heldFrom < -1;
        recordMove(1, card::kNone, f.cGame_s_cellSlot);
        break;
    }
    f.cGame_s_uncountedDrop = false;
    // The waste and a cell take one card per drop, so others may still be held, and heldFrom must
    // then go on naming their source.
    if (f.cGame_s_heldCount == 0) f.cGame_s_heldFrom = -1;
}

// True means the request was taken up, even when sendToFoundation refuses the card. With cards in
// the hand the request is left alone.
bool CardTable::quickMoveToFoundation()
{
    const StaticFields& f = statics();
    if (!f.cGame_s_quickMoveRequest || f.cGame_s_heldCount > 0) return false;
    sendToFoundation();
    return true;
}

namespace {

std::int32_t quickMoveCard()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
    case kOwnZone: return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    case kWaste: return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
    case kCells: return slotOf(f.cGame_s_freeCells, f.cGame_s_cellSlot);
    default: return 0;
    }
}

// Foundation by suit: the first card (an Ace, or the reserve game's base rank), a Two on an
// Ace, or one rank above the top.
bool fitsFoundation(std::int32_t c)
{
    const StaticFields& f = statics();
    const std::int32_t v = f.cGame_s_variant;
    const bool klondikeLike =
        v == STATE_KLONDIKE || v == STATE_FREECELL || v == STATE_YUKON || v == STATE_FLOWER_GARDEN;
    if (!klondikeLike && v != STATE_THIRTEEN_RESERVE) return false;
    const ByteArray* pile = foundationPile(card::suit(c));
    if (pile == nullptr || CardTable::countLeading(pile) >= pile->m_length) return false;
    const std::int32_t top = slotOf(pile, lastCardIndex(pile));
    if (!card::present(top)) {
        const std::int32_t first = v == STATE_THIRTEEN_RESERVE ? f.cGame_s_baseCard : card::kAce;
        return card::rank(c) == first;
    }
    // An Ace is tested apart from the difference below, which relies on codes rising by one from
    // Two to King: a Five on a Four is 3 - 2 = 1.
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    return card::rank(c) - card::rank(top) == 1;
}

}  // namespace

// No pile changes here; what follows is driven by hand action 5 and the new play phase.
void CardTable::sendToFoundation()
{
    StaticFields& f = statics();
    const std::int32_t c = quickMoveCard();
    if (!card::present(c) || !card::faceUp(c) || !fitsFoundation(c)) {
        refuse();
        return;
    }
    f.cGame_s_quickMoveRequest = false;
    setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}
