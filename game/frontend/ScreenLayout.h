#pragma once

#include "game/frontend/LayoutFormat.h"

#include <cstdint>

class ASprite;
class ShortArray;
class String;
class javax_microedition_lcdui_Graphics;

// The screen layouts: every menu, dialog, panel and text page is a layout of element records
// (LayoutFormat.h) kept as raw bytes in cGame_s_layouts by layout id. Screens load one element
// into the current element (cGame_s_elem...), change a field, store it back, and their paint
// draws the whole layout. cGame's methods; cGame takes them by inheritance. Main thread only.
//
// Every walk reads a record only when all of it lies inside the layout and its type is 0..8;
// otherwise the walk stops there. A missing layout, or an id outside 0..97, is empty. Bad data
// (a cut record, an unknown type, an element naming a sprite or font that is no loaded
// interface or a text slot outside -1..9, a sub-layout outside 0..97, nested deeper than 8 or
// leading back to a layout being painted)
// logs one line, once a layout, naming the layout and the record's offset; a bad element is
// skipped and the rest of the layout is drawn.
struct ScreenLayout {
    static constexpr std::int32_t LAYOUT_TABLE = 0;
    static constexpr std::int32_t LAYOUT_DIALOG = 10;
    static constexpr std::int32_t LAYOUT_TITLE = 55;
    // The string constant that names the layout pack.
    static constexpr std::int32_t kLayoutPackName = 58;

    // Opens the layout pack, reads its items 0..97 into a new cGame_s_layouts (a missing
    // item stays null: an empty layout) and closes the pack.
    static void loadLayouts();

    // The 16-bit signed little-endian value at cGame_s_layoutPos in cGame_s_layout; the
    // position advances by 2. Bytes outside the layout read as 0.
    static std::int32_t layoutReadShort();
    // Writes the low byte of v, then the next, at the position, which advances by 2; bytes
    // outside the layout are not written.
    static void layoutWriteShort(std::int32_t v);
    // Part 0 reads a record's head (steps over byte 0, then type, id, x, y); part t + 1 reads
    // the values of type t into the current element and steps over the record's last 2 bytes.
    // The caller has checked that the record lies inside the layout.
    static void layoutReadElement(std::int32_t part);

    // The first element with id becomes the current element; with no such element the last
    // one read stays current; an empty layout leaves the current element unchanged.
    static void loadLayoutElement(std::int32_t layout, std::int32_t id);
    // Writes the current element into the first record with id, in place: per type the fields
    // its screens may change (x and y only for types 0, 3, 5 and 6; nothing for 1 and 2).
    // Type and id are never changed; no record with id writes nothing.
    static void storeLayoutElement(std::int32_t layout, std::int32_t id);

    // Draws every element of the layout in record order with its origin at (x, y); a
    // sub-layout is drawn at its element's own x and y.
    static void paintLayout(javax_microedition_lcdui_Graphics* g, std::int32_t layout,
                            std::int32_t x, std::int32_t y);

    // Where a text box's lines were drawn: the wrapped line table, the box's anchored point,
    // the first line drawn, how many, and the anchor bits.
    struct DrawnLines {
        ShortArray* lines;
        std::int32_t x;
        std::int32_t y;
        std::int32_t first;
        std::int32_t count;
        std::int32_t anchor;
    };
    // The icon of marker (a string constant 171..175) at its first place in text: frame of
    // cGame_s_textEndSprite on the drawn wrapped line that holds it, at that line's top and at
    // the x where the marker stands in it. Nothing when text lacks the marker, the marker's line
    // was not drawn, or there is no text-end sprite.
    static void paintTextIcon(javax_microedition_lcdui_Graphics* g, String* text, String* marker,
                              ASprite* font, std::int32_t frame, const DrawnLines& box);

    // setColor(colour), which makes it opaque, then fillRect on g.
    static void fillRectColor(javax_microedition_lcdui_Graphics* g, std::int32_t colour,
                              std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
};
