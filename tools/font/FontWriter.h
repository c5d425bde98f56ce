#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The writer of the game's fonts: rasterises a TrueType font with FreeType at a pixel size
// into a font sprite and its character map.
//   The sprite: frame 0 holds the metrics in the y offsets of its first three frame modules
//   (-ascent, descent, descent + line spacing); frame 1 is the glyph of a character the map
//   does not hold (a hollow box); then one frame per character. A glyph frame's first frame
//   module is an empty module placed at (advance, 0), which the game reads as the advance;
//   the second, when the glyph has pixels, is its picture placed at its bearing from the
//   origin on the baseline. A silent character's frame is the empty module alone, at (0, 0):
//   it advances 0 and draws nothing. Pixels are coverage levels, one palette per text colour (the
//   colour at 16 levels of alpha), encoded 0x1600.
//   The character map: a short typed array: bucket count n, the first (character, frame)
//   pair of each bucket, then for each bucket with more pairs a block of (bucket, count,
//   pairs).
namespace font {

struct FontSpec {
    std::string fontPath;  // a .ttf file
    std::int32_t pixelSize = 16;
    std::u16string characters;  // the characters the font holds, besides the space
    // Control characters (U+0001..U+001F) the map gives silent frames, after the glyphs'.
    std::u16string silentCharacters;
    std::vector<std::uint32_t> colours = {0xFFFFFFFF};  // one palette each, RGB with alpha 0xFF
    std::int32_t lineSpacing = 2;
    std::int32_t buckets = 31;
};

struct FontBytes {
    std::vector<std::uint8_t> sprite;
    std::vector<std::uint8_t> charMap;  // a typed array (short kind)
    std::string error;                  // names the fault; both empty then
};

// Refuses a font that FreeType cannot open or that lacks a character, more than 16 colours,
// a character above U+7FFF (the map holds signed 16-bit values), a control character among
// the glyphs, a silent character that is not a control character, a bucket count below 1.
[[nodiscard]] FontBytes writeFont(const FontSpec& spec);

}  // namespace font
