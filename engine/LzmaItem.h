#pragma once

#include <cstdint>

class ByteArray;
class java_io_InputStream;

// LZMA-packed pack items, recognised only while TesselConfig_s_lzmaItems is on (off in the
// shipped configuration; the tests switch it on). The content after the item's type byte:
//   u8 properties (lc + 9 * (lp + 5 * pb)), u32 dictionary size (unused: the whole output is
//   the dictionary), u64 unpacked size (the low 32 bits count), then the LZMA stream.
// cGame's methods of the format; cGame takes them by inheritance.
struct LzmaItem {
    // Unpacked items larger than this are refused: the buffer heap could not hold them.
    static constexpr std::int32_t kMaxUnpackedSize = 8 << 20;

    // Reads an item's content of itemSize bytes from stream, makes cGame::s_unpackedItem of
    // the unpacked size and decodes into it with decodeLzma; the probability model is
    // dropped afterwards (with a collection when TesselConfig_s_gcAfterRelease is on). The
    // unpacked bytes; null with a pending java_io_IOException and one log line for a header
    // that is short or names no properties, an unpacked size below 0 or above
    // kMaxUnpackedSize, a short item, or a corrupt stream.
    static ByteArray* unpackLzma(java_io_InputStream* stream, std::int32_t itemSize);

    // Decodes the LZMA stream input[start..] into the whole of output, with the probability
    // model in cGame::s_lzmaProbabilities. Raises java_io_IOException for bad properties, a
    // model that finds no room, or a corrupt stream.
    static void decodeLzma(std::int32_t properties, ByteArray* input, std::int32_t start,
                           ByteArray* output);
};
