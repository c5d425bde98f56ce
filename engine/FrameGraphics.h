#pragma once

#include <cstdint>

// The game's frame Graphics (cGame_s_frameGraphics): the Graphics of the frame image that
// every screen paints on. cGame's methods over it; cGame takes them by inheritance.
struct FrameGraphics {
    // Fills the rectangle with the Graphics' current colour, blending when its alpha is below
    // 255; nothing without a frame Graphics.
    static void fillRectAlpha(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
};
