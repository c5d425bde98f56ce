/*
 * Turns one action code into a change of cursor, hand or piles. The dispatcher at the end picks a
 * handler by zone; the bouquet's handler passes some codes on to the beds' one, while the
 * foundations' handler ignores codes it does not list. Handlers mostly split on whether cards are
 * held and where they came from, so heldCount and heldFrom must be right before the next code
 * arrives. Putting cards on a bed only starts here and ends in PLAY_HAND_DONE; drops on a
 * foundation or the bouquet are completed at once.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Flower garden's action handler: what each action code does, by the cursor's zone. Every
// cursor move ends in PLAY_RETARGET, which makes zone and pile agree.

namespace flower {
namespace {

// Directions for moveColumnCursor, not action codes: code 1 steps with 2, and code 2 with 3.
constexpr std::int32_t kLeftDir = 2;
constexpr std::int32_t kRightDir = 3;

StaticFields& fields() { return statics(); }
bool holding() { return fields().cGame_s_heldCount > 0; }
std::int32_t cursorCard()
{
    return cardAt(fields().cGame_s_cursorPile, fields().cGame_s_cursorCard);
}

void toPile(std::int32_t pile, std::int32_t cardIndex)
{
    StaticFields& f = fields();
    f.cGame_s_cursorPile = pile;
    f.cGame_s_cursorCard = cardIndex;
    // The zone is set here and not left to syncCursorZone, which returns early while the zone is
    // still the foundations and would keep the cursor there.
    f.cGame_s_zone = pile == kBouquet ? kBouquetZone : kBedZone;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void toBed(std::int32_t bed) { toPile(bed, bedLast(bed)); }

void putDown()
{
    // The cards stay in the hand until handDone meets action 4 and drops them.
    CardTable::setHandAction(4);
    fields().cGame_s_playPhase = PLAY_HAND_DONE;
}

// From pile from, moveColumnCursor's way (empty piles skipped unless allowed).
void stepFrom(std::int32_t from, std::int32_t dir, bool allowEmpty)
{
    fields().cGame_s_cursorPile = from;
    CardTable::moveColumnCursor(dir, allowEmpty);
}

void lastPileKey()
{
    const StaticFields& f = fields();
    if (!holding()) {
        // Pile 7 is one past the bouquet, so the step left tries the bouquet first. Starting from
        // 6 instead reaches bed 5, for a hand the bouquet does not take: one from a bed, or more
        // than one card.
        stepFrom(kBouquet + 1, kLeftDir, false);
    } else if (heldFromBed() || f.cGame_s_heldCount > 1) {
        stepFrom(kBouquet, kLeftDir, true);
    } else {
        stepFrom(kBouquet + 1, kLeftDir, true);
    }
}

void bouquetKey()
{
    if (!holding()) {
        // An empty bouquet leaves the cursor alone, as syncCursorZone would only move it off
        // again.
        if (bouquetCount() > 0) toPile(kBouquet, 0);
    } else {
        CardTable::targetFoundationFlowerGarden();
    }
}

void pickUpBed()
{
    StaticFields& f = fields();
    f.cGame_s_gardenNodeB = f.cGame_s_cursorCard;
    // bedTakesHeld, pickMore and putOneBack later compare the cursor's pile with this source.
    f.cGame_s_gardenNodeA = f.cGame_s_heldFrom = f.cGame_s_cursorPile;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void selectBed()
{
    const StaticFields& f = fields();
    const std::int32_t bed = f.cGame_s_cursorPile;
    if (!holding()) {
        if (bedEmpty(bed)) {
            // Nothing was lifted or moved, so play returns to input without a retarget.
            CardTable::setHandAction(-1);
            fields().cGame_s_playPhase = PLAY_INPUT;
        } else {
            pickUpBed();
        }
    } else if (bedTakesHeld()) {
        fields().cGame_s_zone = kBedZone;
        putDown();
    } else {
        refuse();
    }
}

// Held cards from a bed never go to the bouquet: the step goes past it.
void sideStep(std::int32_t dir)
{
    StaticFields& f = fields();
    if (!holding()) {
        CardTable::moveColumnCursor(dir, false);
        if (f.cGame_s_cursorPile == kBouquet) {
            // An empty hand enters the strip at its middle: 16 cards give index 8.
            toPile(kBouquet, bouquetCount() / 2);
        } else {
            toBed(f.cGame_s_cursorPile);
        }
        return;
    }
    // Empty beds count as stops now, because held cards may go down on them.
    CardTable::moveColumnCursor(dir, true);
    if (heldFromBed() && f.cGame_s_cursorPile == kBouquet) CardTable::moveColumnCursor(dir, true);
    if (f.cGame_s_cursorPile == kBouquet) {
        // A returned card goes to the end, so the cursor aims there; syncCursorZone clamps it to
        // the last card until the card is back.
        toPile(kBouquet, bouquetCount());
    } else {
        toBed(f.cGame_s_cursorPile);
    }
}

// Two or more held: one goes back onto their own bed, or onto an empty bed, which becomes
// their bed. Back on their own bed it writes no record: its pick-up record stays, so the
// records of the cards still held stay with it.
void putOneBack()
{
    StaticFields& f = fields();
    const std::int32_t bed = f.cGame_s_cursorPile;
    CardTable::dropHeldCard(false, bed != f.cGame_s_heldFrom);
    // The new bed becomes the source, so a later pick-up or put-back of the run is matched against
    // it.
    f.cGame_s_gardenNodeA = f.cGame_s_heldFrom = bed;
    f.cGame_s_gardenNodeB = f.cGame_s_cursorCard;
    if (f.cGame_s_heldCount == 0) f.cGame_s_gardenNodeA = -1;
}

void upOnBeds()
{
    const StaticFields& f = fields();
    // A foundation takes one card at a time, so a single card aims for it, while a larger hand is
    // first reduced one card per press.
    if (f.cGame_s_heldCount == 1) {
        CardTable::targetFoundationFlowerGarden();
    } else if (holding() &&
               (f.cGame_s_cursorPile == f.cGame_s_heldFrom || bedEmpty(f.cGame_s_cursorPile))) {
        putOneBack();
    } else {
        CardTable::setCursorAnim(2);
    }
}

// One more card of the run, on the bed the cards came from only: a hand of two beds would
// go back to one of them on undo.
void pickMore()
{
    StaticFields& f = fields();
    if (!holding()) return;
    const bool ownBed = f.cGame_s_cursorPile == f.cGame_s_heldFrom;
    // The card under the cursor must be able to carry the deepest held one: after a 5 and a 6,
    // only a 7 is added. On their own bed a card that does not fit changes nothing and plays no
    // animation.
    if (ownBed && card::present(cursorCard()) &&
        CardTable::canBuildDown(deepestHeld(), cursorCard())) {
        f.cGame_s_gardenNodeB = f.cGame_s_cursorCard;
        f.cGame_s_gardenNodeA = f.cGame_s_cursorPile;
        CardTable::pickUpCard();
        CardTable::setHandAction(3);
    } else if (!ownBed) {
        CardTable::setCursorAnim(2);
    }
}

void onBeds(std::int32_t code)
{
    switch (code) {
    case 1: sideStep(kLeftDir); break;
    case 2: sideStep(kRightDir); break;
    case 3: upOnBeds(); break;
    case 4:
    case 10: pickMore(); break;
    case 5: selectBed(); break;
    case 7: bouquetKey(); break;
    case 8: toBed(0); break;
    case 9: lastPileKey(); break;
    default: break;
    }
}

void bedUnderFoundations()
{
    const StaticFields& f = fields();
    const std::int32_t below = slotOf(f.cGame_s_gardenTable, 2);
    const std::int32_t above = slotOf(f.cGame_s_gardenTable, 3);
    // The first slot wins if it names a bed, otherwise the second is used: 6 and 4 give bed 4. A
    // number above 6 leaves the cursor where it is.
    const std::int32_t pile = below < kBeds ? below : above;
    if (pile == kBouquet) {
        toPile(kBouquet, 0);
    } else if (pile < kBeds) {
        toBed(pile);
    }
}

void selectFoundation()
{
    // Three things must hold: one card in hand, the cursor on that card's suit, and the next rank
    // in turn.
    const StaticFields& f = fields();
    if (f.cGame_s_heldCount == 1 && card::suit(heldCard(0)) == f.cGame_s_zoneSlot &&
        fitsFoundation(heldCard(0))) {
        CardTable::setHandAction(-1);
        CardTable::dropAllHeld(false);
        CardTable::setCursorAnim(1);
        // The drop is complete and handDone will not run for it, so the end of the game is tested
        // here.
        checkEnd();
        fields().cGame_s_playPhase = PLAY_RETARGET;
    } else {
        refuse();
    }
}

void onFoundations(std::int32_t code)
{
    const StaticFields& f = fields();
    // Such a card came from the strip on the right, so right and the last-pile key take its cursor
    // back by way of restoreCursorFlowerGarden.
    const bool oneFromBouquet = f.cGame_s_heldCount == 1 && !heldFromBed();
    switch (code) {
    case 2:
        if (!holding() && bouquetCount() > 0) toPile(kBouquet, 0);
        if (oneFromBouquet) CardTable::restoreCursorFlowerGarden();
        break;
    case 4: bedUnderFoundations(); break;
    case 5: selectFoundation(); break;
    case 8: toBed(0); break;
    case 9:
        if (oneFromBouquet) {
            CardTable::restoreCursorFlowerGarden();
        } else {
            lastPileKey();
        }
        break;
    default: break;
    }
}

void moveBouquetCursor(std::int32_t by)
{
    StaticFields& f = fields();
    const std::int32_t j =
        std::clamp(f.cGame_s_bouquetCursor + by, 0, std::max(bouquetCount() - 1, 0));
    toPile(kBouquet, j);
}

void pickFromBouquet()
{
    StaticFields& f = fields();
    CardTable::takeFromPileFlowerGarden(1);
    CardTable::compactBouquetFlowerGarden();
    // If nothing was taken, no source is set and no undo record or move is written.
    if (!holding()) return;
    f.cGame_s_gardenNodeA = f.cGame_s_heldFrom = kBouquet;
    f.cGame_s_gardenNodeB = f.cGame_s_cursorCard;
    // Unlike the bed pick-up, which leaves this to pickUpCard, this path writes its own record,
    // once the gap is closed and the source is set.
    CardTable::recordUndo(undo::kPickUp, true);
    CardTable::recordMove(2, heldCard(0), -1);
    CardTable::setHandAction(3);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void selectBouquet()
{
    StaticFields& f = fields();
    if (!holding()) {
        pickFromBouquet();
    } else if (!heldFromBed()) {
        CardTable::dropHeldFlowerGarden();
        CardTable::compactBouquetFlowerGarden();
        CardTable::setHandAction(4);
        // Read after the gap is closed, so it names the returned card: 15 cards plus one give
        // index 15.
        f.cGame_s_cursorCard = bouquetCount() - 1;
        f.cGame_s_playPhase = PLAY_RETARGET;
    } else {
        // Cards from a bed are turned away, so the bouquet takes back only what came from it.
        refuse();
    }
}

void onBouquet(std::int32_t code)
{
    if (!holding() && (code == 3 || code == 4)) {
        moveBouquetCursor(code == 3 ? -1 : 1);
    } else if (holding() && (code == 3 || code == 6 || code == 7)) {
        CardTable::targetFoundationFlowerGarden();
    } else if (code == 5) {
        // Down and pick-more stop short of onBeds: with a bouquet card held, pickMore would see
        // the bouquet as the hand's own bed and could lift a second card. Steps aside, first bed
        // and last pile work as on the beds.
        selectBouquet();
    } else if (code != 4 && code != 10) {
        onBeds(code);
    }
}

}  // namespace

bool bedTakesHeld()
{
    const std::int32_t bed = fields().cGame_s_cursorPile;
    // Their own bed is accepted without a rank test, since a dealt bed need not be in order: a 6
    // lifted off a 2 may go back.
    return bedEmpty(bed) || bed == fields().cGame_s_heldFrom ||
           CardTable::canBuildDown(deepestHeld(), cursorCard());
}

}  // namespace flower

void CardTable::doActionFlowerGarden(std::int32_t code)
{
    using namespace flower;
    switch (statics().cGame_s_zone) {
    case kFoundations: onFoundations(code); break;
    case kBouquetZone: onBouquet(code); break;
    // Any zone other than the foundations or the bouquet is handled as the beds.
    default: onBeds(code); break;
    }
}
