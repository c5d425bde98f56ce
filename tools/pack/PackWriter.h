#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one writer of the game's resource packs. All integers little-endian.
//   Base file (the pack's name): u16 item total T; s16 sub-pack count S (at least 1);
//     S u16 first item numbers (ascending, the first 0); then sub-pack 0's offset table and
//     its items.
//   Sub-pack k >= 1 (name + separator + k in decimal): its own offset table, then its items.
//   Offset table of a file holding n items: n + 1 u32 positions from that file's start; entry
//   j starts item first[k] + j, entry n ends the last item.
//   An item is one type byte and its content; an empty item has no type byte (extent 0).
namespace pack {

inline constexpr std::size_t kMaxItems = 65535;
inline constexpr std::size_t kMaxSubPacks = 32767;
inline constexpr std::uint64_t kMaxFileBytes = 0x7FFFFFFF;

struct PackItem {
    std::uint8_t type = 0;
    std::vector<std::uint8_t> content;
    bool empty = false;  // no type byte and no content
};

// How the items are spread over files: at most itemsPerFile items in each (0: all in the base
// file); sub-pack k's file is named name + subPackSeparator + k.
struct PackLayout {
    std::size_t itemsPerFile = 0;
    std::string subPackSeparator = "_";
};

struct PackFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The files of a pack, base file first, or an error that names the fault (no files then).
struct PackImage {
    std::vector<PackFile> files;
    std::string error;
};

// Refuses more than kMaxItems items or kMaxSubPacks files, an empty pack name, and a file
// that passes kMaxFileBytes.
[[nodiscard]] PackImage buildPack(const std::string& name, const std::vector<PackItem>& items,
                                  const PackLayout& layout = {});

}  // namespace pack
