#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Spider.h"

#include "runtime/StaticClass.h"

// A press on Spider's table: the columns are the column touch's; the stock, while nothing is
// held and it holds cards, is selected at once when the cursor is on it, else once the cursor
// has got there. The rest of the top row does nothing.

namespace spider {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kBoardRight = 733;
constexpr std::int32_t kStockRight = 143;
constexpr std::int32_t kStockBottom = 166;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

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
        f.cGame_s_zone = kStock;
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_touchSelectLater = true;
    }
}

}  // namespace
}  // namespace spider

void CardTable::onTouchSpider()
{
    using namespace spider;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kColumnX, kBoardRight) && within(y, kColumnY, kFrameHeight)) {
        if (f.cGame_s_zone != kTableau) {
            f.cGame_s_cursorPile = -1;
            f.cGame_s_zone = kTableau;
        }
        return;
    }
    if (within(x, kStockX, kStockRight) && within(y, kRowY, kStockBottom) &&
        f.cGame_s_heldCount == 0 && f.cGame_s_stockCount > 0) {
        pressStock();
        forgetTouch();
    }
}
