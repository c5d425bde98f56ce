#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Klondike.h"

#include "runtime/StaticClass.h"

// A press on Klondike's top row: a place other than the cursor's becomes the cursor's and is
// selected once the cursor is there; the cursor's own place is selected at once. Presses on
// the columns are the column touch's; the gaps between the places do nothing.

namespace klondike {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kRowBottom = 142;
constexpr std::int32_t kBoardRight = 739;
constexpr std::int32_t kFoundationRight = 651;
constexpr std::int32_t kPlaceWidth = 52;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void pressPlace(std::int32_t zone, std::int32_t slot)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == zone && (zone != kFoundations || slot == f.cGame_s_zoneSlot)) {
        f.cGame_s_touchSelect = true;
    } else if (f.cGame_s_zone != zone) {
        f.cGame_s_playPhase = PLAY_RETARGET;
        if (zone == kFoundations) f.cGame_s_zoneSlot = slot;
        f.cGame_s_zone = zone;
        f.cGame_s_touchSelectLater = true;
    }
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

// The top-row place under the press, true when there is one the hand may use.
bool pressTopRow(std::int32_t x, std::int32_t y)
{
    const std::int32_t held = statics().cGame_s_heldCount;
    if (!within(y, kRowY, kRowBottom)) return false;
    if (within(x, kFoundationX, kFoundationRight) && held <= 1) {
        pressPlace(kFoundations, (x - kFoundationX) * 4 / 361);
    } else if (within(x, kStockX, kStockX + kPlaceWidth) && held == 0) {
        pressPlace(kStock, 0);
    } else if (within(x, kWasteX, kWasteX + kPlaceWidth) && held <= 1) {
        pressPlace(kWaste, 0);
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace klondike

void CardTable::onTouchKlondike()
{
    using namespace klondike;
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
    if (pressTopRow(x, y)) forgetTouch();
}
