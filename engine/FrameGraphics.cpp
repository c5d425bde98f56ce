/*
 * Forwards a rectangle fill to the shared frame Graphics, fetched anew on each call.
 */
#include "engine/FrameGraphics.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"

void FrameGraphics::fillRectAlpha(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_frameGraphics;
    if (g != nullptr) g->fillRect(x, y, w, h);
}
