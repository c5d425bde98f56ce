/*
 * Carries out a select press by zone, after giving the quick move to a foundation the first
 * chance. The handlers start a hand action and set the play phase that follows: PLAY_RETARGET
 * after a pick-up, PLAY_HAND_DONE after a put-down, a turn or a stock action. heldCount and
 * heldFrom link one press to the next, since they decide whether cards may be put down and where
 * they may return.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Klondike.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select on Klondike's table: what it does depends on the zone under the cursor and on
// whether cards are held.

namespace klondike {
namespace {

void putDown()
{
    CardTable::setHandAction(4);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

void refuse()
{
    CardTable::setCursorAnim(2);
    cursorBackToHeld();
}

// from is a column number, kFromWaste or kFromFoundation; later presses compare it with the
// cursor's place to let the cards go back.
void pickUp(std::int32_t from)
{
    statics().cGame_s_heldFrom = from;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    statics().cGame_s_playPhase = PLAY_RETARGET;
}

// A column end not yet turned goes into the hand to come back face up.
void turnColumnEnd()
{
    StaticFields& f = statics();
    // Saved before the slot is cleared below, or the card's value would be lost.
    f.cGame_s_movingCard = cursorCard();
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
    CardTable::setRedrawBox(kColumnX + kColumnWidth * f.cGame_s_cursorPile,
                            kColumnY + kStep * f.cGame_s_cursorCard, kColumnWidth, 45);
    CardTable::setHandAction(2);
    CardTable::setCursorAnim(1);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void selectColumn()
{
    const StaticFields& f = statics();
    if (f.cGame_s_heldCount > 0) {
        const std::int32_t bottom = heldCard(f.cGame_s_heldCount - 1);
        // Cards may return to their own column without the stacking test, as the card beneath them
        // need not be one they fit.
        if (f.cGame_s_cursorPile == f.cGame_s_heldFrom ||
            CardTable::canStackOn(bottom, cursorCard())) {
            putDown();
        } else {
            refuse();
        }
        return;
    }
    const std::int32_t c = cursorCard();
    if (!card::present(c)) return;
    if (card::faceUp(c)) {
        pickUp(f.cGame_s_cursorPile);
    } else {
        turnColumnEnd();
    }
}

// The suit is not tested: while cards are held the cursor only reaches their suit's
// foundation.
void selectFoundation()
{
    const StaticFields& f = statics();
    // Only a single card can be put down here; a held run is refused, and so is an empty
    // foundation with an empty hand.
    if (f.cGame_s_heldCount == 1 && fitsFoundationSlot(heldCard(0), f.cGame_s_zoneSlot)) {
        putDown();
    } else if (f.cGame_s_heldCount == 0 &&
               card::present(slotOf(foundationPile(f.cGame_s_zoneSlot), 0))) {
        pickUp(kFromFoundation);
    } else {
        refuse();
    }
}

void selectStock()
{
    StaticFields& f = statics();
    if (f.cGame_s_stockCount > 0) {
        // The stock is the deck's tail, so this must be read before the count drops: with 52 cards
        // and 24 in stock it takes index 28, and the next press 29.
        f.cGame_s_movingCard = slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
        CardTable::setHandAction(1);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        f.cGame_s_stockCount -= 1;
        if (f.cGame_s_stockCount == 0) f.cGame_s_stateChanged = true;
    } else if (f.cGame_s_wasteCount > 0) {
        CardTable::setHandAction(7);
        f.cGame_s_stateChanged = true;
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

void selectWaste()
{
    const StaticFields& f = statics();
    if (f.cGame_s_wasteCount > 0 && f.cGame_s_heldCount == 0) {
        // Cards held from elsewhere match neither branch, so the press is ignored without the
        // refusal animation.
        pickUp(kFromWaste);
    } else if (f.cGame_s_heldCount > 0 && f.cGame_s_heldFrom == kFromWaste) {
        putDown();
    }
}

}  // namespace

void select()
{
    if (CardTable::quickMoveToFoundation()) return;
    switch (statics().cGame_s_zone) {
    case kTableau: selectColumn(); break;
    case kFoundations: selectFoundation(); break;
    case kStock: selectStock(); break;
    case kWaste: selectWaste(); break;
    default: break;
    }
}

}  // namespace klondike
