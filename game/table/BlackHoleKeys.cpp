/*
 * Turns one input frame into cursor moves, a queued command or the play of the cursor card. Touch
 * runs first and only sets the cursor and select flags; the caller then chooses between select and
 * navigate. Moves change cGame_s_cursorPile and leave the rest to moveColumnCursor, while select
 * only starts the hand action that the hand-done phase completes.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/BlackHole.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select, the keys and touch of Black hole's table. The cursor walks the 7 x 3 grid with the
// hole's cells 9, 10 and 11 left out; a select of a card that does not fit does nothing.

namespace blackhole {
namespace {

constexpr std::int32_t kNone = -1;
// These are action codes for repeated and pressed. gridStep counts its directions from 0, so
// moveKeys translates between the two.
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kAutoMove = 6;
constexpr std::int32_t kFirstFan = 7;
constexpr std::int32_t kLastOfRowZero = 9;
constexpr std::int32_t kFirstOfRowTwo = 13;
constexpr std::int32_t kLastFan = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
constexpr std::int32_t kGridRight = 747;
constexpr std::int32_t kGridBottom = 426;
// One more than the cell pitch, so that the inclusive right and bottom edges stay in the grid:
// (747 - 103) / 93 = 6, where 92 would give column 7.
constexpr std::int32_t kTouchWidth = 93;
constexpr std::int32_t kTouchHeight = 125;

bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }
bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

std::int32_t rowStart(std::int32_t cell) { return cell - cell % kColumns; }

// Steps over the hole's cells within the row and wraps at its end, so 13 leads to 7.
std::int32_t stepRight(std::int32_t cell)
{
    if (cell == 2) return 4;
    if (cell == 8) return 12;
    return cell % kColumns == kColumns - 1 ? rowStart(cell) : cell + 1;
}

std::int32_t stepLeft(std::int32_t cell)
{
    if (cell == 4) return 2;
    if (cell == 12) return 8;
    return cell % kColumns == 0 ? cell + kColumns - 1 : cell - 1;
}

// Cells 16 to 18 lie under the hole, so they go round it to 8 or 12. The top row wraps to the
// bottom one: 2 leads to 16.
std::int32_t stepUp(std::int32_t cell)
{
    if (cell == 16 || cell == 17) return 8;
    if (cell == 18) return 12;
    return cell < kColumns ? cell + 2 * kColumns : cell - kColumns;
}

// Down from cell 3, above the hole, crosses it to cell 17 below.
std::int32_t stepDown(std::int32_t cell)
{
    // Not the reverse of stepUp: down from 2 gives 8, but up from 8 gives 1. Cell 17 wraps to 3,
    // so gridStep can return that empty cell, though not 9, 10 or 11.
    if (cell == 2) return 8;
    if (cell == 4) return 12;
    if (cell == 3) return 17;
    return cell >= 2 * kColumns ? cell - 2 * kColumns : cell + kColumns;
}

void gridMove(std::int32_t dir)
{
    StaticFields& f = statics();
    f.cGame_s_cursorPile = gridStep(f.cGame_s_cursorPile, dir);
    CardTable::moveColumnCursor(1, false);
}

// The cursor from cell from onto the next fan holding cards in moveColumnCursor's dir.
void toFilled(std::int32_t from, std::int32_t dir)
{
    // Callers pass the cell just before the first candidate, such as -1 going right to try cell 0
    // first. The cursor may thus be off the grid until the next call moves it.
    statics().cGame_s_cursorPile = from;
    CardTable::moveColumnCursor(dir, false);
}

void autoMove()
{
    StaticFields& f = statics();
    // A pending command must finish first, so holding or repeating the key can't queue a second
    // one over it.
    if (f.cGame_s_commandPending || f.cGame_s_autoFoundationOn) return;
    f.cGame_s_autoMoveCount = 0;
    if (!CardTable::startHintBlackHole()) CardTable::setCursorAnim(2);
}

bool moveKeys()
{
    // The first key that matches wins, and a true result keeps navigate from looking at undo and
    // auto move in this frame.
    if (repeated(kRight)) gridMove(3);
    else if (repeated(kLeft)) gridMove(2);
    else if (repeated(kUp)) gridMove(0);
    else if (repeated(kDown)) gridMove(1);
    else if (pressed(kFirstFan)) toFilled(-1, 3);
    else if (pressed(kLastOfRowZero)) toFilled(kColumns, 2);
    else if (pressed(kFirstOfRowTwo)) toFilled(2 * kColumns - 1, 3);
    else if (pressed(kLastFan)) toFilled(kCells, 2);
    else return false;
    return true;
}

void commandKeys()
{
    if (pressed(kUndo)) {
        CardTable::undoCommand();
    } else if (pressed(kAutoMove)) {
        autoMove();
    }
}

// Clearing all the coordinates makes a touch count once; onTouchBlackHole returns early on the
// next frame.
void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

void touchCell(std::int32_t cell)
{
    StaticFields& f = statics();
    if (holeCell(cell)) return;
    // Touching the cursor's own cell asks for a select at once. Another fan first needs the cursor
    // to travel there, so its select is put off; an empty cell is ignored.
    if (cell == f.cGame_s_cursorPile) {
        f.cGame_s_touchSelect = true;
    } else if (endCard(cell) != 0) {
        f.cGame_s_cursorPile = cell;
        f.cGame_s_cursorCard = lastCardIndex(tablePile(cell));
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_touchSelectLater = true;
    }
}

}  // namespace

std::int32_t gridStep(std::int32_t cell, std::int32_t dir)
{
    switch (dir) {
    case 0: return stepUp(cell);
    case 1: return stepDown(cell);
    case 2: return stepLeft(cell);
    default: return stepRight(cell);
    }
}

void select()
{
    StaticFields& f = statics();
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    // The card stays in its fan here. handDone takes it out and makes it the new hole card, and it
    // acts only on hand action 5.
    if (f.cGame_s_zone != 0 || !card::present(c) || !CardTable::isAdjacentRank(f.cGame_s_baseCard))
        return;
    CardTable::setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

// The hint key is looked at whatever else the frame did.
void navigate()
{
    if (!moveKeys()) commandKeys();
    if (pressed(kHint)) CardTable::showHint(CardTable::findHintBlackHole());
}

}  // namespace blackhole

void CardTable::onTouchBlackHole()
{
    using namespace blackhole;
    StaticFields& f = statics();
    // Cleared before any return, so a select from an earlier frame can't fire again.
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kCellX, kGridRight) && within(y, kCellY, kGridBottom)) {
        // A press at 400, 300 gives row 246 / 125 = 1 and column 297 / 93 = 3, which is cell 10 in
        // the hole, and touchCell ignores it.
        touchCell((y - kCellY) / kTouchHeight * kColumns + (x - kCellX) / kTouchWidth);
    }
    forgetTouch();
}
