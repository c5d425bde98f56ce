/*
 * The whole archive is built in memory before anything goes to disk. buildArchive encodes the
 * names, works out the size of the index from them and adds up the data offsets, refusing what
 * does not fit; only then does layOut produce bytes. The names and offsets are parallel to the
 * entries, so the three lists must keep the same order. writeArchive opens its temporary file only
 * for an image without an error.
 */
#include "tools/archive/ArchiveWriter.h"

#include "tools/archive/ModifiedUtf8.h"

#include <cstdio>
#include <fstream>

namespace archive {

namespace {

// Writes the lowest `bytes` bytes of value, highest first: 258 in two bytes gives 01 02. Higher
// bits are dropped silently, so callers must have checked the range.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The modified UTF-8 names, or the error of the first name the format cannot hold.
std::string encodeNames(const std::vector<ArchiveEntry>& entries, std::vector<std::string>& names)
{
    for (const ArchiveEntry& entry : entries) {
        auto name = toModifiedUtf8(entry.name);
        if (!name) return "entry \"" + entry.name + "\": the name is not UTF-8";
        // Measured on the encoded name, which can be longer than the UTF-8 one: U+0000 grows from
        // one byte to two, a character above U+FFFF from four to six.
        if (name->size() > kMaxNameBytes) {
            return "entry \"" + entry.name.substr(0, 64) + "...\": the name is longer than " +
                   std::to_string(kMaxNameBytes) + " bytes";
        }
        names.push_back(std::move(*name));
    }
    return "";
}

// The size of the index (the count and every entry's record).
std::uint64_t indexBytes(const std::vector<std::string>& names)
{
    std::uint64_t total = 2;
    // Two bytes of name length, the name, then four bytes each of offset and size. Names "a" and
    // "bc" give 2 + 11 + 12 = 25, so the first data starts at offset 25.
    for (const std::string& name : names) total += 2 + name.size() + 8;
    return total;
}

// The count, the index and the data; every size was checked before.
void layOut(const std::vector<ArchiveEntry>& entries, const std::vector<std::string>& names,
            const std::vector<std::uint32_t>& offsets, std::vector<std::uint8_t>& out)
{
    putBigEndian(out, static_cast<std::uint32_t>(entries.size()), 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        putBigEndian(out, static_cast<std::uint32_t>(names[i].size()), 2);
        out.insert(out.end(), names[i].begin(), names[i].end());
        putBigEndian(out, offsets[i], 4);
        putBigEndian(out, static_cast<std::uint32_t>(entries[i].data.size()), 4);
    }
    // Must follow the order in which buildArchive added up the offsets, with nothing between the
    // blocks, or the offsets point at the wrong data.
    for (const ArchiveEntry& entry : entries) {
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
}

}  // namespace

ArchiveImage buildArchive(const std::vector<ArchiveEntry>& entries)
{
    if (entries.size() > kMaxEntries) {
        return {{},
                std::to_string(entries.size()) + " entries: an archive holds at most " +
                    std::to_string(kMaxEntries)};
    }
    std::vector<std::string> names;
    if (std::string error = encodeNames(entries, names); !error.empty()) return {{}, error};
    std::uint64_t offset = indexBytes(names);
    std::vector<std::uint32_t> offsets;
    for (const ArchiveEntry& entry : entries) {
        offsets.push_back(static_cast<std::uint32_t>(offset));
        offset += entry.data.size();
        // The end of the data is tested, which also covers the offset just stored and the entry's
        // size, as neither is larger. An end of exactly 2147483647 passes.
        if (offset > kMaxArchiveBytes) {
            return {{}, "entry \"" + entry.name + "\": the archive would pass 2^31 - 1 bytes"};
        }
    }
    ArchiveImage image;
    // After the loop offset is the size of the whole archive; without entries it is 2, the count
    // alone.
    image.bytes.reserve(offset);
    layOut(entries, names, offsets, image.bytes);
    return image;
}

std::string writeArchive(const std::string& path, const std::vector<ArchiveEntry>& entries)
{
    const ArchiveImage image = buildArchive(entries);
    if (!image.error.empty()) return image.error;
    // Written beside the target and renamed over it, so a failed write never leaves a
    // broken archive where the old one was.
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes.data()),
              static_cast<std::streamsize>(image.bytes.size()));
    // Closing flushes what is still buffered, so the test of out below catches a failed open,
    // write or flush alike.
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return path + ": cannot write the archive";
    }
    return "";
}

}  // namespace archive
