#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Pyramid.h"

#include "runtime/StaticClass.h"

// A press on Pyramid's table: an exposed triangle card, the stock or the waste. The first
// press on a place moves the cursor there and selects it once the hand has arrived; a press
// where the cursor already stands selects at once.

namespace pyramid {
namespace {

constexpr std::int32_t kNone = -1;

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

bool inCard(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top)
{
    return within(x, left, left + kCardWidth) && within(y, top, top + kCardHeight);
}

// The exposed card of a position: the first present card from the last row up, when the
// card of the next row to its right is gone; -1 for none.
std::int32_t exposedRowAt(std::int32_t p)
{
    for (std::int32_t r = kRows - 1; r >= p; --r) {
        if (!card::present(cardAt(p, r))) continue;
        return CardTable::isExposedPyramid(p, r) ? r : kNone;
    }
    return kNone;
}

bool hitsCard(std::int32_t x, std::int32_t y, std::int32_t p, std::int32_t r)
{
    return inCard(x, y, kTriangleX + kPositionStep * p - kPositionStep / 2 * r,
                  kTriangleY + kRowStep * r);
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

// A hit card: remembered, and selected once the cursor has reached it.
void touchedCard()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_RETARGET;
    const bool again = f.cGame_s_lastTouchPile == f.cGame_s_cursorPile &&
                       f.cGame_s_lastTouchCard == f.cGame_s_cursorCard;
    if (again) return;
    f.cGame_s_lastTouchPile = f.cGame_s_cursorPile;
    f.cGame_s_lastTouchCard = f.cGame_s_cursorCard;
    if (!f.cGame_s_touchSelect) f.cGame_s_touchSelectLater = true;
}

void touchedPlace(std::int32_t zone)
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == zone) {
        f.cGame_s_touchSelect = true;
    } else {
        CardTable::toZone(zone);
        f.cGame_s_touchSelectLater = true;
    }
}

}  // namespace
}  // namespace pyramid

bool CardTable::hitTestPyramid()
{
    using namespace pyramid;
    StaticFields& f = statics();
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    for (std::int32_t p = kRows - 1; p >= 0; --p) {
        const std::int32_t r = exposedRowAt(p);
        if (r == kNone || !hitsCard(x, y, p, r)) continue;
        if (f.cGame_s_zone == kTriangle && f.cGame_s_cursorPile == p && f.cGame_s_cursorCard == r) {
            f.cGame_s_touchSelect = true;
        } else {
            f.cGame_s_zone = kTriangle;
            f.cGame_s_cursorPile = p;
            f.cGame_s_cursorCard = r;
        }
        return true;
    }
    f.cGame_s_lastTouchPile = f.cGame_s_lastTouchCard = kNone;
    return false;
}

void CardTable::onTouchPyramid()
{
    using namespace pyramid;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (hitTestPyramid()) {
        touchedCard();
    } else if (inCard(x, y, kStockX, kPlaceY)) {
        touchedPlace(kStock);
    } else if (inCard(x, y, kWasteX, kPlaceY) && f.cGame_s_wasteCount > 0) {
        touchedPlace(kWaste);
    }
    forgetTouch();
}
