/*
 * Turns the keys and touches of one PLAY_INPUT frame into cursor moves, picks and deals. input()
 * in SuitPairs.cpp first calls onTouchSuitPairs, which may change the zone or raise a touch
 * select, and then runs either select() or navigate(). They work on the shared static fields:
 * select() hands over to the PLAY_HAND_DONE phase, while the softkey deal goes straight to
 * PLAY_DEAL_STEP. Neither the up key nor a touch leads to an empty stock.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/SuitPairs.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <cstdlib>

// Select, the keys and touch of Suit pairs' table. Nothing is ever held: a select picks a
// pile's end card or deals from the stock.

namespace suitpairs {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kUpLeft = 7;  // the keypad's 1 and 3, which lead to the stock as up does
constexpr std::int32_t kUpRight = 9;
constexpr std::int32_t kFirstPile = 13;
constexpr std::int32_t kLastPile = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
constexpr std::int32_t kBoardRight = 791;
constexpr std::int32_t kBoardBottom = 388;
constexpr std::int32_t kStockRight = 150;
constexpr std::int32_t kStockBottom = 246;
constexpr std::int32_t kCardHeight = 45;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }
bool stockHolds() { return statics().cGame_s_stockCount > 0; }
bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// At most one branch runs in a frame, so right wins over left and both over the stock keys. Up
// with an empty stock is taken but moves nothing.
bool cursorKeys()
{
    const StaticFields& f = statics();
    if (f.cGame_s_touchRightArrow || repeated(kRight)) {
        CardTable::moveColumnCursor(3, false);
    } else if (f.cGame_s_touchLeftArrow || repeated(kLeft)) {
        CardTable::moveColumnCursor(2, false);
    } else if (pressed(kUp) || pressed(kUpLeft) || pressed(kUpRight)) {
        if (f.cGame_s_zone == kPileZone && stockHolds()) CardTable::toZone(kStockZone);
    } else if (pressed(kDown)) {
        if (f.cGame_s_zone == kStockZone) toFilledPile(false);
    } else if (pressed(kFirstPile)) {
        toFilledPile(false);
    } else {
        return false;
    }
    return true;
}

// An undo may bring cards back to an emptied stock, and with them the dealing softkey.
void undo()
{
    CardTable::undoCommand();
    cGame::setSoftkeysForState(STATE_SUIT_PAIRS);
}

// The hint's box spans both pile ends.
void showHint()
{
    const StaticFields& f = statics();
    if (!CardTable::findHintSuitPairs()) {
        CardTable::showHint(false);
        return;
    }
    // The first pick is dropped so that highlightOf() marks just the two hinted ends.
    statics().cGame_s_firstPickPile = statics().cGame_s_firstPickCard = -1;
    CardTable::showHint(true);
    const std::int32_t i = f.cGame_s_hintFromPile;
    const std::int32_t j = f.cGame_s_hintToPile;
    const std::int32_t a = f.cGame_s_hintFromCard;
    const std::int32_t b = f.cGame_s_hintToCard;
    // Ends at pile 1 slot 4 and pile 3 slot 2 give x 431, y 130, width 360, height 135. Slots are
    // only 24 apart, so 45 for each one more than covers the lower card.
    CardTable::setRedrawBox(kPileX + kPileWidth * std::min(i, j), kPileY + kStep * std::min(a, b),
                            kPileWidth * (std::abs(i - j) + 1),
                            kCardHeight * (std::abs(a - b) + 1));
}

void commandKeys()
{
    if (pressed(kLastPile)) {
        toFilledPile(true);
    } else if (pressed(kUndo)) {
        undo();
    } else if (pressed(cGame::kActionLeftSoftkey)) {
        // Deals from either zone without the hand's step, under another undo kind than the
        // snapshot handDone() records.
        if (stockHolds()) startDeal(undo::kDealPairs);
    } else if (pressed(kHint)) {
        showHint();
    }
}

void forgetTouch()
{
    StaticFields& f = statics();
    // onTouchSuitPairs takes a touchX of -1 as no touch, so a press on the stock is not handled
    // again in the next frame.
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

void pressStock()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStockZone) {
        f.cGame_s_touchSelect = true;
    } else {
        CardTable::toZone(kStockZone);
        f.cGame_s_touchSelectLater = true;
    }
    forgetTouch();
}

}  // namespace

void select()
{
    StaticFields& f = statics();
    const bool onCard =
        f.cGame_s_zone == kPileZone &&
        card::present(slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard));
    // With nothing to pick or deal the phase stays PLAY_INPUT and the select has no effect.
    if (!onCard && !(f.cGame_s_zone == kStockZone && stockHolds())) return;
    CardTable::setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void navigate()
{
    cursorKeys();
    commandKeys();
}

}  // namespace suitpairs

void CardTable::onTouchSuitPairs()
{
    using namespace suitpairs;
    StaticFields& f = statics();
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kPileX, kBoardRight) && within(y, kPileY, kBoardBottom)) {
        if (f.cGame_s_zone != kPileZone) {
            // Coming from the stock no pile is chosen yet: -1 names none, and input() calls
            // touchColumns right after this.
            f.cGame_s_cursorPile = -1;
            f.cGame_s_zone = kPileZone;
        }
    } else if (within(x, kStockX, kStockRight) && within(y, kStockY, kStockBottom) &&
               stockHolds()) {
        pressStock();
    }
}
