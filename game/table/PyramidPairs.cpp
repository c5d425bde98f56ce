#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Pyramid.h"
#include "game/table/UndoRecord.h"

#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of Pyramid's hand actions, the pairs a select makes, and Pyramid's commands. Every
// removal writes one snapshot (kind 12) before the table changes; a stock card dealt writes
// kind 4 as it lands on the waste, the recycle kind 11. After every move the won test, then
// the lost test.

namespace pyramid {
namespace {

constexpr std::int32_t kPairSound = 11;

std::int32_t pickCard()
{
    const StaticFields& f = statics();
    return cardAt(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard);
}

void startRemoval() { CardTable::recordUndo(undo::kSnapshot, false); }

void removeFromTriangle(std::int32_t position, std::int32_t row)
{
    CardTable::recordMove(3, cardAt(position, row), -1);
    putSlot(tablePile(row), position, 0);
}

void removeWasteTop()
{
    StaticFields& f = statics();
    CardTable::recordMove(3, wasteTop(), -1);
    f.cGame_s_wasteCount -= 1;
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
}

void removeStockTop()
{
    CardTable::recordMove(3, stockTop(), -1);
    statics().cGame_s_stockCount -= 1;
}

// The effect at the hand, the cleared cards counted, the figure's cheer and the sound.
void finishRemoval(std::int32_t cleared)
{
    StaticFields& f = statics();
    const TesselPlayer* hand = f.cGame_s_handPlayer;
    if (hand != nullptr) CardTable::playOverlayEffect(0, hand->m_x, hand->m_y);
    f.cGame_s_clearedCards += cleared;
    clearPick();
    redrawStock();
    CardTable::setCursorAnim(1);
    cGame::playSound(0, kPairSound, 0, true);
}

// After a removal: an emptied stock leaves the cursor on the waste while it holds cards; from
// the waste it goes to the stock when the waste is gone and the stock plays, else to the
// triangle, onto an exposed card when its own is gone.
void leaveEmptyPlace()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStock) {
        if (f.cGame_s_stockCount > 0) return;
        f.cGame_s_zone = f.cGame_s_wasteCount > 0 ? kWaste : kTriangle;
    } else if (f.cGame_s_zone == kWaste) {
        const bool toStock = f.cGame_s_wasteCount == 0 && f.cGame_s_stockCount > 0;
        f.cGame_s_zone = toStock ? kStock : kTriangle;
    }
    if (f.cGame_s_zone == kTriangle && !card::present(cursorCard())) cursorToNearest();
}

// The stock's next card: a King alone, else with the waste's top or a triangle first pick.
bool stockPair()
{
    const StaticFields& f = statics();
    const std::int32_t s = stockTop();
    const bool withWaste = f.cGame_s_firstPickPile == kWastePick && makesThirteen(s, wasteTop());
    const bool withPick = hasTrianglePick() && makesThirteen(s, pickCard());
    if (!isKing(s) && !withWaste && !withPick) return false;
    startRemoval();
    if (withWaste && !isKing(s)) removeWasteTop();
    if (withPick && !isKing(s))
        removeFromTriangle(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard);
    removeStockTop();
    finishRemoval(isKing(s) ? 1 : 2);
    return true;
}

// The waste's top card: a King alone, else with the triangle card (the cursor's in zone 0,
// the first pick's in zone 3).
bool wastePair()
{
    const StaticFields& f = statics();
    const bool inWaste = f.cGame_s_zone == kWaste;
    if (inWaste && f.cGame_s_firstPickPile != kWastePick && isKing(wasteTop())) {
        startRemoval();
        removeWasteTop();
        finishRemoval(1);
        return true;
    }
    const bool wastePicked = !inWaste && f.cGame_s_firstPickPile == kWastePick;
    const bool trianglePicked = inWaste && hasTrianglePick();
    if (!wastePicked && !trianglePicked) return false;
    const std::int32_t p = inWaste ? f.cGame_s_firstPickPile : f.cGame_s_cursorPile;
    const std::int32_t r = inWaste ? f.cGame_s_firstPickCard : f.cGame_s_cursorCard;
    if (!makesThirteen(cardAt(p, r), wasteTop())) return false;
    startRemoval();
    removeFromTriangle(p, r);
    removeWasteTop();
    finishRemoval(2);
    return true;
}

// In the triangle: the cursor's King alone, or the cursor's card with another first pick.
bool trianglePair()
{
    const StaticFields& f = statics();
    const std::int32_t p = f.cGame_s_cursorPile;
    const std::int32_t r = f.cGame_s_cursorCard;
    const bool other =
        hasTrianglePick() && (f.cGame_s_firstPickPile != p || f.cGame_s_firstPickCard != r);
    const bool king = isKing(cardAt(p, r));
    if (!king && !(other && makesThirteen(cardAt(p, r), pickCard()))) return false;
    startRemoval();
    if (!king) removeFromTriangle(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard);
    removeFromTriangle(p, r);
    finishRemoval(king ? 1 : 2);
    return true;
}

// No pair: the selection becomes the first pick (the stock's never does).
void pickSelection()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kWaste) {
        f.cGame_s_firstPickPile = kWastePick;
        f.cGame_s_firstPickCard = kNoPick;
    } else if (f.cGame_s_zone == kTriangle) {
        f.cGame_s_firstPickPile = f.cGame_s_cursorPile;
        f.cGame_s_firstPickCard = f.cGame_s_cursorCard;
    } else {
        clearPick();
    }
    redrawStock();
}

bool removesAny()
{
    switch (statics().cGame_s_zone) {
    case kStock: return stockPair();
    case kWaste: return wastePair();
    default: return trianglePair() || wastePair();
    }
}

void finishCommand()
{
    StaticFields& f = statics();
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// Step 10 in the stock: a King there is removed, any other card dealt; false while the
// cursor first goes to the stock.
bool dealStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kStock) {
        CardTable::toZone(kStock);
        return false;
    }
    clearPick();
    if (isKing(stockTop())) {
        CardTable::setHandAction(kActionSelectCarry);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    } else if (f.cGame_s_stockCount > 0) {
        dealToWaste();
    }
    return true;
}

bool recycleStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kStock) {
        CardTable::toZone(kStock);
        return false;
    }
    if (f.cGame_s_stockCount == 0 && mayRecycle()) {
        CardTable::setHandAction(kActionRecycle);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
    clearPick();
    return true;
}

void recycled()
{
    CardTable::recordUndo(undo::kRecycle, false);
    CardTable::wasteToStockAll();
    redrawStock();
    cGame::setSoftkeysForState(STATE_PYRAMID);
}

}  // namespace

// A select's carry is judged at once, however long its animation (which may end before this
// frame); a deal and a recycle wait for the hand.
void handDone()
{
    StaticFields& f = statics();
    const std::int32_t action = f.cGame_s_handAction;
    if (action == kActionDeal || action == kActionRecycle) {
        if (!f.cGame_s_handDone) return;
        if (action == kActionDeal) CardTable::landStockCardPyramid();
        if (action == kActionRecycle) recycled();
        CardTable::setHandAction(-1);
        f.cGame_s_playPhase = PLAY_RETARGET;
        return;
    }
    f.cGame_s_stateChanged = true;
    const bool again = (f.cGame_s_zone == kTriangle && hasTrianglePick() &&
                        f.cGame_s_firstPickPile == f.cGame_s_cursorPile &&
                        f.cGame_s_firstPickCard == f.cGame_s_cursorCard) ||
                       (f.cGame_s_zone == kWaste && f.cGame_s_firstPickPile == kWastePick);
    if (again) {
        clearPick();
        redrawStock();
        f.cGame_s_playPhase = PLAY_INPUT;
        return;
    }
    f.cGame_s_playPhase = PLAY_APPLY_PAIR;
}

void applyPair()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    if (removesAny()) {
        leaveEmptyPlace();
        cGame::setSoftkeysForState(STATE_PYRAMID);
    } else if (f.cGame_s_zone == kStock) {
        clearPick();
        redrawStock();
    } else {
        pickSelection();
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
    if (f.cGame_s_clearedCards >= f.cGame_s_deckSize) {
        f.cGame_s_gameWon = true;
        f.cGame_s_redrawRequest = 1;
    } else {
        CardTable::checkNoMovesPyramid();
    }
}

void runCommand()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    if (command == nullptr || f.cGame_s_commandIndex < 0 ||
        f.cGame_s_commandIndex >= command->m_length) {
        finishCommand();
        return;
    }
    f.cGame_s_stateChanged = true;
    const std::int32_t step = command->data()[f.cGame_s_commandIndex];
    const bool done = step == kStepDeal ? dealStep() : step == kStepRecycle ? recycleStep() : true;
    if (done) f.cGame_s_commandIndex += 1;
}

}  // namespace pyramid
