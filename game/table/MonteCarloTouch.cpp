#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/MonteCarlo.h"

#include "runtime/StaticClass.h"

// A press on Monte Carlo's grid: the cursor's own place is selected at once, another place
// becomes the cursor's and is selected once the cursor is there. A press on the stock asks
// for a consolidation while the stock holds cards.

namespace montecarlo {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kGridRight = 655;
constexpr std::int32_t kGridBottom = 472;
constexpr std::int32_t kTouchColumn = 91;
constexpr std::int32_t kTouchRow = 85;
constexpr std::int32_t kStockRight = 163;
constexpr std::int32_t kStockBottom = 296;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void pressPlace(std::int32_t column, std::int32_t row)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kGrid && f.cGame_s_cursorPile == column && f.cGame_s_cursorCard == row) {
        f.cGame_s_touchSelect = true;
        return;
    }
    f.cGame_s_zone = kGrid;
    f.cGame_s_cursorPile = column;
    f.cGame_s_cursorCard = row;
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_touchSelectLater = true;
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace
}  // namespace montecarlo

void CardTable::onTouchMonteCarlo()
{
    using namespace montecarlo;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    f.cGame_s_consolidateTouched = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kGridX, kGridRight) && within(y, kGridY, kGridBottom)) {
        pressPlace((x - kGridX) / kTouchColumn, (y - kGridY) / kTouchRow);
    } else if (within(x, kStockX, kStockRight) && within(y, kStockY, kStockBottom) &&
               f.cGame_s_stockCount > 0) {
        f.cGame_s_consolidateTouched = true;
    }
    forgetTouch();
}
