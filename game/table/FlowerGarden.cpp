/*
 * Deals the garden and carries its play forward one phase per step, with the whole table held in
 * shared static fields. The update function branches on cGame_s_playPhase; code that moves the
 * cursor sets a pile and card and asks for PLAY_RETARGET, which makes the zone agree, works out
 * the pixel position and passes on to PLAY_GLIDE. The deal builds the piles before filling them,
 * and mends a resumed game's counts and cursor after finishDeal. The end test asks the hint search
 * for a move, then adds one case of its own.
 */
#include "game/table/FlowerGarden.h"

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Flower garden: six beds of six face-up cards and a bouquet of sixteen, no stock. Beds build
// down a rank in any suit, nothing on an Ace, anything into an empty bed; foundations by suit
// from the Ace. Won at 52 sent, lost when no move is left.

namespace flower {
namespace {

constexpr std::int32_t kShortColumnsSetting = 6;

bool settingOn(std::int32_t i)
{
    const ByteArray* settings = statics().cGame_s_settings;
    // A missing settings array, or one too short for the index, counts as the option being off.
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

}  // namespace

std::int32_t maxOpen(std::int32_t bed)
{
    return bed >= 0 && bed < 2 && settingOn(kShortColumnsSetting) ? 6 : 8;
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }
// The last card lifted lay deepest in its bed, so it decides where the run fits: with a 5 and then
// a 6 lifted, the 6 must go on a 7.
std::int32_t deepestHeld() { return heldCard(statics().cGame_s_heldCount - 1); }
std::int32_t bedLast(std::int32_t bed) { return lastCardIndex(tablePile(bed)); }
// One look at slot 0 is enough only while a pile's cards stay packed from its start.
bool bedEmpty(std::int32_t bed) { return !card::present(slotOf(tablePile(bed), 0)); }
std::int32_t cardAt(std::int32_t pile, std::int32_t index)
{
    return slotOf(tablePile(pile), index);
}
std::int32_t bouquetCount() { return statics().cGame_s_bouquetCount; }

bool fitsFoundation(std::int32_t c)
{
    if (!card::present(c)) return false;
    // The pile is not looked at: the deck holds one Ace a suit, so that suit's foundation is still
    // empty.
    if (card::rank(c) == card::kAce) return true;
    const ByteArray* pile = foundationPile(card::suit(c));
    const std::int32_t top = slotOf(pile, lastCardIndex(pile));
    if (!card::present(top)) return false;
    // An Ace on top is matched by name, so the subtraction below never depends on the Ace's own
    // number.
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    return card::rank(c) - card::rank(top) == 1;
}

bool heldFromBed()
{
    // Only the remembered source is read, not whether anything is held, so ask this while the hand
    // holds cards.
    const std::int32_t from = statics().cGame_s_heldFrom;
    return from >= 0 && from < kBeds;
}

void syncCursorZone()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kFoundations) return;
    const std::int32_t pile = f.cGame_s_cursorPile;
    // With a card in hand the cursor may stay on an emptied bouquet, since that card can still be
    // given back there.
    if (pile == kBouquet && bouquetCount() == 0 && f.cGame_s_heldCount == 0) {
        CardTable::moveColumnCursor(2, false);
    }
    if (f.cGame_s_cursorPile == kBouquet) {
        f.cGame_s_zone = kBouquetZone;
        // A cursor set one past the end is pulled back: with 15 cards, 15 becomes 14. An empty
        // bouquet gives 0.
        f.cGame_s_cursorCard = std::clamp(f.cGame_s_cursorCard, 0, std::max(bouquetCount() - 1, 0));
        f.cGame_s_bouquetCursor = f.cGame_s_cursorCard;
    } else if (f.cGame_s_cursorPile >= 0) {
        f.cGame_s_zone = kBedZone;
    }
}

void refuse()
{
    CardTable::setCursorAnim(2);
    CardTable::restoreCursorFlowerGarden();
}

bool noMoveLeft()
{
    // The search starts over from its first candidate before it gives up, so false means no
    // candidate fits at all. A found one is also written to the hint fields and advances the hint
    // counter.
    if (CardTable::findHintFlowerGarden()) return false;
    if (bouquetCount() == 0) return true;
    for (std::int32_t b = 0; b < kBeds; ++b) {
        if (bedEmpty(b)) return false;
    }
    return true;
}

void checkEnd()
{
    StaticFields& f = statics();
    // The win is tested first: with all 52 cards sent the piles are empty, and noMoveLeft would
    // report a loss.
    if (f.cGame_s_clearedCards > 51) {
        f.cGame_s_gameWon = true;
    } else if (noMoveLeft()) {
        f.cGame_s_gameLost = true;
    }
}

namespace {

void newPiles()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = CardTable::emptyPiles(kShape.foundations, kShape.foundationSlots);
    f.cGame_s_heldCards = newByteArray(kShape.handSlots);
    f.cGame_s_waste = nullptr;
    f.cGame_s_wasteCount = 0;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_piles = CardTable::emptyPiles(kShape.piles, kPileSlots);
}

// Bed j takes the deck's cards 6j .. 6j + 5, the bouquet the last sixteen.
void dealPiles()
{
    StaticFields& f = statics();
    const ByteArray* deck = f.cGame_s_deck;
    for (std::int32_t i = 0; i < kShape.deckSize; ++i) {
        // Card 35 gives bed 5, slot 5; card 36 starts the bouquet at slot 0; card 51 would give
        // pile 8, is capped to 6, and lands in slot 15.
        const std::int32_t pile = std::min(i / kBedCards, kBouquet);
        const std::int32_t slot = i < kBeds * kBedCards ? i % kBedCards : i - kBeds * kBedCards;
        putSlot(tablePile(pile), slot, slotOf(deck, i) | card::kFaceUp);
    }
    f.cGame_s_bouquetCount = kBouquetCards;
    f.cGame_s_stockCount = 0;
}

// A kept game brings its piles but not the bouquet's count, and its hand no source place.
void afterRestore()
{
    StaticFields& f = statics();
    // This has to come before syncCursorZone, which clamps the bouquet cursor by the count; until
    // here the count is still the fresh deal's 16.
    f.cGame_s_bouquetCount = CardTable::countLeading(tablePile(kBouquet));
    // The deal left -1 here, so a negative value with cards in hand means their source still has
    // to be filled in from heldFrom.
    if (f.cGame_s_heldCount > 0 && f.cGame_s_gardenNodeA < 0) {
        f.cGame_s_gardenNodeA = f.cGame_s_heldFrom;
        f.cGame_s_gardenNodeB = bedLast(f.cGame_s_heldFrom);
    }
    syncCursorZone();
    CardTable::columnRunsFlowerGarden();
}

void placeHandOnCursor()
{
    StaticFields& f = statics();
    TesselPlayer* hand = f.cGame_s_handPlayer;
    if (hand == nullptr) return;
    hand->setAnimLooping(0);
    hand->m_x = f.cGame_s_cursorX;
    hand->m_y = f.cGame_s_cursorY;
}

// The bouquet's gap follows its cursor, so every cursor move repaints the table.
void retarget()
{
    StaticFields& f = statics();
    // The zone and the clamped card must be settled first, because the position below is chosen by
    // zone and computed from that card.
    syncCursorZone();
    if (f.cGame_s_zone != kBouquetZone) f.cGame_s_bouquetCursor = -1;
    f.cGame_s_stateChanged = true;
    CardTable::cursorPosFlowerGarden(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void glide()
{
    CardTable::glideHand();
    CardTable::columnRunsFlowerGarden();
}

void applyPair()
{
    // An undo changes piles without a cursor move, so the navigation table is rebuilt before the
    // next input reads it.
    statics().cGame_s_stateChanged = true;
    CardTable::columnRunsFlowerGarden();
    statics().cGame_s_playPhase = PLAY_INPUT;
}

}  // namespace
}  // namespace flower

void CardTable::dealFlowerGarden()
{
    using namespace flower;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_FLOWER_GARDEN;
    newGame();
    newPiles();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    dealPiles();
    f.cGame_s_gardenNodeA = f.cGame_s_gardenNodeB = -1;
    f.cGame_s_bouquetCursor = -1;
    f.cGame_s_prevArrowTapped = false;
    f.cGame_s_fastHand = false;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = kBedCards - 1;
    f.cGame_s_zone = kBedZone;
    // The zone is set just above because this call picks its formula by zone.
    cursorPosFlowerGarden(0, kBedCards - 1);
    placeHandOnCursor();
    f.cGame_s_showHand = true;
    columnRunsFlowerGarden();
    // Copied beforehand, so the test after finishDeal does not depend on what that call leaves in
    // the flag.
    const bool restoring = f.cGame_s_resumeSavedGame;
    finishDeal();
    if (restoring) afterRestore();
}

void CardTable::updateFlowerGarden()
{
    using namespace flower;
    // A false answer ends the step at once, and endPlayStep is not run either.
    if (!beginPlayStep()) return;
    StaticFields& f = statics();
    if (f.cGame_s_zone != kBouquetZone) f.cGame_s_bouquetCursor = -1;
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_APPLY_PAIR: applyPair(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glide(); break;
    case PLAY_HAND_DONE:
        // The phase waits here, step after step, until the hand's animation has reported its end.
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: runCommand(); break;
    default: break;
    }
    endPlayStep();
}

void CardTable::cursorPosFlowerGarden(std::int32_t pile, std::int32_t cardIndex)
{
    using namespace flower;
    StaticFields& f = statics();
    if (f.cGame_s_zone == kFoundations) {
        // Slot 2 gives 175 + 90 * 2 = 355.
        f.cGame_s_cursorX = kFoundationX + kBedWidth * f.cGame_s_zoneSlot;
        f.cGame_s_cursorY = kFoundationY;
    } else if (pile == kBouquet) {
        f.cGame_s_cursorX = kStripX + 20;
        // Card 3 gives 50 + 24 * 3 = 122; a card of -1 is placed like card 0.
        f.cGame_s_cursorY = kStripY + kStep * std::max(cardIndex, 0);
    } else {
        // cursorToColumn is passed no pile, so the pile is stored first. The cardIndex argument
        // plays no part for a bed.
        f.cGame_s_cursorPile = pile;
        cursorToColumn(kBedX, kBedY, kBedWidth, kStep, maxOpen(pile));
    }
}

// True when every bed runs down rank by rank, whatever the suits; cards may still be on the table.
// The lowest card left then lies at the end of a bed or in the bouquet, so sending can go on to
// the end, and commandEnd queues the next sends on this answer. A bed of 9, 8, 7 passes, 9, 7
// fails, and beds of one card or none pass.
bool CardTable::isWonFlowerGarden()
{
    for (std::int32_t b = 0; b < flower::kBeds; ++b) {
        const ByteArray* bed = tablePile(b);
        for (std::int32_t i = 1; i <= lastCardIndex(bed); ++i) {
            const std::int32_t under = slotOf(bed, i - 1);
            if (card::rank(under) == card::kAce ||
                card::rank(under) - card::rank(slotOf(bed, i)) != 1) {
                return false;
            }
        }
    }
    return true;
}
