#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Pyramid.h"

#include "runtime/StaticClass.h"

// Select and the keys of Pyramid's table. A select starts the hand's carry and the pair is
// judged in the frames after it (PyramidPairs.cpp); a stock card without a first pick goes
// to the waste, a King there is removed. Every cursor move ends in PLAY_RETARGET.

namespace pyramid {
namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kRefuse = 6;
constexpr std::int32_t kUpLeft = 7;  // the keypad's 1, which leads to the stock as up does
constexpr std::int32_t kUpRight = 9;
constexpr std::int32_t kFirstCard = 13;
constexpr std::int32_t kLastCard = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }

void startCarry()
{
    CardTable::setHandAction(kActionSelectCarry);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

// With a first pick the stock card pairs with it; else a King goes (its removal plays the
// effect), any other card is dealt.
void selectStock()
{
    StaticFields& f = statics();
    if (f.cGame_s_stockCount > 0) {
        if (f.cGame_s_firstPickPile != kNoPick) {
            startCarry();
            return;
        }
        if (isKing(stockTop())) {
            startCarry();
        } else {
            dealToWaste();
        }
        f.cGame_s_zone = kStock;
        clearPick();
    } else if (mayRecycle()) {
        CardTable::setHandAction(kActionRecycle);
        clearPick();
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

// Right (dir 1) and left (-1): along the exposed cards, wrapping; between stock and waste.
void across(std::int32_t dir)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kTriangle) {
        CardTable::collectExposedPyramid(false);
        const std::int32_t near = dir > 0 ? f.cGame_s_exposedRight : f.cGame_s_exposedLeft;
        const std::int32_t edge = dir > 0 ? f.cGame_s_exposedFirst : f.cGame_s_exposedLast;
        cursorToListed(near >= 0 ? near : edge);
    } else if (f.cGame_s_zone == kStock && f.cGame_s_wasteCount > 0) {
        f.cGame_s_zone = kWaste;
    } else if (f.cGame_s_zone == kWaste) {
        f.cGame_s_zone = kStock;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void toEdgeCard(bool first)
{
    const StaticFields& f = statics();
    CardTable::collectExposedPyramid(false);
    cursorToListed(first ? f.cGame_s_exposedFirst : f.cGame_s_exposedLast);
    CardTable::toZone(kTriangle);
}

// Up from the triangle prefers the stock, the keypad's 3 the waste.
void upTo(bool wasteFirst)
{
    const StaticFields& f = statics();
    const bool stock = f.cGame_s_stockCount > 0;
    const bool waste = f.cGame_s_wasteCount > 0;
    if (wasteFirst) {
        CardTable::toZone(waste ? kWaste : kStock);
    } else if (f.cGame_s_zone == kTriangle && (stock || waste)) {
        CardTable::toZone(stock ? kStock : kWaste);
    }
}

void down()
{
    if (statics().cGame_s_zone == kTriangle) return;
    if (!card::present(cursorCard())) cursorToNearest();
    CardTable::toZone(kTriangle);
}

// The left softkey deals the stock's next card, or recycles the waste, by a command.
void turnKey()
{
    const StaticFields& f = statics();
    if (f.cGame_s_commandPending) return;
    if (f.cGame_s_stockCount > 0) {
        CardTable::queueCommand({kStepDeal});
    } else if (mayRecycle()) {
        CardTable::queueCommand({kStepRecycle});
    }
}

// An undo may bring back a stock card or the recycle, and with them the softkey; a card it
// brings back is new to touch.
void undo()
{
    StaticFields& f = statics();
    CardTable::undoCommand();
    cGame::setSoftkeysForState(STATE_PYRAMID);
    f.cGame_s_lastTouchPile = f.cGame_s_lastTouchCard = -1;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void hint()
{
    if (!CardTable::showHint(CardTable::findHintPyramid())) return;
    clearPick();
    redrawStock();
}

void commandKeys()
{
    if (pressed(kUp) || pressed(kUpLeft)) {
        upTo(false);
    } else if (pressed(kUpRight)) {
        upTo(true);
    } else if (pressed(kDown)) {
        down();
    } else if (pressed(kFirstCard) || pressed(kLastCard)) {
        toEdgeCard(pressed(kFirstCard));
    } else if (pressed(cGame::kActionLeftSoftkey)) {
        turnKey();
    } else if (pressed(kRefuse)) {
        CardTable::setCursorAnim(2);
    } else if (pressed(kUndo)) {
        undo();
    } else if (pressed(kHint)) {
        hint();
    }
}

}  // namespace

void select()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTriangle:
        if (CardTable::isExposedPyramid(f.cGame_s_cursorPile, f.cGame_s_cursorCard)) startCarry();
        break;
    case kStock: selectStock(); break;
    case kWaste:
        if (f.cGame_s_wasteCount > 0) startCarry();
        break;
    default: break;
    }
}

void navigate()
{
    if (repeated(kRight)) {
        across(1);
    } else if (repeated(kLeft)) {
        across(-1);
    } else {
        commandKeys();
    }
}

}  // namespace pyramid
