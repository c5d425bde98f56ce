#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Yukon.h"

#include "runtime/StaticClass.h"

// A press on Yukon's foundation row: a foundation other than the cursor's becomes the cursor's
// and is selected once the cursor is there; the cursor's own is selected at once. Presses on
// the columns are the column touch's; the rest of the top row does nothing.

namespace yukon {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kRowBottom = 140;
constexpr std::int32_t kBoardRight = 733;
constexpr std::int32_t kFoundationRight = 647;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void pressFoundation(std::int32_t slot)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kFoundations && slot == f.cGame_s_zoneSlot) {
        f.cGame_s_touchSelect = true;
    } else if (f.cGame_s_zone != kFoundations) {
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_zoneSlot = slot;
        f.cGame_s_zone = kFoundations;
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

}  // namespace
}  // namespace yukon

void CardTable::onTouchYukon()
{
    using namespace yukon;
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
    if (within(y, kRowY, kRowBottom) && within(x, kFoundationX, kFoundationRight) &&
        f.cGame_s_heldCount <= 1) {
        pressFoundation((x - kFoundationX) * 4 / 361);
        forgetTouch();
    }
}
