/*
 * Turns stored palettes and packed pixel indices into 32-bit colours with alpha in the top byte.
 * convertPalette builds the colour table, indexBitsFor derives how a byte splits into index and
 * run length, and decodePixels expands the data through the palette. Its output goes to one static
 * buffer that all sprites share, so a picture must be used before the next decode overwrites it. A
 * call that decodePixels refuses leaves the buffer as it was.
 */
#include "engine/ASprite.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

namespace {

// Indices come from single bytes, so a wider index field would leave no meaning for the shift in
// runsInByte.
constexpr std::int32_t kMaxIndexBits = 8;

// The lowest byte comes first: bytes 34 12 (hex) give 0x1234.
std::uint32_t storedColour(const std::uint8_t* bytes, std::int32_t size)
{
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// Widens a channel of bits bits held at the bottom of value to the top of 8 bits.
std::uint32_t channel(std::uint32_t value, std::int32_t shift, std::int32_t bits)
{
    // The low bits stay zero, so a five-bit 31 becomes 0xF8.
    return ((value >> shift) & ((1u << bits) - 1)) << (8 - bits);
}

std::uint32_t argbOf4444(std::uint32_t v)
{
    std::uint32_t argb = 0;
    for (std::int32_t nibble = 0; nibble < 4; ++nibble) {
        const std::uint32_t c = (v >> (4 * nibble)) & 0xF;
        // Repeating the nibble spreads 0 to 15 over the full range: 0x8 becomes 0x88 and 0xF
        // becomes 0xFF.
        argb |= (c | c << 4) << (8 * nibble);
    }
    return argb;
}

std::uint32_t argbOf5515(std::uint32_t v)
{
    // The top bit alone decides between opaque and transparent: 0xFC00 becomes 0xFFF80000.
    const std::uint32_t alpha = (v & 0x8000) != 0 ? 0xFF : 0;
    return alpha << 24 | channel(v, 10, 5) << 16 | channel(v, 5, 5) << 8 | channel(v, 0, 5);
}

// 0xF81F is the colour key: the same magenta, fully transparent.
std::uint32_t argbOf6505(std::uint32_t v)
{
    const std::uint32_t alpha = v == 0xF81F ? 0 : 0xFF;
    return alpha << 24 | channel(v, 11, 5) << 16 | channel(v, 5, 6) << 8 | channel(v, 0, 5);
}

// Bytes of one stored colour in format; 0 for a format this system does not know.
std::int32_t colourSize(std::int32_t format)
{
    switch (format) {
    case 0x8888: return 4;
    case 0x4444:
    case 0x5515:
    case 0x6505: return 2;
    default: return 0;
    }
}

std::uint32_t argbOf(std::int32_t format, std::uint32_t stored)
{
    switch (format) {
    case 0x4444: return argbOf4444(stored);
    case 0x5515: return argbOf5515(stored);
    case 0x6505: return argbOf6505(stored);
    // Four-byte colours already have the result's layout once storedColour has joined their bytes.
    default: return stored;
    }
}

// One decode: reads data[pos..end) and writes palette colours into out[0..total). Nothing
// allocates while it runs, so the raw pointers stay valid.
struct PixelDecoder {
    const std::uint8_t* in;
    std::int32_t pos;
    std::int32_t end;
    std::int32_t* out;
    std::int32_t written;
    std::int32_t total;
    const std::int32_t* palette;
    std::int32_t paletteLength;

    // Tests both limits, output and input. next has no check of its own, so each call to it needs
    // pos < end established first.
    bool more() const { return written < total && pos < end; }
    std::int32_t next() { return in[pos++]; }

    // count pixels of index; a run crossing the end of the picture stops there.
    void put(std::int32_t index, std::int32_t count)
    {
        // An index beyond the palette gives transparent 0. A missing palette has length 0, so its
        // null pointer is not read.
        const std::int32_t colour = index < paletteLength ? palette[index] : 0;
        const std::int32_t n = std::min(count, total - written);
        std::fill_n(out + written, n, colour);
        written += n;
    }

    // Every byte holds 8 / bits indices, the first in its top bits.
    void packed(std::int32_t bits)
    {
        // For 2 bits, byte 0x1B gives 0, 1, 2, 3. Indices run on across row ends without padding,
        // and spare ones in the last byte are dropped by put.
        const std::int32_t mask = (1 << bits) - 1;
        while (more()) {
            const std::int32_t b = next();
            for (std::int32_t shift = 8 - bits; shift >= 0; shift -= bits)
                put((b >> shift) & mask, 1);
        }
    }

    void runsInByte(std::int32_t indexBits, std::int32_t indexMask)
    {
        while (more()) {
            const std::int32_t b = next();
            // The low bits are the index and the rest is the run length less one: with 5 index
            // bits, 0x45 is three pixels of index 5.
            put(b & indexMask, (b >> indexBits) + 1);
        }
    }

    void runOrSingle()
    {
        while (more()) {
            const std::int32_t b = next();
            // Up to 127 the byte is itself an index. Above that it is a run length plus 128, with
            // the index next: 131, 7 gives three pixels of 7. A length with no index after it is
            // ignored.
            if (b <= 127) {
                put(b, 1);
            } else if (pos < end) {
                put(next(), b - 128);
            }
        }
    }

    void runsAndLiterals()
    {
        while (more()) {
            const std::int32_t b = next();
            // Here high bytes announce literals: 131 is followed by three separate indices, while
            // 3, 9 is a run of three 9s. Checking more at each literal stops at the end of data or
            // picture.
            if (b > 127) {
                for (std::int32_t i = 0; i < b - 128 && more(); ++i) put(next(), 1);
            } else if (pos < end) {
                put(next(), b);
            }
        }
    }
};

void runEncoding(PixelDecoder& decoder, std::int32_t encoding, std::int32_t indexBits,
                 std::int32_t indexMask)
{
    switch (encoding) {
    case 0x64F0: decoder.runsInByte(indexBits, indexMask & 0xFF); break;
    case 0x27F1: decoder.runOrSingle(); break;
    case 0x56F2: decoder.runsAndLiterals(); break;
    case 0x1600: decoder.packed(4); break;
    case 0x0400: decoder.packed(2); break;
    case 0x0200: decoder.packed(1); break;
    // decodePixels lets only 0x5602 get this far, one whole byte per index. An encoding added to
    // knownEncoding needs its own case here, or it is read this way.
    default: decoder.packed(8); break;
    }
}

// The shared pixel buffer, made on first use; null when there is no room for it.
IntArray* pixelBuffer()
{
    StaticFields& f = statics();
    if (f.ASprite_s_pixelBuffer == nullptr)
        f.ASprite_s_pixelBuffer = newIntArray(f.TesselConfig_s_pixelBufferSize);
    IntArray* buffer = f.ASprite_s_pixelBuffer;
    return buffer != nullptr && buffer->m_length > 0 ? buffer : nullptr;
}

}  // namespace

IntArray* ASprite::convertPalette(std::int32_t format, std::int32_t colours, ByteArray* data,
                                  std::int32_t position, bool& hasAlpha)
{
    hasAlpha = false;
    const std::int32_t size = colourSize(format);
    if (size == 0 || colours < 1 || data == nullptr || position < 0) return nullptr;
    // Worked in 64 bits, so a huge colour count cannot wrap round and pass as fitting the data.
    if (static_cast<std::int64_t>(colours) * size >
        data->m_length - static_cast<std::int64_t>(position))
        return nullptr;
    IntArray* palette = newIntArray(colours);
    if (!hasLength(palette, colours)) return nullptr;
    // Taken after newIntArray, so that no allocation happens while the raw pointer is in use.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->data()) + position;
    for (std::int32_t i = 0; i < colours; ++i) {
        const std::uint32_t argb = argbOf(format, storedColour(bytes + i * size, size));
        // One colour that is not fully opaque is enough, including the colour key of 0x6505.
        hasAlpha = hasAlpha || (argb >> 24) != 0xFF;
        palette->data()[i] = static_cast<std::int32_t>(argb);
    }
    return palette;
}

void ASprite::indexBitsFor(std::int32_t colours, std::int32_t& indexBits, std::int32_t& indexMask)
{
    indexBits = 0;
    // Counts the bits of the highest index: 5 colours have highest index 4, giving 3 bits and mask
    // 7. A single colour needs 0 bits, leaving the whole byte for run length.
    for (std::int32_t n = colours - 1; n > 0; n >>= 1) ++indexBits;
    indexMask = (1 << indexBits) - 1;
}

void ASprite::decodePixels(std::int32_t encoding, ByteArray* data, std::int32_t position,
                           std::int32_t w, std::int32_t h, IntArray* palette,
                           std::int32_t indexBits, std::int32_t indexMask)
{
    if (!knownEncoding(encoding) || w < 1 || h < 1) return;
    if (encoding == 0x64F0 && (indexBits < 0 || indexBits > kMaxIndexBits)) return;
    IntArray* buffer = pixelBuffer();
    const std::int64_t total = static_cast<std::int64_t>(w) * h;
    if (buffer == nullptr || total > buffer->m_length) return;
    // A position at the very end is accepted as empty data. Empty and unreadable data alike give a
    // wholly transparent picture.
    const bool readable = data != nullptr && position >= 0 && position <= data->m_length;
    PixelDecoder decoder{
        .in = readable ? reinterpret_cast<const std::uint8_t*>(data->data()) : nullptr,
        .pos = readable ? position : 0,
        .end = readable ? data->m_length : 0,
        .out = buffer->data(),
        .written = 0,
        .total = static_cast<std::int32_t>(total),
        .palette = palette != nullptr ? palette->data() : nullptr,
        .paletteLength = palette != nullptr ? palette->m_length : 0,
    };
    runEncoding(decoder, encoding, indexBits, indexMask);
    // Data that ends early leaves the rest of the picture transparent.
    std::fill(decoder.out + decoder.written, decoder.out + decoder.total, 0);
}

bool ASprite::knownEncoding(std::int32_t encoding)
{
    switch (encoding) {
    case 0x64F0:
    case 0x27F1:
    case 0x56F2:
    case 0x1600:
    case 0x0400:
    case 0x0200:
    case 0x5602: return true;
    default: return false;
    }
}
