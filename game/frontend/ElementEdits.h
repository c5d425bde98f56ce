#pragma once

#include <cstdint>

class String;

// One field of one layout element changed in place: the element is loaded, the field set and
// the element stored back (ScreenLayout.h). An element the layout lacks changes nothing.
// Main thread only.
namespace element {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// The text goes into text slot (cGame_s_elemTexts) and the element shows that slot.
void setText(std::int32_t layout, std::int32_t id, std::int32_t slot, String* text);
// The element shows its own text id again (slot -1).
void setTextId(std::int32_t layout, std::int32_t id, std::int32_t textId);
void setFrame(std::int32_t layout, std::int32_t id, std::int32_t frame);
void setVisible(std::int32_t layout, std::int32_t id, bool visible);
// Only the types whose records keep the field change: y for frames, texts, fills and
// animations; the height for text boxes, fills and rectangles.
void setY(std::int32_t layout, std::int32_t id, std::int32_t y);
void setHeight(std::int32_t layout, std::int32_t id, std::int32_t height);
void setPalette(std::int32_t layout, std::int32_t id, std::int32_t palette);
// The element's x and y; (0, 0) when the layout lacks it.
Point positionOf(std::int32_t layout, std::int32_t id);

}  // namespace element
