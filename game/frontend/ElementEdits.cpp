/*
 * Changes single fields of layout elements through the one current element that cGame keeps in the
 * cGame_s_elem fields. Each setter loads the element into those fields, overwrites one part and
 * stores the whole back, so nothing else may load an element in between. load reports whether the
 * element was found, and a setter stores only then.
 */
#include "game/frontend/ElementEdits.h"

#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace {

// The element with id as the current one; false when the layout has none (the current
// element is then another's and must not be stored under id).
bool load(std::int32_t layout, std::int32_t id)
{
    StaticFields& f = statics();
    // The marker makes a failed load visible: without it, an id left from an earlier load of the
    // same number in another layout would pass for a hit.
    f.cGame_s_elemId = -1;
    cGame::loadLayoutElement(layout, id);
    return f.cGame_s_elemId == id;
}

}  // namespace

namespace element {

void setText(std::int32_t layout, std::int32_t id, std::int32_t slot, String* text)
{
    StaticFields& f = statics();
    if (f.cGame_s_elemTexts == nullptr || !f.cGame_s_elemTexts->inBounds(slot)) return;
    // The slot is filled before the element is looked up, so its text changes even when the layout
    // lacks the element. A slot outside the table ends the call before anything is touched.
    f.cGame_s_elemTexts->set(slot, text);
    if (!load(layout, id)) return;
    f.cGame_s_elemTextSlot = slot;
    cGame::storeLayoutElement(layout, id);
}

void setTextId(std::int32_t layout, std::int32_t id, std::int32_t textId)
{
    StaticFields& f = statics();
    if (!load(layout, id)) return;
    // Both fields are needed: slot -1 turns off the text set by setText, and the id names what is
    // shown instead.
    f.cGame_s_elemTextSlot = -1;
    f.cGame_s_elemTextId = textId;
    cGame::storeLayoutElement(layout, id);
}

void setFrame(std::int32_t layout, std::int32_t id, std::int32_t frame)
{
    if (!load(layout, id)) return;
    statics().cGame_s_elemFrame = frame;
    cGame::storeLayoutElement(layout, id);
}

void setVisible(std::int32_t layout, std::int32_t id, bool visible)
{
    if (!load(layout, id)) return;
    statics().cGame_s_elemVisible = visible;
    cGame::storeLayoutElement(layout, id);
}

void setY(std::int32_t layout, std::int32_t id, std::int32_t y)
{
    if (!load(layout, id)) return;
    statics().cGame_s_elemY = y;
    cGame::storeLayoutElement(layout, id);
}

void setHeight(std::int32_t layout, std::int32_t id, std::int32_t height)
{
    if (!load(layout, id)) return;
    statics().cGame_s_elemH = height;
    cGame::storeLayoutElement(layout, id);
}

void setPalette(std::int32_t layout, std::int32_t id, std::int32_t palette)
{
    if (!load(layout, id)) return;
    statics().cGame_s_elemPalette = palette;
    cGame::storeLayoutElement(layout, id);
}

Point positionOf(std::int32_t layout, std::int32_t id)
{
    // Nothing is stored, but the element stays the current one afterwards. A result of (0, 0) can
    // also be a real position.
    if (!load(layout, id)) return {0, 0};
    return {statics().cGame_s_elemX, statics().cGame_s_elemY};
}

}  // namespace element
