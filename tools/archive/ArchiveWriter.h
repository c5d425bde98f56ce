#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one writer of "data.bar". Layout, big-endian throughout:
//   s16 entry count n;
//   n entries of {u16 byte length + the name in modified UTF-8, s32 data offset, s32 size};
//   the entries' data, in entry order, stored as is.
// Offsets count from the file's start. The writer refuses what the format cannot hold.
namespace archive {

inline constexpr std::size_t kMaxEntries = 32767;
inline constexpr std::size_t kMaxNameBytes = 65535;
inline constexpr std::uint64_t kMaxArchiveBytes = 0x7FFFFFFF;

struct ArchiveEntry {
    std::string name;  // UTF-8
    std::vector<std::uint8_t> data;
};

// The archive's bytes, or an error that names the entry and the fault (the bytes then empty).
struct ArchiveImage {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Refuses more than kMaxEntries entries, a name that is not UTF-8 or whose modified form
// passes kMaxNameBytes, and an archive that passes kMaxArchiveBytes.
[[nodiscard]] ArchiveImage buildArchive(const std::vector<ArchiveEntry>& entries);

// Builds the archive and puts it at path (written beside it, then renamed over it); "" on
// success, else the error.
[[nodiscard]] std::string writeArchive(const std::string& path,
                                       const std::vector<ArchiveEntry>& entries);

}  // namespace archive
