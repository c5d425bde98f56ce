#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kCardHeight = 86;
constexpr std::int32_t kNone = -1;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// The height the column painter gives the column's cards above its last card's top.
std::int32_t paintedHeight(const ByteArray* pile, std::int32_t step)
{
    std::int32_t h = 0;
    for (std::int32_t i = 0; card::present(slotOf(pile, i)); ++i) {
        h += card::faceUp(slotOf(pile, i)) ? step : step / 3;
    }
    return h;
}

// The first column whose rectangle holds the press point; -1 for none.
std::int32_t pressedColumn(std::int32_t x0, std::int32_t y0, std::int32_t columnWidth)
{
    const StaticFields& f = statics();
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const std::int32_t left = x0 + i * columnWidth;
        if (within(f.cGame_s_touchPressX, left, left + columnWidth) &&
            within(f.cGame_s_touchPressY, y0, kFrameHeight)) {
            return i;
        }
    }
    return kNone;
}

// A press on the cards of column i: select there, at once on the cursor column, else once
// the cursor has stepped over.
void pressColumn(std::int32_t i)
{
    StaticFields& f = statics();
    if (i == f.cGame_s_cursorPile) {
        f.cGame_s_touchSelect = true;
        f.cGame_s_touchPickMore = true;
        return;
    }
    f.cGame_s_touchSelectLater = true;
    f.cGame_s_touchPickMoreLater = true;
    if (i > f.cGame_s_cursorPile) {
        f.cGame_s_touchRightArrow = true;
        f.cGame_s_touchSteps = i - f.cGame_s_cursorPile;
    } else {
        f.cGame_s_touchLeftArrow = true;
        f.cGame_s_touchSteps = f.cGame_s_cursorPile - i;
    }
}

void clearTouch()
{
    StaticFields& f = statics();
    f.cGame_s_quickMoveRequest = false;
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace

// A press on an empty column with nothing held does nothing: the cursor skips empty columns,
// so the select would land on the next one.
void CardTable::touchColumns(std::int32_t x0, std::int32_t y0, std::int32_t columnWidth,
                             std::int32_t step)
{
    StaticFields& f = statics();
    const bool released = f.cGame_s_touchReleaseX != kNone;
    if (released) f.cGame_s_touchPickMore = f.cGame_s_touchPickMoreLater = false;
    if (f.cGame_s_zone == 0 && f.cGame_s_touchX != kNone) {
        const std::int32_t i = pressedColumn(x0, y0, columnWidth);
        const ByteArray* pile = tablePile(i);
        const bool empty = !card::present(slotOf(pile, 0));
        if (i != kNone && !(empty && f.cGame_s_heldCount == 0) &&
            f.cGame_s_touchPressY <= y0 + paintedHeight(pile, step) + kCardHeight) {
            pressColumn(i);
        }
    }
    if (released) f.cGame_s_touchPickMore = f.cGame_s_touchPickMoreLater = false;
    clearTouch();
}

void CardTable::syncTouchSelect()
{
    StaticFields& f = statics();
    if (!f.cGame_s_touchSelectLater || f.cGame_s_playPhase == PLAY_RETARGET) return;
    if (f.cGame_s_touchLeftArrow || f.cGame_s_touchRightArrow) return;
    f.cGame_s_touchSelectLater = false;
    f.cGame_s_touchSelect = true;
    if (f.cGame_s_heldCount == 0 && f.cGame_s_touchPickMoreLater) {
        f.cGame_s_touchPickMoreLater = false;
        f.cGame_s_touchPickMore = true;
    }
}

void CardTable::touchTutorialTap(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialTap = f.cGame_s_touchX != kNone && f.cGame_s_playPhase == PLAY_TUTORIAL &&
                            within(f.cGame_s_touchX, x, x + w) &&
                            within(f.cGame_s_touchY, y, y + h);
}
