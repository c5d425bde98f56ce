#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/GridCapture.h"

#include "runtime/StaticClass.h"

// The keys of grid capture after select. The cursor may rest on empty cells; it wraps within
// a row and between the top and bottom rows, except that past those rows it stops at the
// waste (while the released card lies there) or the stock (while a card may be taken). A
// diagonal past the grid's edge goes to the far end of its own diagonal. Every move ends in
// PLAY_RETARGET.

namespace gridcapture {
namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kPlay = 6;
constexpr std::int32_t kUpLeft = 7;
constexpr std::int32_t kUpRight = 9;
constexpr std::int32_t kDownLeft = 13;
constexpr std::int32_t kDownRight = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
// From the stock or the waste, up and down lead to these cells.
constexpr std::int32_t kCellUpFromStock = 12;
constexpr std::int32_t kCellDownFromStock = 2;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }

std::int32_t cursorRow() { return statics().cGame_s_cursorPile / kColumns; }
std::int32_t cursorColumn() { return statics().cGame_s_cursorPile % kColumns; }

void toCell(std::int32_t row, std::int32_t column) { toZone(kGrid, row * kColumns + column); }

void across(std::int32_t dir)
{
    if (statics().cGame_s_zone != kGrid) return;
    toCell(cursorRow(), (cursorColumn() + dir + kColumns) % kColumns);
}

// Past the top or bottom row: the waste or the stock when there is something to take there,
// else the row on the other side.
void upOrDown(std::int32_t dir)
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone != kGrid) {
        toZone(kGrid, dir < 0 ? kCellUpFromStock : kCellDownFromStock);
        return;
    }
    const std::int32_t row = cursorRow() + dir;
    if (row >= 0 && row < kRows) {
        toCell(row, cursorColumn());
    } else if (f.cGame_s_wasteCount > 0) {
        toZone(kWaste, f.cGame_s_cursorPile);
    } else if (stockAvailable()) {
        toZone(kStock, f.cGame_s_cursorPile);
    } else {
        toCell(dir < 0 ? kRows - 1 : 0, cursorColumn());
    }
}

void diagonal(std::int32_t dr, std::int32_t dc)
{
    std::int32_t r = cursorRow();
    std::int32_t c = cursorColumn();
    CardTable::diagonalStep(kColumns, kRows, dc, dr, c, r);
    toCell(r, c);
}

bool diagonalKeys()
{
    struct Step {
        std::int32_t key, dr, dc;
    };
    for (const Step s : {Step{kUpLeft, -1, -1}, Step{kUpRight, -1, 1}, Step{kDownLeft, 1, -1},
                         Step{kDownRight, 1, 1}}) {
        if (!pressed(s.key)) continue;
        if (statics().cGame_s_zone == kGrid) diagonal(s.dr, s.dc);
        return true;
    }
    return false;
}

void hint()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount > 0) {
        CardTable::setCursorAnim(2);
        return;
    }
    if (!CardTable::showHint(CardTable::findHintGridCapture())) return;
    f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
}

bool commandKeys()
{
    if (pressed(kUndo)) {
        CardTable::undoCommand();
    } else if (pressed(kPlay)) {
        CardTable::setCursorAnim(2);
    } else if (pressed(kHint)) {
        hint();
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool navigate()
{
    if (repeated(kRight)) {
        across(1);
    } else if (repeated(kLeft)) {
        across(-1);
    } else if (repeated(kUp)) {
        upOrDown(-1);
    } else if (repeated(kDown)) {
        upOrDown(1);
    } else {
        return diagonalKeys() || commandKeys();
    }
    return true;
}

}  // namespace gridcapture
