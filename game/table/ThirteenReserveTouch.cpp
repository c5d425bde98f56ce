#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/ThirteenReserve.h"

#include "runtime/StaticClass.h"

// A press on the thirteen-card reserve's table: the piles are the column touch's; the
// foundation row (with one card held), the stock, the waste and the reserve are buttons that
// select at once when the cursor is there, else once it has gone there. The reserve is a
// button only while it holds cards, or to take back the card it gave.

namespace thirteen {
namespace {

constexpr std::int32_t kNone = -1;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

bool onButton(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t bottom)
{
    return within(x, left, left + kCardWidth) && within(y, kRowY, bottom);
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

void pressZone(std::int32_t zone)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == zone) {
        f.cGame_s_touchSelect = true;
    } else {
        f.cGame_s_zone = zone;
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_touchSelectLater = true;
    }
}

void pressFoundation(std::int32_t slot)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kFoundations) {
        f.cGame_s_zoneSlot = slot;
        pressZone(kFoundations);
    } else if (slot == f.cGame_s_zoneSlot) {
        f.cGame_s_touchSelect = true;
    }
}

bool reserveButtonActs()
{
    const StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0) return reserveCount() > 0;
    return f.cGame_s_heldCount == 1 && f.cGame_s_heldFrom == kFromReserve;
}

// The zone of a button under (x, y), or -1.
std::int32_t buttonAt(std::int32_t x, std::int32_t y)
{
    const std::int32_t held = statics().cGame_s_heldCount;
    if (onButton(x, y, kStockX, kRowBottom) && held == 0) return kStock;
    if (onButton(x, y, kWasteX, kRowBottom) && held <= 1) return kWaste;
    if (onButton(x, y, kReserveX, kFrameHeight) && reserveButtonActs()) return kReserve;
    return kNone;
}

}  // namespace
}  // namespace thirteen

void CardTable::onTouchThirteenReserve()
{
    using namespace thirteen;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kPileX, kBoardRight) && within(y, kPileY, kFrameHeight)) {
        if (f.cGame_s_zone != kTableau) {
            f.cGame_s_cursorPile = -1;
            f.cGame_s_zone = kTableau;
        }
        return;
    }
    if (within(x, kPileX, kBoardRight) && within(y, kRowY, kRowBottom)) {
        if (f.cGame_s_heldCount != 1) return;
        pressFoundation((x - kPileX) * 4 / 441);
        forgetTouch();
        return;
    }
    const std::int32_t zone = buttonAt(x, y);
    if (zone == kNone) return;
    pressZone(zone);
    forgetTouch();
}
