#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The plain reader of "data.bar" (layout in ArchiveWriter.h), for the tools and the tests.
// It checks every field against the bytes it has: a short or corrupt index keeps the entries
// read before the fault and names the fault in error.
namespace archive {

struct IndexEntry {
    std::string name;  // UTF-8
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

struct ArchiveIndex {
    std::vector<IndexEntry> entries;
    std::string error;  // "" for a sound archive
};

// The index of an archive's bytes. An entry whose data lies outside the bytes ends the index
// with an error, as does a negative count or a name that is not modified UTF-8.
[[nodiscard]] ArchiveIndex readIndex(const std::vector<std::uint8_t>& bytes);

// The whole content of a file; false when it cannot be read.
[[nodiscard]] bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// The data of an entry of readIndex(bytes).
std::vector<std::uint8_t> entryData(const std::vector<std::uint8_t>& bytes,
                                    const IndexEntry& entry);

}  // namespace archive
