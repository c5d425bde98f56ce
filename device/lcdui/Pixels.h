#pragma once

#include <cstdint>

// Conversions between ARGB8888 words and the 16-bit pixel types, and the per-channel blends
// the drawing loops use. Integer multiplies and shifts only.

inline std::uint16_t toRgb565(std::uint32_t argb)
{
    return static_cast<std::uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                                      ((argb >> 3) & 0x001F));
}

// The top nibble of each of the four bytes.
inline std::uint16_t toArgb4444(std::uint32_t argb)
{
    return static_cast<std::uint16_t>(((argb >> 16) & 0xF000) | ((argb >> 12) & 0x0F00) |
                                      ((argb >> 8) & 0x00F0) | ((argb >> 4) & 0x000F));
}

inline std::uint32_t expand5(std::uint32_t v) { return v * 255 / 31; }
inline std::uint32_t expand6(std::uint32_t v) { return v * 255 / 63; }
inline std::uint32_t expand4(std::uint32_t v) { return v * 17; }

inline std::uint32_t rgb565ToArgb(std::uint16_t pixel)
{
    return 0xFF000000u | expand5(pixel >> 11) << 16 | expand6((pixel >> 5) & 0x3F) << 8 |
           expand5(pixel & 0x1F);
}

inline std::uint32_t argb4444ToArgb(std::uint16_t pixel)
{
    return expand4(pixel >> 12) << 24 | expand4((pixel >> 8) & 0xF) << 16 |
           expand4((pixel >> 4) & 0xF) << 8 | expand4(pixel & 0xF);
}

// dst + ((src - dst) * weight >> 8) on one channel; weight 0..255. The shift of a negative
// product floors, so the result stays between dst and src.
inline std::int32_t lerpChannel(std::int32_t dst, std::int32_t src, std::int32_t weight)
{
    return dst + (((src - dst) * weight) >> 8);
}

// Moves dst towards the RGB565 channels r5, g6, b5 by weight / 256.
inline std::uint16_t lerp565(std::uint16_t dst, std::int32_t r5, std::int32_t g6, std::int32_t b5,
                             std::int32_t weight)
{
    const std::int32_t r = lerpChannel(dst >> 11, r5, weight);
    const std::int32_t g = lerpChannel((dst >> 5) & 0x3F, g6, weight);
    const std::int32_t b = lerpChannel(dst & 0x1F, b5, weight);
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

inline std::uint16_t lerp565(std::uint16_t dst, std::uint16_t src, std::int32_t weight)
{
    return lerp565(dst, src >> 11, (src >> 5) & 0x3F, src & 0x1F, weight);
}

// An ARGB4444 source over an RGB565 destination: weight = alpha nibble x 17.
inline std::uint16_t blend4444(std::uint16_t dst, std::uint16_t src)
{
    const std::int32_t weight = (src >> 12) * 17;
    return lerp565(dst, ((src >> 8) & 0xF) << 1, ((src >> 4) & 0xF) << 2, (src & 0xF) << 1, weight);
}

// The fill blend: each destination channel scaled by (256 - alpha) plus the colour's 8-bit
// channel scaled by alpha into the channel's width. Never exceeds the channel's range.
struct FillBlend {
    std::int32_t keep;  // 256 - alpha
    std::int32_t red;   // 8-bit channel x alpha >> 11, already in place
    std::int32_t green;
    std::int32_t blue;

    FillBlend(std::uint32_t argb, std::int32_t alpha)
        : keep(256 - alpha),
          red(((static_cast<std::int32_t>(argb >> 16) & 0xFF) * alpha) >> 11),
          green(((static_cast<std::int32_t>(argb >> 8) & 0xFF) * alpha) >> 10),
          blue(((static_cast<std::int32_t>(argb) & 0xFF) * alpha) >> 11)
    {
    }

    std::uint16_t operator()(std::uint16_t dst) const
    {
        const std::int32_t r = (((dst >> 11) * keep) >> 8) + red;
        const std::int32_t g = ((((dst >> 5) & 0x3F) * keep) >> 8) + green;
        const std::int32_t b = (((dst & 0x1F) * keep) >> 8) + blue;
        return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
    }
};
