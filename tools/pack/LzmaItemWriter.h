#pragma once

#include "tools/pack/PackWriter.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The writer of LZMA-packed pack items, through liblzma's LZMA-alone encoder. The item's type
// byte is the real type + 127; its content is the 13-byte LZMA-alone header (properties byte
// lc + 9 * (lp + 5 * pb), u32 dictionary size, u64 unpacked size, all little-endian, the size
// written in: the game decodes into a buffer of exactly that size) and the LZMA stream.
namespace pack {

struct LzmaSettings {
    std::uint32_t lc = 3;
    std::uint32_t lp = 0;
    std::uint32_t pb = 2;
    std::uint32_t dictionarySize = 1u << 20;
    std::uint32_t preset = 6;  // liblzma's preset for the remaining choices
};

struct LzmaPacked {
    PackItem item;
    std::string error;  // names the fault; item empty then
};

// Refuses a type above 128 (the packed type byte would not fit) and settings that liblzma
// refuses (lc + lp above 4, pb above 4, a dictionary below 4 KiB).
[[nodiscard]] LzmaPacked packLzmaItem(std::uint8_t type, std::span<const std::uint8_t> data,
                                      const LzmaSettings& settings = {});

}  // namespace pack
