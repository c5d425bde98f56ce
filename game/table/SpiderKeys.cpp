#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Spider.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select and the keys on Spider's table. Cards are lifted one at a time from a column's end,
// each only when it continues the held run in its suit; they go down on a card one rank above
// the run's base, whatever its suit, or into an empty column. Every cursor move ends in
// PLAY_RETARGET.

namespace spider {
namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kRemoveRuns = 6;
constexpr std::int32_t kToStock = 7;
constexpr std::int32_t kFirstColumn = 13;
constexpr std::int32_t kLastColumn = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;

bool holding() { return statics().cGame_s_heldCount > 0; }
bool onOwnColumn() { return statics().cGame_s_cursorPile == statics().cGame_s_heldFrom; }
bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }

void putDown()
{
    CardTable::setHandAction(4);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

void lift()
{
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    statics().cGame_s_playPhase = PLAY_RETARGET;
}

void refuseBackToHeld()
{
    StaticFields& f = statics();
    CardTable::setCursorAnim(2);
    if (f.cGame_s_heldFrom >= 0) {
        f.cGame_s_cursorPile = f.cGame_s_heldFrom;
        CardTable::moveColumnCursor(1, true);
    }
    CardTable::toZone(kTableau);
}

void selectColumn()
{
    StaticFields& f = statics();
    if (!holding()) {
        if (!card::present(cursorCard()) || !card::faceUp(cursorCard())) return;
        f.cGame_s_heldFrom = f.cGame_s_cursorPile;
        lift();
    } else if (columnTakesHeld()) {
        if (!onOwnColumn()) {
            CardTable::setCursorAnim(1);
            const TesselPlayer* hand = f.cGame_s_handPlayer;
            if (hand != nullptr) CardTable::playOverlayEffect(0, hand->m_x, hand->m_y);
        }
        putDown();
    } else {
        refuseBackToHeld();
    }
}

void columnStep(std::int32_t dir)
{
    if (statics().cGame_s_zone != kTableau) return;
    CardTable::moveColumnCursor(dir, holding());
    CardTable::toZone(kTableau);
}

void toEdgeColumn(bool first)
{
    statics().cGame_s_cursorPile = first ? -1 : tablePileCount();
    CardTable::moveColumnCursor(first ? 3 : 2, holding());
    CardTable::toZone(kTableau);
}

// The up key puts held cards down one at a time on their own column, with no record of its
// own: the lift's pick-up records stay, so the drop of the cards still held undoes to the
// table before the whole lift. A hand lifted from two columns that empties so leaves nothing
// the undo log could return.
void dropOneBack()
{
    StaticFields& f = statics();
    CardTable::dropHeldCard(false, false);
    if (f.cGame_s_heldCount == 0 && f.cGame_s_heldTwoColumns) {
        f.cGame_s_heldTwoColumns = false;
        CardTable::initUndoLog();
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void up(bool upKey)
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone != kTableau) return;
    if (!holding()) {
        if (f.cGame_s_stockCount > 0) CardTable::toZone(kStock);
    } else if (f.cGame_s_heldCount == kRunLength) {
        CardTable::toZone(kFoundations);
    } else if (!upKey) {
        return;
    } else if (onOwnColumn()) {
        dropOneBack();
    } else if (CardTable::canPlaceSpider(heldBase(), cursorCard(), false)) {
        putDown();
    }
}

// One more card of the cursor column into the hand: on the held cards' own column the run
// grows; from another column (the down key only) the hand then belongs to that column.
void liftMore(bool downKey)
{
    StaticFields& f = statics();
    const std::int32_t c = cursorCard();
    if (!holding() || !card::present(c) || !card::faceUp(c)) return;
    if (!CardTable::canPlaceSpider(heldBase(), c, true)) return;
    if (onOwnColumn()) {
        CardTable::pickUpCard();
        CardTable::setHandAction(3);
    } else if (downKey) {
        CardTable::pickUpCard();
        f.cGame_s_heldFrom = f.cGame_s_cursorPile;
        f.cGame_s_heldTwoColumns = true;
        CardTable::setHandAction(3);
    }
}

void down(bool downKey)
{
    StaticFields& f = statics();
    if (const TesselPlayer* hand = f.cGame_s_handPlayer) {
        CardTable::setRedrawBox(hand->m_x - 15, hand->m_y - 20, 80, 70);
    }
    switch (f.cGame_s_zone) {
    case kTableau: liftMore(downKey); break;
    case kFoundations: CardTable::toZone(kTableau); break;
    default: toEdgeColumn(true); break;
    }
}

void removeRunsKey()
{
    StaticFields& f = statics();
    if (f.cGame_s_commandPending) return;
    if (holding()) {
        CardTable::setCursorAnim(2);
    } else if (!f.cGame_s_autoFoundationOn) {
        CardTable::removeRunSpider();
        if (!f.cGame_s_commandPending) CardTable::setCursorAnim(2);
    }
}

bool touchPickMore()
{
    StaticFields& f = statics();
    const bool touched = f.cGame_s_touchPickMore;
    f.cGame_s_touchPickMore = false;
    return touched;
}

bool commandKeys()
{
    if (pressed(kToStock)) {
        up(false);
    } else if (pressed(kFirstColumn)) {
        toEdgeColumn(true);
    } else if (pressed(kLastColumn)) {
        toEdgeColumn(false);
    } else if (pressed(cGame::kActionLeftSoftkey)) {
        CardTable::dealRowToColumns();
    } else if (pressed(kUndo)) {
        CardTable::undoCommand();
    } else if (pressed(kRemoveRuns)) {
        removeRunsKey();
    } else if (pressed(kHint)) {
        CardTable::showHint(CardTable::findHintSpider());
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool columnTakesHeld()
{
    return onOwnColumn() || CardTable::canPlaceSpider(heldBase(), cursorCard(), false);
}

void select()
{
    switch (statics().cGame_s_zone) {
    case kTableau: selectColumn(); break;
    case kFoundations:
        if (statics().cGame_s_heldCount == kRunLength) {
            CardTable::setCursorAnim(1);
            putDown();
        }
        break;
    default: CardTable::dealRowToColumns(); break;
    }
}

void navigate()
{
    const StaticFields& f = statics();
    if (f.cGame_s_touchRightArrow || repeated(kRight)) {
        columnStep(3);
    } else if (f.cGame_s_touchLeftArrow || repeated(kLeft)) {
        columnStep(2);
    } else if (pressed(kUp)) {
        up(true);
    } else if (repeated(kDown)) {
        down(true);
    } else if (touchPickMore() ||
               (f.cGame_s_zone == kTableau && cGame::isActionHeld(cGame::kActionSelect))) {
        down(false);
    } else {
        commandKeys();
    }
}

}  // namespace spider
