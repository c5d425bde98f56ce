#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/MemoryPairs.h"

#include "runtime/StaticClass.h"

// The keys and presses of memory pairs' grid. Every step wraps around the grid, a diagonal
// on both axes at once, so the cursor never leaves the 4 x 4 cells; empty cells are stepped
// on like the others (a select there is refused).

namespace memorypairs {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kTouchRight = 721;
constexpr std::int32_t kTouchBottom = 405;
constexpr std::int32_t kTouchColumn = 141;
constexpr std::int32_t kTouchRow = 88;

struct Step {
    std::int32_t action;
    bool repeats;
    std::int32_t columnStep;
    std::int32_t rowStep;
};

// The arrows repeat while held; the keypad's corners (up-left, up-right, down-left,
// down-right) step once a press.
constexpr Step kSteps[] = {{kRight, true, 1, 0}, {kLeft, true, -1, 0}, {kUp, true, 0, -1},
                           {kDown, true, 0, 1},  {7, false, -1, -1},   {9, false, 1, -1},
                           {13, false, -1, 1},   {15, false, 1, 1}};

std::int32_t wrap(std::int32_t i) { return (i + kSize) % kSize; }

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

bool stepPressed(const Step& s)
{
    return s.repeats ? cGame::isActionRepeated(s.action) : cGame::isActionPressed(s.action);
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace

void navigate()
{
    const StaticFields& f = statics();
    for (const Step& s : kSteps) {
        if (!stepPressed(s)) continue;
        placeCursor(wrap(f.cGame_s_cursorPile + s.columnStep),
                    wrap(f.cGame_s_cursorCard + s.rowStep));
        return;
    }
}

}  // namespace memorypairs

// A press on the cursor cell selects it; a press on another cell only moves the cursor there.
void CardTable::onTouchMemoryPairs()
{
    using namespace memorypairs;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kGridX, kTouchRight) && within(y, kGridY, kTouchBottom)) {
        const std::int32_t column = (x - kGridX) / kTouchColumn;
        const std::int32_t row = (y - kGridY) / kTouchRow;
        if (column == f.cGame_s_cursorPile && row == f.cGame_s_cursorCard) {
            f.cGame_s_touchSelect = true;
        } else {
            placeCursor(column, row);
        }
    }
    forgetTouch();
}
