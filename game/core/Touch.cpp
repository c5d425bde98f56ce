#include "game/core/GameParts.h"
#include "game/core/ToolbarKeys.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/System.h"

namespace {

constexpr std::int32_t kNone = -1;

// The frame is drawn turned onto the portrait screen, frame point (X, Y) on screen point
// (479 - Y, X); a screen point maps back through the inverse so that a tap hits what it shows.
constexpr std::int32_t kFrameBottom = 479;

// A release this soon after its press, during a table game, is a tap on the table and never a
// toolbar button.
constexpr std::int64_t kQuickTap = 70;

constexpr std::int32_t kTableauZone = 0;

struct FramePoint {
    std::int32_t x;
    std::int32_t y;
};

FramePoint toFrame(std::int32_t screenX, std::int32_t screenY)
{
    return {screenY, jmath::sub(kFrameBottom, screenX)};
}

// The strip between the softkey corners along the top of the frame; the menus have none.
bool inToolbarZone(FramePoint p)
{
    const StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    if (state == STATE_MAIN_MENU || state == STATE_HELP_MENU || state == STATE_PAUSE_MENU) {
        return false;
    }
    return !f.cGame_s_toolbarSuppressed && p.x > 128 && p.x < 672 && p.y > 0 && p.y < 55;
}

// The toolbar button (1..5) whose plate holds X, both ends included; 0 between plates.
std::int32_t toolbarButtonAt(std::int32_t x)
{
    struct Plate {
        std::int32_t left;
        std::int32_t button;
    };
    constexpr std::int32_t kPlateWidth = 60;
    constexpr Plate kPlates[] = {{190, 4}, {280, 2}, {370, 1}, {460, 3}, {550, 5}};
    for (const Plate& plate : kPlates) {
        if (x >= plate.left && x <= plate.left + kPlateWidth) return plate.button;
    }
    return 0;
}

// Exactly the given button's flag set; 0 clears all five.
void setToolbarButton(std::int32_t button)
{
    StaticFields& f = statics();
    f.cGame_s_toolbarButton1 = button == 1;
    f.cGame_s_toolbarButton2 = button == 2;
    f.cGame_s_toolbarButton3 = button == 3;
    f.cGame_s_toolbarButton4 = button == 4;
    f.cGame_s_toolbarButton5 = button == 5;
}

void clearSoftkeyPlates()
{
    statics().cGame_s_softkeyLeftPressed = false;
    statics().cGame_s_softkeyRightPressed = false;
}

// A softkey corner under the point shows its plate pressed; false when neither corner holds it.
bool pressSoftkeyCorner(FramePoint p)
{
    if (cGame::isLeftSoftkeyTouch(p.x, p.y)) {
        statics().cGame_s_softkeyLeftPressed = true;
        return true;
    }
    if (cGame::isRightSoftkeyTouch(p.x, p.y)) {
        statics().cGame_s_softkeyRightPressed = true;
        return true;
    }
    return false;
}

void setLastPoint(FramePoint p)
{
    statics().cGame_s_touchX = p.x;
    statics().cGame_s_touchY = p.y;
}

// A release that a toolbar button or a softkey took leaves no point for the screens.
void forgetPoints()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = kNone;
    f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = kNone;
    f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = kNone;
    f.cGame_s_touchY = kNone;
}

void suppressQuickTap()
{
    StaticFields& f = statics();
    const std::int64_t now = java_lang_System::currentTimeMillis();
    const std::int64_t held = jmath::sub(now, f.cGame_s_pressTick);
    if (!isTableState(f.cGame_s_state) || held >= kQuickTap) return;
    setToolbarButton(0);
    f.cGame_s_toolbarSuppressed = true;
}

// Buttons 5 and 4 act on the cards at the cursor: the table's hooks own the rules of each
// variant, and do nothing before the table exists.
void actOnHeldCards()
{
    const StaticFields& f = statics();
    const GameParts& parts = gameParts();
    if (f.cGame_s_toolbarButton5) {
        if (f.cGame_s_heldCount > 0 && parts.dropHeldCard != nullptr) parts.dropHeldCard(0, 0);
    } else if (f.cGame_s_toolbarButton4 && parts.pickUpAtCursor != nullptr) {
        parts.pickUpAtCursor();
    }
}

// The key a release sends: a toolbar button's or a softkey's code, 0 for none; false when the
// release is an ordinary point.
bool releaseKeyCode(FramePoint p, std::int32_t& keyCode)
{
    StaticFields& f = statics();
    if (inToolbarZone(p)) {
        f.cGame_s_toolbarReleasePending = true;
        keyCode = toolbarKeyCode();
    } else if (cGame::isLeftSoftkeyTouch(p.x, p.y)) {
        keyCode = f.TesselConfig_s_keyCodeLeftSoftkey;
    } else if (cGame::isRightSoftkeyTouch(p.x, p.y)) {
        keyCode = f.TesselConfig_s_keyCodeRightSoftkey;
    } else {
        return false;
    }
    return true;
}

constexpr std::int32_t kListRowHeight = 70;

struct ListArea {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// The list of the state's menu; false for a state without one, or an empty options list.
bool listAreaOf(std::int32_t state, ListArea& area)
{
    switch (state) {
    case STATE_MAIN_MENU: area = {100, 103, 600, 280}; return true;
    case STATE_OPTIONS:
        area = {150, 155, 500, jmath::mul(kListRowHeight, statics().cGame_s_listCount)};
        return area.height > 0;
    case STATE_HELP_MENU: area = {150, 103, 500, 280}; return true;
    case STATE_PAUSE_MENU: area = {0, 117, 800, 280}; return true;
    default: return false;
    }
}

// A release inside the state's list leaves a row tap, which the frame step turns into a
// select once the row has blinked.
void markListTap()
{
    StaticFields& f = statics();
    ListArea area{};
    if (!listAreaOf(f.cGame_s_state, area)) return;
    const std::int32_t x = jmath::sub(f.cGame_s_touchReleaseX, area.left);
    const std::int32_t y = jmath::sub(f.cGame_s_touchReleaseY, area.top);
    if (x >= 0 && x <= area.width && y >= 0 && y <= area.height) f.cGame_s_listTapPending = true;
}

// Everything of a release but the end of the quick-tap suppression.
void releaseAt(cGame* game, FramePoint p)
{
    suppressQuickTap();
    StaticFields& f = statics();
    if (inToolbarZone(p) && f.cGame_s_zone == kTableauZone) {
        actOnHeldCards();
        RAISED(0) return;
    }
    f.cGame_s_toolbarButton4 = false;
    f.cGame_s_toolbarButton5 = false;
    std::int32_t keyCode = 0;
    if (releaseKeyCode(p, keyCode)) {
        forgetPoints();
        if (keyCode != 0) game->keyPressed(keyCode);
        RAISED(1) return;
    } else {
        f.cGame_s_touchReleaseX = p.x;
        f.cGame_s_touchReleaseY = p.y;
        setLastPoint(p);
    }
    clearSoftkeyPlates();
    f.cGame_s_prevArrowPressed = false;
    f.cGame_s_nextArrowPressed = false;
    markListTap();
}

}  // namespace

void cGame::pointerPressed(std::int32_t x, std::int32_t y)
{
    const FramePoint p = toFrame(x, y);
    StaticFields& f = statics();
    f.cGame_s_pressTick = java_lang_System::currentTimeMillis();
    if (inToolbarZone(p)) {
        setToolbarButton(toolbarButtonAt(p.x));
        return;
    }
    if (pressSoftkeyCorner(p)) return;
    clearSoftkeyPlates();
    f.cGame_s_touchPressX = p.x;
    f.cGame_s_touchPressY = p.y;
    setLastPoint(p);
}

void cGame::pointerDragged(std::int32_t x, std::int32_t y)
{
    const FramePoint p = toFrame(x, y);
    if (inToolbarZone(p)) {
        clearSoftkeyPlates();
        setToolbarButton(toolbarButtonAt(p.x));
        return;
    }
    if (pressSoftkeyCorner(p)) return;
    StaticFields& f = statics();
    f.cGame_s_toolbarButton1 = false;
    f.cGame_s_toolbarButton2 = false;
    f.cGame_s_toolbarButton3 = false;
    clearSoftkeyPlates();
    setLastPoint(p);
}

// The quick-tap suppression holds for this release only.
void cGame::pointerReleased(std::int32_t x, std::int32_t y)
{
    releaseAt(this, toFrame(x, y));
    statics().cGame_s_toolbarSuppressed = false;
}
