#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/FlowerGarden.h"

#include "runtime/StaticClass.h"

#include <algorithm>

// A press on Flower garden's table, first in every PLAY_INPUT frame: the beds are left to
// touchColumns; a press on the foundation row with one card held sends the cursor to the
// card's foundation and selects in the next input frame; a press on the bouquet strip moves
// the cursor to its card, a second press on the same card (or any press with a card held)
// selects.

namespace flower {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kBoardRight = 623;
constexpr std::int32_t kRowLeft = 175;
constexpr std::int32_t kRowRight = 535;
constexpr std::int32_t kRowBottom = 143;
constexpr std::int32_t kStripRight = 673;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

void pressBouquet(std::int32_t y)
{
    StaticFields& f = statics();
    const std::int32_t row = (y - kStripY) / kStep;
    f.cGame_s_cursorPile = kBouquet;
    f.cGame_s_cursorCard = std::min(row, bouquetCount() - 1);
    f.cGame_s_bouquetCursor = f.cGame_s_cursorCard;
    if (f.cGame_s_zone != kBouquetZone) {
        f.cGame_s_zone = kBouquetZone;
        f.cGame_s_touchSelectLater = true;
    } else if (row == f.cGame_s_zoneSlot || f.cGame_s_heldCount == 1) {
        f.cGame_s_touchSelect = true;
    }
    f.cGame_s_zoneSlot = row;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace
}  // namespace flower

void CardTable::onTouchFlowerGarden()
{
    using namespace flower;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_prevArrowTapped) {
        f.cGame_s_prevArrowTapped = false;
        f.cGame_s_touchSelect = true;
    }
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kBedX, kBoardRight) && within(y, kBedY, kFrameHeight)) {
        if (f.cGame_s_zone != kBedZone) {
            f.cGame_s_zone = kBedZone;
            f.cGame_s_cursorPile = -1;
        }
    } else if (within(x, kRowLeft, kRowRight) && within(y, kFoundationY, kRowBottom) &&
               f.cGame_s_heldCount == 1) {
        if (f.cGame_s_zone != kFoundations) f.cGame_s_prevArrowTapped = true;
        forgetTouch();
    } else if (within(x, kStripX, kStripRight) && within(y, kStripY, kFrameHeight) &&
               f.cGame_s_heldCount <= 1 && bouquetCount() > 0) {
        pressBouquet(y);
        forgetTouch();
    }
}
