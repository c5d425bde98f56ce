/*
 * Converts colours to and from the palette formats and packs palette indices into pixel data.
 * Colours pass through storedValue, which appendStoredColour writes out and storedArgb widens
 * again, so both agree on the rounding. encodePixels picks one of the encoders; the run-length
 * ones share runAt to measure runs. The encoders do not check their indices, which must fit the
 * chosen encoding.
 */
#include "tools/sprite/SpriteParts.h"

#include <algorithm>
#include <cstdio>

namespace sprite::parts {
namespace {

constexpr std::uint32_t kColourKey565 = 0xF81F;
// Keeps 128 + n within a byte, and in runsAndLiterals keeps a plain run count below the 128 that
// marks literals.
constexpr std::size_t kMaxRun = 127;

std::uint32_t alphaOf(std::uint32_t c) { return c >> 24; }
std::uint32_t redOf(std::uint32_t c) { return (c >> 16) & 0xFF; }
std::uint32_t greenOf(std::uint32_t c) { return (c >> 8) & 0xFF; }
std::uint32_t blueOf(std::uint32_t c) { return c & 0xFF; }

// The nearest value of bits bits to the 8-bit channel c, as the game widens it (shifted up).
std::uint32_t narrowChannel(std::uint32_t c, std::int32_t bits)
{
    const std::int32_t drop = 8 - bits;
    // Adds half a step before dropping bits, then caps the result. To 5 bits, 20 gives (20 + 4) >>
    // 3 = 3, while 255 gives 32 and is capped at 31.
    return std::min((c + (1u << drop >> 1)) >> drop, (1u << bits) - 1);
}

// Rounds to the nearest multiple of 17, the step between widened nibbles: 128 gives 8, which reads
// back as 136.
std::uint32_t nibble(std::uint32_t c) { return (c * 15 + 127) / 255; }

std::uint32_t stored4444(std::uint32_t c)
{
    return nibble(alphaOf(c)) << 12 | nibble(redOf(c)) << 8 | nibble(greenOf(c)) << 4 |
           nibble(blueOf(c));
}

std::uint32_t stored5515(std::uint32_t c)
{
    // Partial alpha would lose its bit here without notice; colourFault is the check that refuses
    // it.
    const std::uint32_t alpha = alphaOf(c) == 0xFF ? 0x8000 : 0;
    return alpha | narrowChannel(redOf(c), 5) << 10 | narrowChannel(greenOf(c), 5) << 5 |
           narrowChannel(blueOf(c), 5);
}

std::uint32_t opaque565(std::uint32_t c)
{
    return narrowChannel(redOf(c), 5) << 11 | narrowChannel(greenOf(c), 6) << 5 |
           narrowChannel(blueOf(c), 5);
}

// The red, green and blue of a fully transparent colour are dropped: they all become the one key
// value.
std::uint32_t stored6505(std::uint32_t c) { return alphaOf(c) == 0 ? kColourKey565 : opaque565(c); }

std::uint32_t storedValue(PaletteFormat format, std::uint32_t colour)
{
    switch (format) {
    case PaletteFormat::Argb4444: return stored4444(colour);
    case PaletteFormat::Argb1555: return stored5515(colour);
    case PaletteFormat::Rgb565: return stored6505(colour);
    default: return colour;
    }
}

// Length of the run of equal indices starting at i, from 1 up to cap. i must be inside indices;
// cap lets a caller stop early when it only needs to know whether a run exists.
std::size_t runAt(const std::vector<std::uint8_t>& indices, std::size_t i, std::size_t cap)
{
    std::size_t n = 1;
    while (i + n < indices.size() && n < cap && indices[i + n] == indices[i]) ++n;
    return n;
}

// A byte holds 8 / bits indices, the first in its top bits; the last byte is padded with 0.
std::vector<std::uint8_t> packed(const std::vector<std::uint8_t>& indices, std::int32_t bits)
{
    const std::size_t perByte = static_cast<std::size_t>(8 / bits);
    std::vector<std::uint8_t> out((indices.size() + perByte - 1) / perByte, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // With 2 bits the four indices of a byte get shifts 6, 4, 2 and 0. An index wider than
        // bits would spill into its neighbour.
        const std::int32_t shift = 8 - bits * static_cast<std::int32_t>(i % perByte + 1);
        out[i / perByte] = static_cast<std::uint8_t>(out[i / perByte] | indices[i] << shift);
    }
    return out;
}

// (b >> indexBits) + 1 pixels of b's low bits: runs up to 1 << (8 - indexBits).
std::vector<std::uint8_t> runsInByte(const std::vector<std::uint8_t>& indices,
                                     std::int32_t indexBits)
{
    std::vector<std::uint8_t> out;
    // The bits the index leaves free hold the run length less 1. With 5 index bits a run is at
    // most 8, and 8 pixels of index 3 become 7 << 5 | 3 = 0xE3. With 8 index bits each pixel takes
    // a byte.
    const std::size_t cap = std::size_t{1} << (8 - indexBits);
    for (std::size_t i = 0; i < indices.size();) {
        const std::size_t n = runAt(indices, i, cap);
        out.push_back(static_cast<std::uint8_t>((n - 1) << indexBits | indices[i]));
        i += n;
    }
    return out;
}

// A single pixel of an index up to 127 is its byte; anything else a run of 128 + n and index.
std::vector<std::uint8_t> runOrSingle(const std::vector<std::uint8_t>& indices)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < indices.size();) {
        const std::size_t n = runAt(indices, i, kMaxRun);
        // A lone index above 127 would read as a run code, so it is written as a run of one: 200
        // becomes 129, 200.
        if (n == 1 && indices[i] <= 127) {
            out.push_back(indices[i]);
        } else {
            out.push_back(static_cast<std::uint8_t>(128 + n));
            out.push_back(indices[i]);
        }
        i += n;
    }
    return out;
}

// Runs of two or more as n and index; the pixels between them as 128 + n and n indices.
std::vector<std::uint8_t> runsAndLiterals(const std::vector<std::uint8_t>& indices)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < indices.size();) {
        const std::size_t n = runAt(indices, i, kMaxRun);
        if (n >= 2) {
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(indices[i]);
            i += n;
            continue;
        }
        // Gathers pixels until a run of two starts, the cap is reached or the input ends. The
        // pixel at i is known not to start a run, so at least one is taken and the loop advances.
        // Indices 5 6 7 7 become 130 5 6, then 2 7.
        std::size_t literals = 0;
        while (i + literals < indices.size() && literals < kMaxRun &&
               runAt(indices, i + literals, 2) < 2)
            ++literals;
        out.push_back(static_cast<std::uint8_t>(128 + literals));
        out.insert(out.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                   indices.begin() + static_cast<std::ptrdiff_t>(i + literals));
        i += literals;
    }
    return out;
}

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

}  // namespace

std::string colourFault(PaletteFormat format, std::uint32_t colour)
{
    const std::uint32_t alpha = alphaOf(colour);
    const bool binaryAlpha = alpha == 0 || alpha == 0xFF;
    if (format == PaletteFormat::Argb1555 && !binaryAlpha)
        return hex(colour) + ": format 0x5515 holds only alpha 0 and 255";
    if (format == PaletteFormat::Rgb565 && !binaryAlpha)
        return hex(colour) + ": format 0x6505 holds only alpha 255 and the transparent key";
    // Such a pixel would turn transparent when read back. 0xFFFF01FF is an example: its green of 1
    // rounds to 0 while red and blue round to 31.
    if (format == PaletteFormat::Rgb565 && alpha == 0xFF && opaque565(colour) == kColourKey565) {
        return hex(colour) + ": rounds to the transparent key of format 0x6505";
    }
    return "";
}

void appendStoredColour(std::vector<std::uint8_t>& out, PaletteFormat format, std::uint32_t colour)
{
    const std::int32_t bytes = format == PaletteFormat::Argb8888 ? 4 : 2;
    const std::uint32_t value = storedValue(format, colour);
    for (std::int32_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Narrows and widens again, so two colours that the format cannot tell apart give the same result;
// the sprite writer matches pixels to palette entries by this.
std::uint32_t storedArgb(PaletteFormat format, std::uint32_t colour)
{
    const std::uint32_t v = storedValue(format, colour);
    switch (format) {
    case PaletteFormat::Argb4444:
        // Multiplying by 0x11 repeats the nibble, so 0xF becomes 0xFF. The 5- and 6-bit channels
        // below are only shifted up, so their full value is 0xF8 or 0xFC.
        return ((v >> 12) & 0xF) * 0x11000000u | ((v >> 8) & 0xF) * 0x110000u |
               ((v >> 4) & 0xF) * 0x1100u | (v & 0xF) * 0x11u;
    case PaletteFormat::Argb1555:
        return ((v & 0x8000) != 0 ? 0xFF000000u : 0) | ((v >> 10) & 0x1F) << 19 |
               ((v >> 5) & 0x1F) << 11 | (v & 0x1F) << 3;
    case PaletteFormat::Rgb565:
        return (v == kColourKey565 ? 0 : 0xFF000000u) | ((v >> 11) & 0x1F) << 19 |
               ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
    default: return v;
    }
}

std::int32_t maxColours(Encoding encoding)
{
    switch (encoding) {
    case Encoding::OneBit: return 2;
    case Encoding::TwoBits: return 4;
    case Encoding::FourBits: return 16;
    default: return 256;
    }
}

std::int32_t indexBitsFor(std::int32_t colours)
{
    // Counts the bits of the highest index: 16 colours need 4 and 17 need 5. A single colour needs
    // 0, which lets runsInByte use the whole byte for a run of up to 256.
    std::int32_t bits = 0;
    for (std::int32_t n = colours - 1; n > 0; n >>= 1) ++bits;
    return bits;
}

std::vector<std::uint8_t> encodePixels(Encoding encoding, const std::vector<std::uint8_t>& indices,
                                       std::int32_t colours)
{
    switch (encoding) {
    // Only this encoding depends on the number of colours; its decoder must split bytes at the
    // same bit.
    case Encoding::RunsInByte: return runsInByte(indices, indexBitsFor(colours));
    case Encoding::RunOrSingle: return runOrSingle(indices);
    case Encoding::RunsAndLiterals: return runsAndLiterals(indices);
    case Encoding::FourBits: return packed(indices, 4);
    case Encoding::TwoBits: return packed(indices, 2);
    case Encoding::OneBit: return packed(indices, 1);
    default: return indices;
    }
}

}  // namespace sprite::parts
