/*
 * Turns touches and keys into the selection, scroll and activation of a scrolling list, and paints
 * the list's parts. readListInput is the per-frame entry: touch can select a row directly or set
 * the arrow flags, and readSteps then treats a released arrow just like a key. The arrow, tap and
 * blink statics carry state from one frame to the next, and the painting functions read some of
 * them. Selection is stored as an item but moved as a row, with Rows converting between the two.
 */
#include "game/frontend/MenuList.h"

#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

#include <algorithm>

namespace menu {

namespace {

constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kConfirmSound = 0;
constexpr std::int32_t kCursorSlot = 33;
constexpr std::int32_t kCursorFrame = 3;
constexpr std::int32_t kCentreX = kFrameWidth / 2;
constexpr std::int32_t kBlinkStart = 3;
constexpr std::int32_t kShownHeight = kShownRows * kRowHeight;
constexpr std::int32_t kBandBottom = 404;
constexpr std::int32_t kBandColour = 0xC0000000;

// At least 1, so that the wrapping in stepUp and stepDown never divides by zero on an empty list.
std::int32_t rowCount(ListState list) { return std::max(list.rows.count(), 1); }

void clampScroll(ListState list)
{
    list.scroll = std::clamp(list.scroll, 0, list.rows.lastScroll());
}

void selectRow(ListState list, std::int32_t row)
{
    // An empty list gives -1 here, which becomes item 0.
    list.item = std::max(list.rows.itemAt(row), 0);
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
}

// The row under the touch point, or -1; a release on no row leaves nothing to activate,
// even where the touch layer saw a release inside the list's area.
std::int32_t touchedRow(ListState list, const ListGeometry& geometry)
{
    StaticFields& f = statics();
    const std::int32_t rows = list.rows.count();
    // The list's top moves up with the scroll while the last two arguments keep to the visible
    // window. With a first row at 104 and scroll 2, the top is 104 - 140 = -36 and the window
    // stays 104 to 384.
    const bool hit = cGame::touchListRow(f.cGame_s_touchX, f.cGame_s_touchY, geometry.left,
                                         geometry.firstRowTop - kRowHeight * list.scroll,
                                         geometry.width, kRowHeight * rows, rows,
                                         geometry.firstRowTop, geometry.firstRowTop + kShownHeight);
    if (hit) return f.cGame_s_touchListRow;
    if (f.cGame_s_touchReleaseX != -1) {
        f.cGame_s_listTapPending = false;
        // The start value is odd, so paintCursor hides the cursor while the counter holds it.
        f.cGame_s_blinkCounter = kBlinkStart;
    }
    return -1;
}

// True when a release lands on the selected row: a tap that activates it once it blinked.
bool readTouch(ListState list, const ListGeometry& geometry, ListInput& input)
{
    StaticFields& f = statics();
    if (f.cGame_s_touchX == -1) return false;
    bool tapped = false;
    const std::int32_t row = touchedRow(list, geometry);
    // Touching another row only selects it. When the release comes in a later frame, that row is
    // already the selected one and the release counts as a tap; a press and release seen in one
    // frame on an unselected row just select it.
    if (row >= 0 && row == list.rows.rowOf(list.item)) {
        tapped = f.cGame_s_touchReleaseX != -1;
    } else if (row >= 0) {
        selectRow(list, row);
        input.selectionChanged = true;
    }
    const ArrowBox& up = geometry.upArrow;
    const ArrowBox& down = geometry.downArrow;
    touchArrow(up.x0, up.x1, up.y0, up.y1, f.cGame_s_prevArrowPressed, f.cGame_s_prevArrowReleased);
    touchArrow(down.x0, down.x1, down.y0, down.y1, f.cGame_s_nextArrowPressed,
               f.cGame_s_nextArrowReleased);
    // Both arrows read the same touch point, so it is cleared only after them; left in place, it
    // would act again in the next frame.
    consumeTouch();
    return tapped;
}

bool readSteps(ListState list, ScrollRule rule)
{
    StaticFields& f = statics();
    // One call makes at most one step, and up goes first. A release of the down arrow that comes
    // with an up step keeps its flag for a later call.
    if (cGame::isActionRepeated(kActionUp) || f.cGame_s_prevArrowReleased) {
        f.cGame_s_prevArrowPressed = f.cGame_s_prevArrowReleased = false;
        stepUp(list, rule);
        return true;
    }
    if (cGame::isActionRepeated(kActionDown) || f.cGame_s_nextArrowReleased) {
        f.cGame_s_nextArrowPressed = f.cGame_s_nextArrowReleased = false;
        stepDown(list, rule);
        return true;
    }
    return false;
}

// The frame step sent a select for the blinked row; acted on here, it must not reach the
// screen that the activation opens as a select of its own.
bool readActivation()
{
    StaticFields& f = statics();
    if (f.cGame_s_listTapSelect) {
        f.cGame_s_listTapSelect = false;
        cGame::resetKeys();
        return true;
    }
    return cGame::isActionPressed(cGame::kActionSelect) ||
           cGame::isActionPressed(cGame::kActionLeftSoftkey);
}

}  // namespace

void keepSelectionShown(ListState list)
{
    // The item is settled first because the row and the scroll limits follow from it. The scroll
    // then has to lie between row - 3 and row: for row 5 and scroll 0 the range is 2 to 5, so the
    // scroll becomes 2. Without offered items the row counts as 0.
    list.item = list.rows.kept(list.item);
    const std::int32_t row = std::max(list.rows.rowOf(list.item), 0);
    clampScroll(list);
    list.scroll = std::clamp(list.scroll, std::max(0, row - (kShownRows - 1)), row);
}

ListInput readListInput(ListState list, const ListGeometry& geometry, ScrollRule rule)
{
    ListInput input;
    const bool tapped = readTouch(list, geometry, input);
    if (readSteps(list, rule)) input.selectionChanged = true;
    // A tap does not activate in this call. It is only marked as pending, and readActivation
    // reports it once cGame_s_listTapSelect is set.
    if (tapped) statics().cGame_s_listTapPending = true;
    input.activate = readActivation();
    return input;
}

void stepUp(ListState list, ScrollRule rule)
{
    const std::int32_t rows = rowCount(list);
    // Adding rows before taking the remainder keeps it from going negative: from row 0 of 7 this
    // gives 6, the last row.
    const std::int32_t row = (list.rows.rowOf(list.item) + rows - 1) % rows;
    const std::int32_t last = list.rows.lastScroll();
    if (row < list.scroll) list.scroll = row;
    // The main menu jumps to the end only when the step wraps to the last row. The pause rule does
    // so as soon as the row is among the last four, so with 7 rows, row 3 already gives scroll 3.
    if (rule == ScrollRule::kMainMenu) {
        if (row == rows - 1) {
            list.scroll = last;
        } else if (list.scroll > last) {
            --list.scroll;
        }
    } else if (row >= rows - kShownRows) {
        list.scroll = last;
    }
    clampScroll(list);
    selectRow(list, row);
}

void stepDown(ListState list, ScrollRule rule)
{
    const std::int32_t rows = rowCount(list);
    const std::int32_t row = (list.rows.rowOf(list.item) + 1) % rows;
    const std::int32_t last = list.rows.lastScroll();
    // Scrolls just far enough to make the new row the lowest one shown: row 4 needs at least
    // scroll 1.
    if (list.scroll < row - (kShownRows - 1)) list.scroll = row - (kShownRows - 1);
    // Mirrors stepUp: the main menu returns to the top only on wrapping to row 0, the pause rule
    // for any of the first four rows.
    if (rule == ScrollRule::kMainMenu) {
        if (row == 0) {
            list.scroll = 0;
        } else if (list.scroll > last) {
            --list.scroll;
        }
    } else if (row < kShownRows) {
        list.scroll = 0;
    }
    clampScroll(list);
    selectRow(list, row);
}

void paintBand(javax_microedition_lcdui_Graphics* g, std::int32_t top)
{
    // g must not be null here. The clip is left at the whole frame.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::fillRectColor(g, kBandColour, 0, top, kFrameWidth, kBandBottom - top);
}

void playConfirm() { cGame::playSound(kMenuChannel, kConfirmSound, 0, false); }

void paintRows(javax_microedition_lcdui_Graphics* g, const ListGeometry& geometry,
               std::int32_t layout, std::int32_t scroll)
{
    if (g == nullptr) return;
    g->setClip(0, geometry.clipTop, kFrameWidth, kShownHeight);
    // The whole layout is painted, moved up by the scroll; at scroll 2 it rises 140 pixels, so row
    // 2 takes the place of row 0 and the clip cuts off the rest.
    cGame::paintLayout(g, layout, 0, -kRowHeight * scroll);
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
}

void paintArrows(const ListGeometry& geometry)
{
    const StaticFields& f = statics();
    if (f.cGame_s_g == nullptr) return;
    f.cGame_s_g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintUpDownArrows(kCentreX, geometry.upArrowY, f.cGame_s_prevArrowPressed, kCentreX,
                             geometry.downArrowY, f.cGame_s_nextArrowPressed);
}

void paintCursor(ListState list, const ListGeometry& geometry)
{
    const StaticFields& f = statics();
    ASpriteEx* cursor = spriteInSlot(kCursorSlot);
    // The row is counted from the top of the window. It is negative when the item is not offered
    // or lies above the scroll, and then nothing is drawn. Row 5 at scroll 3 is window row 2, so
    // with a cursorY of 136 the cursor is at 276.
    const std::int32_t row = list.rows.rowOf(list.item) - list.scroll;
    if (f.cGame_s_blinkCounter % 2 != 0 || cursor == nullptr || f.cGame_s_g == nullptr || row < 0) {
        return;
    }
    f.cGame_s_g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cursor->paintFrame(f.cGame_s_g, kCursorFrame, kCentreX, geometry.cursorY + kRowHeight * row, 0);
}

}  // namespace menu
