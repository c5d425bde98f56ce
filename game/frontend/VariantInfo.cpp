/*
 * Runs the page where a chosen game gets its timer option and world theme before the deal starts.
 * initVariantInfo sets the first world and row; each update then reads touches, side steps and row
 * changes, and on a change refreshVariantInfo writes the state into the layout's elements, arrows
 * and softkeys. Painting only draws that layout, so a changed field shows after a refresh. The
 * game itself comes from the grid's cGame_s_selectedVariant and is not changed here.
 */
#include "game/frontend/VariantSelection.h"

#include "device/lcdui/Graphics.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

using Graphics = javax_microedition_lcdui_Graphics;

namespace {

constexpr std::int32_t kInfoLayout = 44;
constexpr std::int32_t kNameElement = 1;
constexpr std::int32_t kWorldNameElement = 2;
constexpr std::int32_t kEmblemElement = 3;
constexpr std::int32_t kIconElement = 10;
constexpr std::int32_t kQuestionElement = 15;
constexpr std::int32_t kTimerElement = 20;
// The centres of the left side arrow of each row, by row.
constexpr std::int32_t kRowArrows[] = {30, 40};

constexpr std::int32_t kVariantNameText = 16;
constexpr std::int32_t kWorldNameText = 531;
constexpr std::int32_t kTimerOnText = 745;
constexpr std::int32_t kTimerOffText = 746;
constexpr std::int32_t kQuestionText = 750;  // + the focused row
// Open worlds use frames 0 to 5 and the closed emblem is the frame after them, so adding a world
// moves it.
constexpr std::int32_t kLockedEmblem = 6;
constexpr std::int32_t kWorldCount = 6;

constexpr std::int32_t kTimerRow = 0;
constexpr std::int32_t kThemeRow = 1;
// The rows' touch bands (both ends included), right of x 20.
constexpr std::int32_t kRowsLeft = 20;
// A touch between the bands, y 165 to 295, leaves the focus alone but is still consumed.
constexpr std::int32_t kTimerTop = 46;
constexpr std::int32_t kTimerBottom = 164;
constexpr std::int32_t kThemeTop = 296;
constexpr std::int32_t kThemeBottom = 550;

constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kPlaySoftkey = 1;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kConfirmSound = 0;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kPlainColour = 0x3B115A;
constexpr std::int32_t kNone = -1;

constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kActionLeft = 3;
constexpr std::int32_t kActionRight = 4;

StaticFields& f() { return statics(); }

void setText(std::int32_t element, std::int32_t textId)
{
    // The element passes through the shared cGame_s_elem fields: load fills them, one is changed,
    // store writes them back. Without the load, the store would carry over values of whichever
    // element was loaded before.
    cGame::loadLayoutElement(kInfoLayout, element);
    f().cGame_s_elemTextId = textId;
    cGame::storeLayoutElement(kInfoLayout, element);
}

void setFrame(std::int32_t element, std::int32_t frame)
{
    cGame::loadLayoutElement(kInfoLayout, element);
    f().cGame_s_elemFrame = frame;
    cGame::storeLayoutElement(kInfoLayout, element);
}

bool worldOpen(std::int32_t world)
{
    const ByteArray* unlocks = f().cGame_s_worldUnlocks;
    return unlocks != nullptr && unlocks->inBounds(world) && unlocks->get(world) != 0;
}

void takeRowArrows(std::int32_t row)
{
    cGame::loadLayoutElement(kInfoLayout, kRowArrows[row == kThemeRow ? 1 : 0]);
    f().cGame_s_panelX = f().cGame_s_elemX;
    f().cGame_s_panelY = f().cGame_s_elemY;
}

// A touch in a row's band focuses that row; every touch is consumed.
bool touchRows()
{
    StaticFields& s = f();
    const std::int32_t x = s.cGame_s_touchX;
    const std::int32_t y = s.cGame_s_touchY;
    if (x == kNone) return false;
    if (x >= kRowsLeft && y >= kTimerTop && y <= kTimerBottom) s.cGame_s_infoFocus = kTimerRow;
    if (x >= kRowsLeft && y >= kThemeTop && y <= kThemeBottom) s.cGame_s_infoFocus = kThemeRow;
    // Must run before the touch fields are cleared below. The arrow place is still that of the row
    // focused before this touch; refreshVariantInfo moves it afterwards.
    cGame::touchSideArrows();
    s.cGame_s_touchPressX = s.cGame_s_touchPressY = kNone;
    s.cGame_s_touchReleaseX = s.cGame_s_touchReleaseY = kNone;
    s.cGame_s_touchX = s.cGame_s_touchY = kNone;
    return true;
}

bool takeArrow(bool& released)
{
    const bool was = released;
    // Clearing the flag makes one release count as one step.
    released = false;
    return was;
}

// -1 left, +1 right, 0 neither.
std::int32_t sideStep()
{
    StaticFields& s = f();
    if (takeArrow(s.cGame_s_touchRightArrow) || cGame::isActionRepeated(kActionRight)) return 1;
    if (takeArrow(s.cGame_s_touchLeftArrow) || cGame::isActionRepeated(kActionLeft)) return -1;
    return 0;
}

// The theme row steps through the worlds with wrap-around; the timer row toggles the timer.
bool stepFocusedRow()
{
    StaticFields& s = f();
    const std::int32_t step = sideStep();
    if (step == 0) return false;
    if (s.cGame_s_infoFocus == kThemeRow) {
        // kWorldCount is added first because a negative remainder stays negative in C++: from
        // world 0 a left step gives (0 - 1 + 6) % 6 = 5. Closed worlds are stepped onto as well.
        s.cGame_s_world = (s.cGame_s_world + step + kWorldCount) % kWorldCount;
        cGame::playSound(kMenuChannel, kMoveSound, 0, false);
    } else {
        // With two values, left and right do the same.
        s.cGame_s_timedMode = !s.cGame_s_timedMode;
    }
    return true;
}

bool stepFocus()
{
    std::int32_t& focus = f().cGame_s_infoFocus;
    if (cGame::isActionPressed(kActionUp)) {
        // With two rows, up and down name a row instead of moving by one, so there is no wrap and
        // a repeated press just refreshes.
        focus = kTimerRow;
        return true;
    }
    if (cGame::isActionPressed(kActionDown)) {
        focus = kThemeRow;
        return true;
    }
    return false;
}

void backToGrid()
{
    cGame::setState(STATE_VARIANT_SELECT, false, true);
    f().cGame_s_forceRepaint = true;
    cGame::setSoftkeys(kPlaySoftkey, kBackSoftkey);
    cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
}

// A timer option changed here is written at once: left to the next settings write, it was lost
// when the program ended before one.
void startDeal()
{
    StaticFields& s = f();
    // refreshVariantInfo removes the left softkey for a closed world, but the select key still
    // arrives here, so the world is checked again.
    if (!worldOpen(s.cGame_s_world)) return;
    const ByteArray* settings = s.cGame_s_settings;
    const std::int32_t stored = settings != nullptr && settings->inBounds(cGame::kTimedModeByte)
                                    ? settings->get(cGame::kTimedModeByte)
                                    : 0;
    // Any nonzero stored byte means timer on, and a missing settings array counts as off. An
    // unchanged option causes no write.
    if ((stored != 0) != s.cGame_s_timedMode) cGame::saveSettings();
    RAISED(0) return;
    // The variant states must follow one another in the grid's cell order: cell 3 starts
    // STATE_VARIANT_FIRST + 3.
    cGame::startLoading(STATE_VARIANT_FIRST + s.cGame_s_selectedVariant);
    cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
}

}  // namespace

void VariantSelection::refreshVariantInfo()
{
    StaticFields& s = f();
    const std::int32_t variant = s.cGame_s_selectedVariant;
    const std::int32_t world = s.cGame_s_world;
    const bool open = worldOpen(world);
    // Texts are found by offset: variant 2 is named by text 18, world 4 by text 535.
    setText(kNameElement, kVariantNameText + variant);
    setText(kWorldNameElement, kWorldNameText + world);
    setFrame(kEmblemElement, open ? world : kLockedEmblem);
    setFrame(kIconElement, variant);
    setText(kTimerElement, s.cGame_s_timedMode ? kTimerOnText : kTimerOffText);
    setText(kQuestionElement, kQuestionText + s.cGame_s_infoFocus);
    takeRowArrows(s.cGame_s_infoFocus);
    cGame::setSoftkeys(open ? kPlaySoftkey : kNoSoftkey, kBackSoftkey);
    s.cGame_s_backgroundDirty = true;
}

void VariantSelection::initVariantInfo()
{
    // Each entry starts again at world 0 and the timer row, while the timer option keeps its
    // value.
    f().cGame_s_world = 0;
    f().cGame_s_infoFocus = kTimerRow;
    refreshVariantInfo();
}

void VariantSelection::updateVariantInfo()
{
    // Touches come first, since they set the focus and the arrow flags that stepFocusedRow uses in
    // the same frame. The three steps are separate calls, not joined by ||, so that an early
    // change does not skip the later ones.
    bool changed = touchRows();
    if (stepFocusedRow()) changed = true;
    if (stepFocus()) changed = true;
    if (changed) refreshVariantInfo();
    // Back is tested first and wins when both keys are pressed in one frame.
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        backToGrid();
    } else if (cGame::isActionPressed(cGame::kActionSelect) ||
               cGame::isActionPressed(cGame::kActionLeftSoftkey)) {
        startDeal();
        RAISED(0) return;
    }
    cGame::stepArrowBob();
}

void VariantSelection::paintVariantInfo(Graphics* g)
{
    if (g == nullptr) return;
    cGame::fillRectColor(g, kPlainColour, 0, 0, kFrameWidth, kFrameHeight / 2);
    cGame::fillRectColor(g, kPlainColour, 0, kFrameHeight / 2, kFrameWidth, kFrameHeight / 2);
    cGame::paintLayout(g, kInfoLayout, 0, 0);
}

void VariantSelection::paintInfoBackground()
{
    Graphics* g = f().cGame_s_backgroundG;
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    paintVariantInfo(g);
}
