/*
 * Turns one press of select into a pick-up, a put-down, a refusal or a turned stock card. A quick
 * move to the foundation is tried first and, when made, ends the press. Otherwise the cursor's
 * zone picks the handler, which goes by the held count and by heldFrom, the place the held cards
 * came from. The hand's action and the play phase are set together, so the main loop's next step
 * matches what the hand is doing.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ThirteenReserve.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select on the thirteen-card reserve's table, by the zone under the cursor and what is held.
// The reserve acts only while it holds cards: its last card is the one in play.

namespace thirteen {
namespace {

bool holding() { return statics().cGame_s_heldCount > 0; }

void putDown()
{
    CardTable::setHandAction(4);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

void pickUp(std::int32_t from)
{
    // The source is noted at the lift because refuse() and pileTakesHeld() go by it while the
    // cards are held.
    statics().cGame_s_heldFrom = from;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    statics().cGame_s_playPhase = PLAY_RETARGET;
}

// The cursor goes back where the held cards came from.
void refuse()
{
    StaticFields& f = statics();
    CardTable::setCursorAnim(2);
    if (f.cGame_s_heldFrom == kFromWaste) {
        f.cGame_s_zone = kWaste;
    } else if (f.cGame_s_heldFrom == kFromReserve) {
        f.cGame_s_zone = kReserve;
    } else if (f.cGame_s_heldFrom >= 0) {
        f.cGame_s_cursorPile = f.cGame_s_heldFrom;
        f.cGame_s_zone = kTableau;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void selectPile()
{
    const StaticFields& f = statics();
    const std::int32_t pile = f.cGame_s_cursorPile;
    if (holding()) {
        dropOnCursorPile();
    } else if (!pileEmpty(pile)) {
        pickUp(pile);
    }
}

void selectWaste()
{
    const StaticFields& f = statics();
    if (!holding() && f.cGame_s_wasteCount > 0) {
        pickUp(kFromWaste);
    } else if (holding() && f.cGame_s_heldFrom == kFromWaste) {
        // Only cards lifted from the waste can go back on it; with others held the press has no
        // effect.
        putDown();
    }
}

void selectReserve()
{
    StaticFields& f = statics();
    if (!holding() && reserveCount() > 0) {
        pickUp(kFromReserve);
    } else if (f.cGame_s_heldCount == 1 && f.cGame_s_heldFrom == kFromReserve) {
        // The card goes back just behind those still there: with 12 left in slots 0 to 11, it
        // takes slot 12.
        f.cGame_s_cellSlot = reserveCount();
        putDown();
    }
}

}  // namespace

// To be asked only with cards held. The pile they came from is tested first, so a lift that
// emptied it can still be put back. Another empty pile takes just a single card from the reserve;
// a pile with cards goes by the first held card, which lands on its last one.
bool pileTakesHeld(std::int32_t pile)
{
    const StaticFields& f = statics();
    if (f.cGame_s_heldFrom == pile) return true;
    if (pileEmpty(pile)) return f.cGame_s_heldCount == 1 && f.cGame_s_heldFrom == kFromReserve;
    return neighbours(heldCard(0), lastOfPile(pile));
}

void dropOnCursorPile()
{
    if (pileTakesHeld(statics().cGame_s_cursorPile)) {
        putDown();
    } else {
        refuse();
    }
}

void select()
{
    StaticFields& f = statics();
    if (CardTable::quickMoveToFoundation()) {
        f.cGame_s_undoChainStart = true;
        return;
    }
    switch (f.cGame_s_zone) {
    case kTableau: selectPile(); break;
    case kFoundations:
        // The count comes first, so heldCard(0) is read only when one card is held. The cursor's
        // slot plays no part in the test.
        if (f.cGame_s_heldCount == 1 && fitsFoundation(heldCard(0))) {
            putDown();
        } else {
            refuse();
        }
        break;
    case kStock:
        if (f.cGame_s_stockCount > 0) CardTable::turnStockCard();
        break;
    case kWaste: selectWaste(); break;
    case kReserve: selectReserve(); break;
    default: break;
    }
}

}  // namespace thirteen
