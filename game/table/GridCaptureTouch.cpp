#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/GridCapture.h"

#include "runtime/StaticClass.h"

// A press on grid capture's table: the cursor's own cell is selected at once, another cell
// becomes the cursor's and is selected once the cursor is there; the stock likewise, while a
// card may be taken from it.

namespace gridcapture {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kGridRight = 735;
constexpr std::int32_t kGridBottom = 460;
constexpr std::int32_t kTouchColumn = 101;
constexpr std::int32_t kTouchRow = 121;
constexpr std::int32_t kStockRight = 155;
constexpr std::int32_t kStockBottom = 326;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// The press selects now when it is on the cursor's place, else after the cursor's move.
void press(std::int32_t zone, std::int32_t cell)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == zone && f.cGame_s_cursorPile == cell) {
        f.cGame_s_touchSelect = true;
        return;
    }
    toZone(zone, cell);
    f.cGame_s_touchSelectLater = true;
}

void pressGrid(std::int32_t x, std::int32_t y)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kGrid) {
        f.cGame_s_zone = kGrid;
        f.cGame_s_cursorPile = -1;
    }
    press(kGrid, (y - kGridY) / kTouchRow * kColumns + (x - kGridX) / kTouchColumn);
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace
}  // namespace gridcapture

void CardTable::onTouchGridCapture()
{
    using namespace gridcapture;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kGridX, kGridRight) && within(y, kGridY, kGridBottom)) {
        pressGrid(x, y);
    } else if (within(x, kStockX, kStockRight) && within(y, kStockY, kStockBottom) &&
               stockAvailable()) {
        press(kStock, f.cGame_s_cursorPile);
    }
    forgetTouch();
}
