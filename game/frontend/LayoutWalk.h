#pragma once

#include "game/frontend/ScreenLayout.h"

#include <cstdint>

class ASprite;
class String;
class javax_microedition_lcdui_Graphics;

// The walk over a layout's records that loading, storing, painting and the checker share
// (ScreenLayout.h). Main thread only.
namespace layout {

// cGame_s_layout becomes the layout's bytes (null for an empty layout or an id outside
// 0..97) and the position 0. False when the layout is empty.
bool selectLayout(std::int32_t layout);

// True when a whole record of type 0..8 starts at cGame_s_layoutPos. False at the layout's
// end, and at a cut record or an unknown type after reporting it: the walk stops there.
bool recordAhead(std::int32_t layout);

// The type of the record at the position (which recordAhead accepted).
std::int32_t typeAhead();

// Logs "layout N: ..." unless a line about that layout has been logged already.
void reportLayout(std::int32_t layout, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Interface sprite slot (cGame_s_uiSprites); null outside 0..27 or for an empty interface.
ASprite* interfaceSprite(std::int32_t slot);

// The text of the current text element: its text id for slot -1 (null for text id -1), else
// the string in cGame_s_elemTexts at its slot (null for an empty slot).
String* elementText();

// The icons of the five markers (string constants 175, 172, 171, 173, 174) in a text box's
// text, clipped to the lines drawn.
void paintTextIcons(javax_microedition_lcdui_Graphics* g, String* text, ASprite* font,
                    const ScreenLayout::DrawnLines& box);

}  // namespace layout
