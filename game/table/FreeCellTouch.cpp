#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// A press on FreeCell's top row: a foundation or a cell becomes the cursor's and is selected
// once the cursor is there (the cursor's own foundation at once). With one card held the
// cells row aims at an empty cell, with nothing held at an occupied one. Presses on the
// columns are the column touch's; the top row does nothing while a run is held.

namespace freecell {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kRowBottom = 141;
constexpr std::int32_t kBoardRight = 740;
constexpr std::int32_t kCellsRight = 416;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void pressFoundation(std::int32_t slot)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kFoundations) {
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_zoneSlot = slot;
        f.cGame_s_zone = kFoundations;
        f.cGame_s_touchSelectLater = true;
    } else if (slot == f.cGame_s_zoneSlot) {
        f.cGame_s_touchSelect = true;
    }
}

// The touched cell when it suits the hand, else the first that does; with one card held and
// every cell full the card aims at its foundation.
void pressCell(std::int32_t slot)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kCellZone) f.cGame_s_cellSlot = -1;
    const bool wantFilled = !holding();
    if (!wantFilled) f.cGame_s_zone = kFoundations;
    const std::int32_t k =
        card::present(cellCard(slot)) == wantFilled ? slot : firstCell(wantFilled);
    if (k >= 0) {
        f.cGame_s_cellSlot = k;
        f.cGame_s_zone = kCellZone;
    }
    if (k >= 0 || !wantFilled) {
        f.cGame_s_playPhase = PLAY_RETARGET;
        f.cGame_s_touchSelectLater = true;
    }
}

// A press on the top row also ends the last column press, whose release this frame may not
// have seen: its pick-more would otherwise take the cursor back down.
void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPickMore = f.cGame_s_touchPickMoreLater = false;
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace
}  // namespace freecell

void CardTable::onTouchFreeCell()
{
    using namespace freecell;
    StaticFields& f = statics();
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
    if (!within(y, kRowY, kRowBottom) || f.cGame_s_heldCount > 1) return;
    if (within(x, kFoundationX, kBoardRight)) {
        pressFoundation((x - kFoundationX) * 4 / 321);
        forgetTouch();
    } else if (within(x, kCellX, kCellsRight)) {
        pressCell((x - kCellX) * 4 / 321);
        forgetTouch();
    }
}
