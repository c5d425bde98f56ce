/*
 * Maps a menu's fixed items to the rows on screen and writes those rows into the layout's
 * elements. An item keeps its number whether offered or not, while rows count only the offered
 * items, so positions are worked out afresh from Rows. placeRows edits each element by loading it
 * into the cGame_s_elem statics, changing them and storing them back. The touch helpers at the end
 * serve the arrows and clear the touch point.
 */
#include "game/frontend/MenuRows.h"

#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/LayoutWalk.h"
#include "runtime/StaticClass.h"

#include <algorithm>
#include <cstdlib>

namespace menu {

namespace {

constexpr std::int32_t kSelectedPalette = 0;
constexpr std::int32_t kOtherPalette = 1;
constexpr std::int32_t kCentreX = kFrameWidth / 2;
constexpr std::int32_t kSlideStep = 8;
constexpr std::int32_t kSnapDistance = 5;

// Half the width of the current text element's text, as its font measures it.
std::int32_t halfTextWidth()
{
    ASprite* font = layout::interfaceSprite(statics().cGame_s_elemSprite);
    String* text = layout::elementText();
    if (font == nullptr || text == nullptr) return 0;
    // The measured width comes back in a static, so it is read at once. The sprite and text are
    // those of the element loaded last, which makes a loadLayoutElement call necessary beforehand.
    font->updateStringSize(text);
    return statics().ASprite_s_textWidth / 2;
}

std::int32_t slideTowardCentre(std::int32_t x)
{
    // A distance of 5 to 12 leaves at most 4 after a step of 8, so the text cannot swing around
    // the centre for ever. From 380 it goes to 388, 396 and then 400.
    if (std::abs(x - kCentreX) < kSnapDistance) return kCentreX;
    return x < kCentreX ? x + kSlideStep : x - kSlideStep;
}

std::int32_t elementY(std::int32_t layout, std::int32_t id)
{
    // This overwrites the current element statics, so an element being edited must be stored
    // first.
    cGame::loadLayoutElement(layout, id);
    return statics().cGame_s_elemY;
}

void placeText(std::int32_t layout, std::int32_t id, std::int32_t y, bool shown, bool selected,
               bool slide)
{
    StaticFields& f = statics();
    cGame::loadLayoutElement(layout, id);
    f.cGame_s_elemPalette = selected ? kSelectedPalette : kOtherPalette;
    f.cGame_s_elemVisible = shown;
    f.cGame_s_elemY = y;
    if (selected && slide) {
        const std::int32_t half = halfTextWidth();
        // The upper limit is raised to half for a text wider than the frame, since std::clamp
        // needs its limits in order. A width of 900 gives half 450 against 800 - 450 = 350, and
        // both limits become 450.
        f.cGame_s_elemX = std::clamp(slideTowardCentre(f.cGame_s_elemX), half,
                                     std::max(half, kFrameWidth - half));
    }
    cGame::storeLayoutElement(layout, id);
}

void placeBar(std::int32_t layout, std::int32_t id, std::int32_t y, bool shown)
{
    StaticFields& f = statics();
    cGame::loadLayoutElement(layout, id);
    f.cGame_s_elemVisible = shown;
    f.cGame_s_elemY = y;
    cGame::storeLayoutElement(layout, id);
}

}  // namespace

bool Rows::offered(std::int32_t item) const
{
    // The range is tested first, so a negative or too large item never indexes the array.
    return item >= 0 && item < items() && m_offered[static_cast<std::size_t>(item)];
}

std::int32_t Rows::count() const
{
    std::int32_t rows = 0;
    for (std::int32_t item = 0; item < items(); ++item) {
        if (offered(item)) ++rows;
    }
    return rows;
}

std::int32_t Rows::rowOf(std::int32_t item) const
{
    if (!offered(item)) return -1;
    std::int32_t row = 0;
    // The row is the number of offered items before this one: with only item 3 left out, item 4
    // has three before it and gets row 3.
    for (std::int32_t before = 0; before < item; ++before) {
        if (offered(before)) ++row;
    }
    return row;
}

std::int32_t Rows::itemAt(std::int32_t row) const
{
    for (std::int32_t item = 0; item < items(); ++item) {
        // The reverse of rowOf. The countdown runs only for offered items because && skips it for
        // the others; a negative or too large row never meets 0 and ends in -1.
        if (offered(item) && row-- == 0) return item;
    }
    return -1;
}

std::int32_t Rows::kept(std::int32_t item) const
{
    if (offered(item)) return item;
    // Item 0 is the fallback when nothing is offered, so the result is not certain to be an
    // offered item.
    return std::max(itemAt(0), 0);
}

std::int32_t Rows::lastScroll() const { return std::max(0, count() - kShownRows); }

void placeRows(const Rows& rows, std::int32_t layout, std::int32_t firstText, std::int32_t firstBar,
               std::int32_t selected, bool slide)
{
    // Both heights are read before the loop rewrites them. Item 0 gets offset 0 whether shown or
    // not, so these two elements keep their heights and repeated calls do not make the list drift.
    const std::int32_t textY = elementY(layout, firstText);
    const std::int32_t barY = elementY(layout, firstBar);
    for (std::int32_t item = 0; item < rows.items(); ++item) {
        const std::int32_t row = rows.rowOf(item);
        const bool shown = row >= 0;
        const std::int32_t offset = shown ? row * kRowHeight : 0;
        const bool isSelected = shown && item == selected;
        // Element ids follow the item and heights follow the row, so an item left out is hidden
        // without leaving a gap.
        placeText(layout, firstText + item, textY + offset, shown, isSelected, slide);
        placeBar(layout, firstBar + item, barY + offset, isSelected);
    }
}

void touchArrow(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, bool& pressed,
                bool& released)
{
    const StaticFields& f = statics();
    const std::int32_t x = f.cGame_s_touchX;
    const std::int32_t y = f.cGame_s_touchY;
    // Without a touch point both flags keep their values.
    if (x == -1) return;
    pressed = x >= x0 && x <= x1 && y >= y0 && y <= y1;
    // released is only set here, never cleared; readSteps clears it when it acts on it.
    if (pressed && x == f.cGame_s_touchReleaseX) released = true;
}

void consumeTouch()
{
    StaticFields& f = statics();
    // -1 marks the absence of a point, which is what touchArrow and the list's touch code test
    // for.
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = -1;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    f.cGame_s_touchX = f.cGame_s_touchY = -1;
}

}  // namespace menu
