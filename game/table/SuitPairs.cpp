#include "game/table/SuitPairs.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

// Suit pairs: two pile ends of one suit leave the table together, whatever their ranks; the
// stock deals a card onto each pile, 100 ms apart. Won with 48 cards removed (one of each
// suit left), lost with an empty stock and no two ends of one suit.

namespace suitpairs {
namespace {

constexpr std::int32_t kDealMillis = 100;
constexpr std::int32_t kNoIcon = -1;
constexpr std::int32_t kMenuIcon = 7;
constexpr std::int32_t kPairSound = 11;
constexpr std::int32_t kCardHeight = 45;

void newTable()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = nullptr;
    f.cGame_s_waste = nullptr;
    f.cGame_s_wasteCount = 0;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = nullptr;
    f.cGame_s_heldCount = 0;
    f.cGame_s_zone = kPileZone;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_baseCard = 0;
    f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
    f.cGame_s_dealPile = 0;
    f.cGame_s_piles = CardTable::emptyPiles(kPiles, kPileSlots);
}

bool hasFirstPick() { return statics().cGame_s_firstPickPile >= 0; }

void clearFirstPick() { statics().cGame_s_firstPickPile = statics().cGame_s_firstPickCard = -1; }

// The pile that takes the next card of a deal: the deal's own, or the next with room when a
// restored game filled it.
std::int32_t receivingPile()
{
    const std::int32_t start = statics().cGame_s_dealPile % kPiles;
    for (std::int32_t k = 0; k < kPiles; ++k) {
        const std::int32_t pile = (start + k) % kPiles;
        if (lastCardIndex(tablePile(pile)) < kPileSlots - 1) return pile;
    }
    return -1;
}

void endTests()
{
    StaticFields& f = statics();
    if (f.cGame_s_clearedCards >= kWinningCleared) {
        f.cGame_s_gameWon = true;
    } else if (!pairLeft()) {
        f.cGame_s_gameLost = true;
    }
}

// After the last card of a deal; an emptied stock takes its softkey and the cursor away.
void endDeal()
{
    StaticFields& f = statics();
    f.cGame_s_challengeFactB = true;
    CardTable::moveColumnCursor(1, true);
    if (f.cGame_s_stockCount > 0) return;
    cGame::setSoftkeys(kNoIcon, kMenuIcon);
    f.cGame_s_redrawRequest = 1;
    toFilledPile(false);
    endTests();
}

// PLAY_DEAL_STEP: one card each time the deadline has passed; the deal ends after its fourth
// card or with the stock.
void dealStep()
{
    StaticFields& f = statics();
    if (!cGame::isTimerExpired()) return;
    const std::int32_t pile = receivingPile();
    if (f.cGame_s_stockCount <= 0 || pile < 0) {
        endDeal();
        return;
    }
    CardTable::recordMove(4, -1, -1);
    f.cGame_s_stateChanged = true;
    const std::int32_t slot = lastCardIndex(tablePile(pile)) + 1;
    putSlot(tablePile(pile), slot,
            slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount));
    CardTable::setRedrawBox(kPileX + kPileWidth * pile, kPileY + kStep * slot, kPileWidth,
                            kCardHeight);
    f.cGame_s_dealPile += 1;
    f.cGame_s_stockCount -= 1;
    if (f.cGame_s_dealPile >= kPiles || f.cGame_s_stockCount == 0) {
        endDeal();
    } else {
        f.cGame_s_timerLo = java_lang_System::currentTimeMillis() + kDealMillis;
    }
}

// The cursor pile was emptied by a pair: the cursor moves on to a pile holding cards.
void leaveEmptiedPile()
{
    StaticFields& f = statics();
    if (endCard(f.cGame_s_cursorPile) != 0) return;
    bool allEmpty = true;
    for (std::int32_t k = 0; k < kPiles; ++k) allEmpty = allEmpty && endCard(k) == 0;
    if (allEmpty) {
        f.cGame_s_zone = kStockZone;
    } else {
        CardTable::moveColumnCursor(f.cGame_s_cursorPile > 1 ? 2 : 3, false);
    }
}

void removePair()
{
    StaticFields& f = statics();
    ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    ByteArray* first = tablePile(f.cGame_s_firstPickPile);
    const std::int32_t c = slotOf(pile, f.cGame_s_cursorCard);
    CardTable::recordUndo(undo::kRemovePair, false);
    CardTable::recordMove(5, c, -1);
    CardTable::recordMove(5, slotOf(first, f.cGame_s_firstPickCard), -1);
    f.cGame_s_baseCard = c;
    putSlot(pile, f.cGame_s_cursorCard, 0);
    putSlot(first, f.cGame_s_firstPickCard, 0);
    clearFirstPick();
    f.cGame_s_clearedCards += 2;
    CardTable::moveColumnCursor(1, true);
    CardTable::setCursorAnim(1);
    if (f.cGame_s_stockCount == 0) {
        endTests();
        if (f.cGame_s_gameWon || f.cGame_s_gameLost) return;
    }
    leaveEmptiedPile();
    cGame::playSound(0, kPairSound, 1, true);
}

// PLAY_APPLY_PAIR: a first pick of the cursor card's suit makes a pair; anything else makes
// the cursor card the first pick.
void applyPair()
{
    StaticFields& f = statics();
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_stateChanged = true;
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    const std::int32_t pick = slotOf(tablePile(f.cGame_s_firstPickPile), f.cGame_s_firstPickCard);
    if (hasFirstPick() && card::present(pick) && card::present(c) &&
        card::suit(pick) == card::suit(c)) {
        removePair();
        f.cGame_s_playPhase = PLAY_RETARGET;
        return;
    }
    f.cGame_s_firstPickPile = f.cGame_s_cursorPile;
    f.cGame_s_firstPickCard = f.cGame_s_cursorCard;
    f.cGame_s_playPhase = PLAY_INPUT;
}

// PLAY_HAND_DONE, in the frame after the select whatever the hand's carry: the stock deals,
// the first pick selected again is cleared, any other card goes on to be paired.
void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_zone == kStockZone) {
        startDeal(undo::kSnapshot);
    } else if (f.cGame_s_firstPickPile == f.cGame_s_cursorPile &&
               f.cGame_s_firstPickCard == f.cGame_s_cursorCard) {
        clearFirstPick();
        f.cGame_s_playPhase = PLAY_INPUT;
    } else {
        f.cGame_s_playPhase = PLAY_APPLY_PAIR;
    }
}

void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStockZone) {
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kStockY;
    } else {
        CardTable::cursorToColumn(kPileX, kPileY, kPileWidth, kStep, kPileSlots);
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    CardTable::onTouchSuitPairs();
    CardTable::touchColumns(kPileX, kPileY, kPileWidth, kStep);
    CardTable::syncTouchSelect();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

// One pass of the hint cycle over the pile pairs (i, j), i < j, both holding cards.
bool searchOnce()
{
    StaticFields& f = statics();
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < kPiles - 1; ++i) {
        for (std::int32_t j = i + 1; j < kPiles; ++j) {
            const std::int32_t a = endCard(i);
            const std::int32_t b = endCard(j);
            if (a == 0 || b == 0) continue;
            if (++n <= f.cGame_s_hintCounter || card::suit(a) != card::suit(b)) continue;
            f.cGame_s_hintFromPile = i;
            f.cGame_s_hintFromCard = lastCardIndex(tablePile(i));
            f.cGame_s_hintToPile = j;
            f.cGame_s_hintToCard = lastCardIndex(tablePile(j));
            f.cGame_s_hintCounter = n;
            return true;
        }
    }
    return false;
}

}  // namespace

std::int32_t endCard(std::int32_t k)
{
    const ByteArray* pile = tablePile(k);
    return slotOf(pile, lastCardIndex(pile));
}

bool pairLeft()
{
    std::int32_t seen = 0;
    for (std::int32_t k = 0; k < kPiles; ++k) {
        const std::int32_t c = endCard(k);
        if (c == 0) continue;
        const std::int32_t bit = 1 << card::suit(c);
        if ((seen & bit) != 0) return true;
        seen |= bit;
    }
    return false;
}

void toFilledPile(bool last)
{
    statics().cGame_s_cursorPile = last ? kPiles : -1;
    CardTable::moveColumnCursor(last ? 2 : 3, false);
    CardTable::toZone(kPileZone);
}

void startDeal(std::int32_t kind)
{
    StaticFields& f = statics();
    CardTable::recordUndo(kind, false);
    clearFirstPick();
    f.cGame_s_dealPile = 0;
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis() - 1;
    f.cGame_s_playPhase = PLAY_DEAL_STEP;
}

}  // namespace suitpairs

void CardTable::dealSuitPairs()
{
    using namespace suitpairs;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_SUIT_PAIRS;
    newGame();
    newTable();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    setDeckFaceUp(true);
    for (std::int32_t k = 0; k < kPiles; ++k) putSlot(tablePile(k), 0, slotOf(f.cGame_s_deck, k));
    f.cGame_s_stockCount = kStockCards;
    cursorToColumn(kPileX, kPileY, kPileWidth, kStep, kPileSlots);
    finishDeal();
}

void CardTable::updateSuitPairs()
{
    using namespace suitpairs;
    if (!beginPlayStep()) return;
    switch (statics().cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE: handDone(); break;
    case PLAY_APPLY_PAIR: applyPair(); break;
    case PLAY_DEAL_STEP: dealStep(); break;
    default: break;
    }
    endPlayStep();
}

bool CardTable::findHintSuitPairs()
{
    StaticFields& f = statics();
    if (suitpairs::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return suitpairs::searchOnce();
}
