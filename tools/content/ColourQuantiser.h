#pragma once

#include <cstdint>
#include <vector>

// The palettes of the content's sprites: a picture's colours reduced to what one palette
// holds, and a palette recoloured from a second picture of the same geometry.
namespace content {

struct QuantisedColours {
    std::vector<std::uint32_t> palette;  // distinct ARGB colours
    std::vector<std::uint8_t> indices;   // one a pixel, into palette
};

// pixels (ARGB) as at most maxColours (2..256) distinct colours. Every fully transparent
// pixel becomes the one entry 0x00000000. When the picture has no more colours than that,
// each keeps its own colour, in order of first use; otherwise the colours are cut by median
// cut (the box of the widest channel range first, split at its pixel-weighted median) into
// boxes whose pixel-weighted means are the palette, each pixel taking the nearest entry.
// The same pixels always give the same result.
[[nodiscard]] QuantisedColours quantiseColours(const std::vector<std::uint32_t>& pixels,
                                               std::int32_t maxColours);

// The palette of colours.palette's length whose entry i is the colour that recoloured (the
// same pixels in other colours) has where colours.indices is i: the most frequent one, the
// lowest value among equals; fully transparent pixels count as 0x00000000.
[[nodiscard]] std::vector<std::uint32_t> recolouredPalette(
    const QuantisedColours& colours, const std::vector<std::uint32_t>& recoloured);

}  // namespace content
