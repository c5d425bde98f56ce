/*
 * Carries out single steps of the script that CardTable::runFamilyCommand plays. playStep starts
 * the hand action or moves the cursor, sets the phase to wait in, and returns the number of
 * operands so that the caller can move its index past them. The search step steers the script by
 * overwriting the step behind it with a carry, a draw or a recycle, so a script needs a slot after
 * kFindFoundationCard. fitsFoundation is the one rule for both the search and a card already in
 * the hand.
 */
#include "game/table/FamilySteps.h"

#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace family {
namespace {

bool klondike() { return statics().cGame_s_variant == STATE_KLONDIKE; }

void handStep(std::int32_t action, std::int32_t phase)
{
    CardTable::setHandAction(action);
    statics().cGame_s_playPhase = phase;
}

std::int32_t operand(std::int32_t k)
{
    const StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    // The index still points at the step itself while it plays, so k = 1 is the first operand. An
    // operand past the script's end reads as 0.
    const std::int32_t i = f.cGame_s_commandIndex + k;
    return command != nullptr && command->inBounds(i) ? command->data()[i] : 0;
}

void setNextStep(std::int32_t step)
{
    StaticFields& f = statics();
    IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex + 1;
    // This changes the queued script itself. When the script starts again at index 0, the search
    // runs first and writes the slot anew.
    if (command != nullptr && command->inBounds(i)) command->data()[i] = step;
}

bool fitsFoundationOf(std::int32_t c, std::int32_t foundation)
{
    return card::present(c) && card::faceUp(c) && card::suit(c) == foundation && fitsFoundation(c);
}

void cursorTo(std::int32_t zone, std::int32_t pile, std::int32_t cardIndex)
{
    StaticFields& f = statics();
    f.cGame_s_zone = zone;
    f.cGame_s_cursorPile = pile;
    f.cGame_s_cursorCard = cardIndex;
}

// The first card that fits a foundation, foundation by foundation: the waste top (Klondike),
// then each column's last card. Found: the cursor goes there and the next step carries it.
bool findFoundationCard()
{
    StaticFields& f = statics();
    for (std::int32_t foundation = 0; foundation < 4; ++foundation) {
        // With an empty waste this asks for slot -1, which slotOf reads as empty.
        const std::int32_t top = slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
        if (klondike() && f.cGame_s_wasteCount > 0 && fitsFoundationOf(top, foundation)) {
            cursorTo(3, f.cGame_s_cursorPile, f.cGame_s_cursorCard);
            return true;
        }
        for (std::int32_t i = 0; i < tablePileCount(); ++i) {
            const std::int32_t last = lastCardIndex(tablePile(i));
            if (!fitsFoundationOf(slotOf(tablePile(i), last), foundation)) continue;
            cursorTo(0, i, last);
            // Direction 1 keeps the pile just set; the call settles the card index and ends the
            // column's compression.
            if (!klondike()) CardTable::moveColumnCursor(1, false);
            return true;
        }
    }
    return false;
}

void searchStep()
{
    StaticFields& f = statics();
    const std::int32_t zone = f.cGame_s_zone;
    const std::int32_t pile = f.cGame_s_cursorPile;
    const std::int32_t cardIndex = f.cGame_s_cursorCard;
    if (findFoundationCard()) {
        setNextStep(kCarry);
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_autoMoveCount += 1;
        f.cGame_s_hintShown = false;
        return;
    }
    if (klondike() && (f.cGame_s_stockCount > 0 || f.cGame_s_wasteCount > 0)) {
        // Klondike goes on through the stock when no card fits: draw while it has cards, otherwise
        // turn the waste over. With every column open, runFamilyCommand then starts the search
        // again.
        setNextStep(f.cGame_s_stockCount > 0 ? kDraw : kRecycle);
        f.cGame_s_zone = 2;
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_autoMoveCount += 1;
        return;
    }
    // Nothing left to carry ends the queue, and with it the fast hand of a deal finishing
    // itself.
    cursorTo(zone, pile, cardIndex);
    f.cGame_s_commandPending = false;
    f.cGame_s_fastHand = false;
    f.cGame_s_playPhase = PLAY_INPUT;
    // The refusal is shown only if no automatic move was counted; a run that carried or drew
    // something just ends.
    if (f.cGame_s_autoMoveCount == 0) CardTable::setCursorAnim(2);
}

void turnCardStep()
{
    StaticFields& f = statics();
    ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    // The card is read before its slot is cleared; from then on cGame_s_movingCard alone holds it.
    f.cGame_s_movingCard = slotOf(pile, f.cGame_s_cursorCard);
    putSlot(pile, f.cGame_s_cursorCard, 0);
    CardTable::setHandAction(2);
    CardTable::setCursorAnim(1);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void drawStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_stockCount <= 0) return;
    // The stock is the deck's tail: with 52 cards and 24 in stock the next one is slot 28, and
    // after the count drops to 23 it is slot 29. The count must therefore be lowered after the
    // read.
    f.cGame_s_movingCard = slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
    handStep(1, PLAY_HAND_DONE);
    f.cGame_s_stockCount -= 1;
}

}  // namespace

bool fitsFoundation(std::int32_t c)
{
    const ByteArray* pile = foundationPile(card::suit(c));
    if (pile == nullptr || CardTable::countLeading(pile) >= pile->m_length) return false;
    const std::int32_t top = slotOf(pile, lastCardIndex(pile));
    // An empty foundation takes the Ace, and the Ace takes the Two although their codes are 12 and
    // 0. After that the code rises by one: a Five (3) takes a Six (4).
    if (!card::present(top)) return card::rank(c) == card::kAce;
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    // King and Ace also differ by one (11 and 12), so the Ace is excluded by name; otherwise it
    // would fit on the King.
    return card::rank(c) != card::kAce && card::rank(c) - card::rank(top) == 1;
}

std::int32_t playStep(std::int32_t step)
{
    StaticFields& f = statics();
    switch (step) {
    case kPickUp:
        CardTable::pickUpCard();
        handStep(3, PLAY_RETARGET);
        return 0;
    case kPutDown: handStep(4, PLAY_HAND_DONE); return 0;
    case kFindFoundationCard: searchStep(); return 0;
    case kToFoundationZone:
        f.cGame_s_zone = 1;
        // Needs a held card: an empty hand would read as 0 and choose suit 0.
        f.cGame_s_zoneSlot = card::suit(slotOf(f.cGame_s_heldCards, 0));
        f.cGame_s_playPhase = PLAY_RETARGET;
        return 0;
    case kMoveCursor:
        cursorTo(operand(1), operand(2), operand(3));
        handStep(-1, PLAY_RETARGET);
        // Zone, pile and card index follow the step, so the caller moves on by 1 + 3 = 4.
        return 3;
    case kCarry: handStep(5, PLAY_HAND_DONE); return 0;
    case kTurnCard: turnCardStep(); return 0;
    case kDraw: drawStep(); return 0;
    case kRecycle: handStep(7, PLAY_HAND_DONE); return 0;
    // An unknown number is passed over as a step without operands.
    default: return 0;
    }
}

}  // namespace family
