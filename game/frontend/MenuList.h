#pragma once

#include "game/frontend/MenuRows.h"

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// What the main menu and the pause menu share: a list of rows 70 pixels high of which four
// show, stepped by the up and down keys and by two arrows that act on their release, tapped
// row by row, and painted under a clip at the scroll. A list is its rows, its selection and
// its scroll (statics of its screen), and a geometry. Main thread only.
namespace menu {

// An arrow's touch box, both ends included.
struct ArrowBox {
    std::int32_t x0;
    std::int32_t x1;
    std::int32_t y0;
    std::int32_t y1;
};

struct ListGeometry {
    std::int32_t left;
    std::int32_t width;
    // Row 0's top at scroll 0; the four shown rows are hit strictly below it and strictly
    // above it + 4 rows.
    std::int32_t firstRowTop;
    // The cursor's centre on row 0 at scroll 0.
    std::int32_t cursorY;
    // The top of the clip of the four shown rows; the layout's origin is (0, -70 x scroll).
    std::int32_t clipTop;
    ArrowBox upArrow;
    ArrowBox downArrow;
    // The arrows are drawn at x 400.
    std::int32_t upArrowY;
    std::int32_t downArrowY;
};

// The two menus keep the selected row shown by rules of their own.
enum class ScrollRule { kMainMenu, kPause };

struct ListState {
    const Rows& rows;
    std::int32_t& item;
    std::int32_t& scroll;
};

struct ListInput {
    bool selectionChanged = false;
    bool activate = false;
};

// A kept item that is not offered becomes the first offered one; the scroll then lies in
// 0..lastScroll and shows the selected row.
void keepSelectionShown(ListState list);

// One frame of the list's input, in this order: the touch (a row tapped or selected, the
// arrows pressed and released; the point consumed), up (pressed, held or its arrow
// released), else down, and the activation (a tapped row once it has blinked, select, or the
// left softkey). A step plays the move sound; the caller lays the list out again when the
// selection changed and performs the item when it is activated.
ListInput readListInput(ListState list, const ListGeometry& geometry, ScrollRule rule);

// The selection's step: one row up or down, wrapping, with the scroll after the rule.
void stepUp(ListState list, ScrollRule rule);
void stepDown(ListState list, ScrollRule rule);

// The black band of the lists opened over a table, under their rows: from top down to the
// pause menu's lower edge.
inline constexpr std::int32_t kBandTop = 110;
void paintBand(javax_microedition_lcdui_Graphics* g, std::int32_t top = kBandTop);

// The confirming sound of an activation.
void playConfirm();

// The layout's four shown rows under their clip; the clip is the whole frame afterwards.
void paintRows(javax_microedition_lcdui_Graphics* g, const ListGeometry& geometry,
               std::int32_t layout, std::int32_t scroll);
// The two arrows on cGame_s_g, each drawn pressed while touched.
void paintArrows(const ListGeometry& geometry);
// In frames whose blink counter is even, the cursor on the selected row (a tapped row so
// flashes before it acts).
void paintCursor(ListState list, const ListGeometry& geometry);

}  // namespace menu
