/*
 * Deals Klondike and runs its play step by step, one phase per update. PLAY_RETARGET works out the
 * cursor's pixel target, PLAY_GLIDE brings the hand there, and PLAY_INPUT then takes a queued
 * command, a touch or a key. When a hand action is under way, PLAY_HAND_DONE waits for its
 * animation before the piles change, and the cycle starts again at PLAY_RETARGET. All of it works
 * on the shared static fields, as do the small card lookups and the foundation rule offered to the
 * game's other code.
 */
#include "game/table/Klondike.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FamilySteps.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Klondike: seven columns dealt 1..7 with the last card face up, a stock of 24 drawn one card
// at a time, the waste recycled any number of times. The cleared cards are the deal's score;
// a deal is lost only by the count-down of a timed game.

namespace klondike {
namespace {

constexpr std::int32_t kShortColumnsSetting = 6;
constexpr std::int32_t kNarrowSetting = 7;

// A missing settings array or an index outside it counts as off.
bool settingOn(std::int32_t i)
{
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

bool holdsCard(std::int32_t slot) { return card::present(slotOf(foundationPile(slot), 0)); }

}  // namespace

// The smaller limit wins: with both options on, column 6 gets min(5, 10) = 5, with only the narrow
// one min(18, 10) = 10.
std::int32_t maxOpen(std::int32_t column)
{
    const std::int32_t limit = settingOn(kShortColumnsSetting) ? 5 : 18;
    return column == kColumns - 1 && settingOn(kNarrowSetting) ? std::min(limit, 10) : limit;
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }

std::int32_t wasteTop()
{
    const StaticFields& f = statics();
    return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
}

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

// A result of 0 can also mean that every foundation is empty, so a caller that must tell the two
// apart has to look at the slot itself.
std::int32_t firstFilledFoundation()
{
    for (std::int32_t i = 0; i < 4; ++i) {
        if (holdsCard(i)) return i;
    }
    return 0;
}

std::int32_t lastFilledFoundation()
{
    for (std::int32_t i = 3; i >= 0; --i) {
        if (holdsCard(i)) return i;
    }
    return 0;
}

// Only ranks are compared here, not suits. A full or absent pile refuses every card.
bool fitsFoundationSlot(std::int32_t c, std::int32_t slot)
{
    const ByteArray* pile = foundationPile(slot);
    if (!card::present(c) || pile == nullptr) return false;
    const std::int32_t n = CardTable::countLeading(pile);
    if (n >= pile->m_length) return false;
    if (n == 0) return card::rank(c) == card::kAce;
    const std::int32_t top = slotOf(pile, n - 1);
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    // The Ace is ruled out by name, so its number cannot pass as one rank above the top card.
    return card::rank(c) != card::kAce && card::rank(c) - card::rank(top) == 1;
}

// A column is stored as its index from 0 and the other origins as negative codes. The zone change
// alone does not move the hand; PLAY_RETARGET makes the next step compute the new target.
void cursorBackToHeld()
{
    const std::int32_t from = statics().cGame_s_heldFrom;
    if (from == kFromFoundation) {
        CardTable::toZone(kFoundations);
    } else if (from == kFromWaste) {
        CardTable::toZone(kWaste);
    } else if (from >= 0) {
        CardTable::toColumn(from);
    }
    statics().cGame_s_playPhase = PLAY_RETARGET;
}

namespace {

// Column 6 first, seven cards, down to column 0 with one; the last of each face up.
void dealColumns()
{
    // Column 6 takes deck slots 0 to 6, column 5 slots 7 to 12, and so on until column 0 takes
    // slot 27. These 28 cards leave 24 of the 52 for the stock.
    const ByteArray* deck = statics().cGame_s_deck;
    std::int32_t next = 0;
    for (std::int32_t column = kColumns - 1; column >= 0; --column) {
        for (std::int32_t slot = 0; slot <= column; ++slot) {
            const std::int32_t c = slotOf(deck, next++);
            putSlot(tablePile(column), slot, slot == column ? c | card::kFaceUp : c);
        }
    }
}

// PLAY_RETARGET: the cursor's pixel target for its zone; held cards aim at their suit's
// foundation.
void retarget()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep,
                                  maxOpen(f.cGame_s_cursorPile));
        break;
    case kFoundations: CardTable::cursorToFoundation(kFoundationX, kColumnWidth, kRowY); break;
    case kStock:
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kRowY;
        break;
    default:
        f.cGame_s_cursorX = kWasteX;
        f.cGame_s_cursorY = kRowY;
        break;
    }
    // The target must be set before this phase, because glideHand reads it.
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    // A queued command uses up the whole step, so touches and keys wait. Otherwise the touch calls
    // run before the select test, and navigation is tried only when no select was taken.
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchKlondike();
    CardTable::touchColumns(kColumnX, kColumnY, kColumnWidth, kStep);
    CardTable::syncTouchSelect();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

}  // namespace
}  // namespace klondike

void CardTable::dealKlondike()
{
    using namespace klondike;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    newGame();
    f.cGame_s_autoFoundationOn = false;
    newColumnTable(kShape, 0);
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    // The piles must exist and the deck be shuffled by now, since the cards are copied straight
    // from the deck into the columns.
    dealColumns();
    f.cGame_s_stockCount = 24;
    f.cGame_s_waste = newByteArray(kShape.wasteSlots);
    f.cGame_s_wasteCount = 0;
    cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, 5);
    finishDeal();
}

void CardTable::updateKlondike()
{
    using namespace klondike;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE:
        // Until advanceHand raises the flag the phase stays as it is, and the piles keep their
        // state from before the move.
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: runFamilyCommand(); break;
    default: break;
    }
    endPlayStep();
}
