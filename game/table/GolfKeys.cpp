/*
 * Turns the keys and touches of an input frame into Golf moves. The select acts by the cursor's
 * zone, while navigation tries sideways steps first and the other keys after them. Both work on
 * the shared zone, cursor pile and play phase: playing a column card only sets hand action 5 and
 * PLAY_HAND_DONE, and handDone then moves the card. A press on the stock becomes a select flag,
 * set at once or put off until the cursor has gone there.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select and the keys of Golf's table, and a press on its stock. Nothing is ever held: a
// column card goes straight onto the waste card, a stock card straight from the stock.

namespace golf {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kAutoMove = 6;
constexpr std::int32_t kUpLeft = 7;  // the keypad's 1 and 3, which lead to the stock as up does
constexpr std::int32_t kUpRight = 9;
constexpr std::int32_t kFirstColumn = 13;
constexpr std::int32_t kLastColumn = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
// The right edge of the seven columns: 111 + 7 x 90 = 741.
constexpr std::int32_t kBoardRight = 741;
constexpr std::int32_t kStockRight = 393;
constexpr std::int32_t kStockBottom = 164;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }
bool stockHolds() { return statics().cGame_s_stockCount > 0; }
bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

// An empty slot is ignored without a refusal animation. A fitting card stays in its column here;
// handDone finds it again through the cursor pile and card, so neither may change before that
// phase has run.
void selectColumn()
{
    if (!card::present(cursorCard())) return;
    if (fitsWaste(cursorCard(), statics().cGame_s_baseCard)) {
        CardTable::setHandAction(5);
        statics().cGame_s_playPhase = PLAY_HAND_DONE;
        CardTable::setCursorAnim(1);
    } else {
        CardTable::setCursorAnim(2);
    }
}

// A touch arrow is used up here in every zone.
void columnStep(std::int32_t dir)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau) CardTable::moveColumnCursor(dir, false);
    f.cGame_s_touchLeftArrow = f.cGame_s_touchRightArrow = false;
}

void toEdgeColumn(bool first)
{
    // The cursor starts one step outside the table, at -1 going right or at 7 going left, so that
    // column 0 or 6 is the first one met.
    statics().cGame_s_cursorPile = first ? -1 : kColumns;
    CardTable::moveColumnCursor(first ? 3 : 2, false);
    CardTable::toZone(kTableau);
}

void toStockKey()
{
    if (statics().cGame_s_zone == kTableau && stockHolds()) CardTable::toZone(kStock);
}

void down()
{
    if (statics().cGame_s_zone != kStock) return;
    // The search for a filled column starts from the middle one, 3 of 0..6, and goes right.
    cursorToFilled(3, 3);
    CardTable::toZone(kTableau);
}

// An undo may bring a card back to an emptied stock, and with it the softkey that turns one.
void undo()
{
    CardTable::undoCommand();
    cGame::setSoftkeysForState(STATE_GOLF);
    statics().cGame_s_playPhase = PLAY_RETARGET;
}

void autoMove()
{
    StaticFields& f = statics();
    if (f.cGame_s_commandPending) return;
    f.cGame_s_autoMoveCount = 0;
    CardTable::autoMoveGolf();
}

// The turn is queued rather than done here because the cursor may be elsewhere: turnStep first
// sends it to the stock, and the same step runs again once it is there.
void turnKey()
{
    if (!statics().cGame_s_commandPending && stockHolds()) CardTable::queueCommand({kStepTurn});
}

void commandKeys()
{
    if (pressed(kUp) || pressed(kUpLeft) || pressed(kUpRight)) {
        toStockKey();
    } else if (pressed(kDown)) {
        down();
    } else if (pressed(kLastColumn)) {
        toEdgeColumn(false);
    } else if (pressed(kFirstColumn)) {
        toEdgeColumn(true);
    } else if (pressed(kUndo)) {
        undo();
    } else if (pressed(cGame::kActionLeftSoftkey)) {
        turnKey();
    } else if (pressed(kHint)) {
        CardTable::showHint(CardTable::findHintGolf());
    } else if (pressed(kAutoMove)) {
        autoMove();
    }
}

// With touchX back at -1, onTouchGolf returns early, so one press on the stock does not act again
// in the next frame.
void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

void pressStock()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStock) {
        f.cGame_s_touchSelect = true;
    } else {
        // The cursor must travel first, so the select is only marked for later.
        f.cGame_s_zone = kStock;
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_touchSelectLater = true;
    }
    forgetTouch();
}

}  // namespace

void select()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau) {
        selectColumn();
    } else if (f.cGame_s_zone == kStock && stockHolds()) {
        CardTable::turnStockCard();
    }
}

void navigate()
{
    StaticFields& f = statics();
    // Right wins over left, and a sideways step keeps every other key from acting in that frame.
    if (f.cGame_s_touchRightArrow || repeated(kRight)) {
        columnStep(3);
    } else if (f.cGame_s_touchLeftArrow || repeated(kLeft)) {
        columnStep(2);
    } else {
        commandKeys();
    }
}

}  // namespace golf

void CardTable::onTouchGolf()
{
    using namespace golf;
    StaticFields& f = statics();
    // Cleared before the early return, so a select from an earlier call cannot linger when there
    // is no touch.
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kColumnX, kBoardRight) && within(y, kColumnY, kFrameHeight)) {
        if (f.cGame_s_zone != kTableau) {
            f.cGame_s_cursorPile = -1;
            f.cGame_s_zone = kTableau;
        }
    } else if (within(x, kStockX, kStockRight) && within(y, kRowY, kStockBottom) &&
               f.cGame_s_heldCount == 0) {
        pressStock();
    }
}
