#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"

namespace {

constexpr std::int32_t kNone = -1;
// The table's left icon, whose corner is dead while the queued automatic moves play.
constexpr std::int32_t kTableLeftIcon = 5;

// The side arrows: boxes of half-width 40 and half-height 30 about the panel point and its
// mirror about X 400.
constexpr std::int32_t kArrowHalfWidth = 40;
constexpr std::int32_t kArrowHalfHeight = 30;
constexpr std::int32_t kMirrorLeft = 760;

bool inRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

bool inPlay() { return isPlayPhase(statics().cGame_s_playPhase); }

bool inArrowBox(std::int32_t left, std::int32_t centreY)
{
    return cGame::touchInRect(left, jmath::sub(centreY, kArrowHalfHeight), 2 * kArrowHalfWidth,
                              2 * kArrowHalfHeight);
}

}  // namespace

bool cGame::touchInRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    const StaticFields& f = statics();
    return inRange(f.cGame_s_touchX, x, jmath::add(x, w)) &&
           inRange(f.cGame_s_touchY, y, jmath::add(y, h));
}

// An empty list, or one of no height, has no rows to find.
bool cGame::touchListRow(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height, std::int32_t rows,
                         std::int32_t minY, std::int32_t maxY)
{
    if (height <= 0 || rows <= 0) return false;
    if (y <= minY || y >= maxY) return false;
    if (!inRange(x, left, jmath::add(left, width)) || !inRange(y, top, jmath::add(top, height))) {
        return false;
    }
    const std::int32_t row = jmath::div(jmath::mul(rows, jmath::sub(y, top)), height);
    statics().cGame_s_touchListRow = row == rows ? rows - 1 : row;
    return true;
}

// The flags of the arrow under the last point; a release on an arrow also marks it released
// on. Nothing stays under the pointer once it has been released.
void cGame::touchSideArrows()
{
    StaticFields& f = statics();
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t ax = f.cGame_s_panelX;
    const std::int32_t ay = f.cGame_s_panelY;
    const bool release = f.cGame_s_touchX == f.cGame_s_touchReleaseX;
    if (inArrowBox(jmath::sub(ax, kArrowHalfWidth), ay)) {
        f.cGame_s_leftArrowTouched = true;
        if (release) f.cGame_s_touchLeftArrow = true;
    } else if (inArrowBox(jmath::sub(kMirrorLeft, ax), ay)) {
        f.cGame_s_rightArrowTouched = true;
        if (release) f.cGame_s_touchRightArrow = true;
    } else {
        f.cGame_s_leftArrowTouched = false;
        f.cGame_s_rightArrowTouched = false;
    }
    if (f.cGame_s_touchReleaseX != kNone) {
        f.cGame_s_leftArrowTouched = false;
        f.cGame_s_rightArrowTouched = false;
    }
}

// The play phases are those of the state being played: over a paused deal the corners are
// the screen's own. The tables that play in the lower left corner keep the softkey in their
// learn deals, where it is drawn.
bool cGame::isLeftSoftkeyTouch(std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    const std::int32_t icon = f.cGame_s_softkeyLeft;
    if (icon == kNone) return false;
    if (icon == kTableLeftIcon && f.cGame_s_playPhase == PLAY_AUTO_QUEUE) return false;
    if (variantFacts(f.cGame_s_state).dealsFromStock && inPlay() && !f.cGame_s_tutorialActive) {
        return false;
    }
    return x < 128 && y > 420;
}

bool cGame::isRightSoftkeyTouch(std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    if (f.cGame_s_softkeyRight == kNone) return false;
    if (f.cGame_s_state == STATE_FLOWER_GARDEN && inPlay()) return x > 730 && y > 430;
    return x > 672 && y > 420;
}
