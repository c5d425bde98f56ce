#pragma once

#include "tools/sprite/SpriteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The pieces of a sprite that writeSprite puts together: stored palette colours, encoded
// module pixels, and the sheet picture with its palette blocks.
namespace sprite::parts {

// "" when format holds colour's alpha, else why not. 0x6505 keeps 0xF81F as its transparent
// key, so an opaque colour that would round to it is refused too.
std::string colourFault(PaletteFormat format, std::uint32_t colour);
// Appends colour in format, little-endian, its channels rounded to the format's.
void appendStoredColour(std::vector<std::uint8_t>& out, PaletteFormat format, std::uint32_t colour);
// The colour as the game reads it back from format.
std::uint32_t storedArgb(PaletteFormat format, std::uint32_t colour);

// The most colours a palette may have under encoding.
std::int32_t maxColours(Encoding encoding);
// The smallest number of bits that holds colours - 1.
std::int32_t indexBitsFor(std::int32_t colours);
// indices (each below colours) encoded so that the game's decoder gives them back.
std::vector<std::uint8_t> encodePixels(Encoding encoding, const std::vector<std::uint8_t>& indices,
                                       std::int32_t colours);

struct SheetPng {
    std::vector<std::uint8_t> bytes;
    std::string error;
};
// An 8-bit indexed-colour PNG of width x height indices: PLTE at byte 33 with palette's colours,
// tRNS right after it with their alphas.
SheetPng writeSheetPng(std::int32_t width, std::int32_t height,
                       const std::vector<std::uint8_t>& indices,
                       const std::vector<std::uint32_t>& palette);
// Appends palette's block: PLTE data and the chunk's CRC, then tRNS data and its CRC.
void appendPaletteBlock(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& palette);

}  // namespace sprite::parts
