/*
 * Archive bytes are decoded front to back through one shared Cursor: readIndex takes the entry
 * count, then has readEntry take one record after another until the count is reached or a fault
 * turns up. Entry data is not copied along the way; entryData cuts it out later from the same
 * bytes. It makes no check of its own and relies on the range test in readEntry.
 */
#include "tools/archive/ArchiveReader.h"

#include "tools/archive/ModifiedUtf8.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace archive {

namespace {

// A bounded big-endian cursor over the archive's bytes; a read past the end sets m_short.
struct Cursor {
    const std::vector<std::uint8_t>& m_bytes;
    // Never passes m_bytes.size(), so the subtractions in take and takeText cannot wrap.
    std::size_t m_at = 0;
    // Stays set once a read has failed, even if a later, shorter read fits.
    bool m_short = false;

    std::uint32_t take(int count)
    {
        if (m_bytes.size() - m_at < static_cast<std::size_t>(count)) {
            m_short = true;
            return 0;
        }
        std::uint32_t value = 0;
        // The first byte ends up highest: 01 02 gives 0x0102 = 258.
        for (int i = 0; i < count; ++i) value = (value << 8) | m_bytes[m_at++];
        return value;
    }

    std::string_view takeText(std::size_t count)
    {
        if (m_bytes.size() - m_at < count) {
            m_short = true;
            return {};
        }
        // The view points into m_bytes and is valid only while that vector is left unchanged.
        const std::string_view text(reinterpret_cast<const char*>(m_bytes.data()) + m_at, count);
        m_at += count;
        return text;
    }
};

// One entry's record; "" when it is sound, else the fault.
std::string readEntry(Cursor& cursor, IndexEntry& entry)
{
    const std::string_view raw = cursor.takeText(cursor.take(2));
    entry.offset = static_cast<std::int32_t>(cursor.take(4));
    entry.size = static_cast<std::int32_t>(cursor.take(4));
    // One test covers all the reads above: a failed length gives 0, which takes an empty text and
    // leaves m_short set.
    if (cursor.m_short) return "the index is cut short";
    auto name = fromModifiedUtf8(raw);
    if (!name) return "the name is not modified UTF-8";
    entry.name = std::move(*name);
    // Added in 64 bits, because offset 2147483647 with size 1 would overflow 32.
    const auto end = std::int64_t{entry.offset} + entry.size;
    const auto total = static_cast<std::int64_t>(cursor.m_bytes.size());
    if (entry.offset < 0 || entry.size < 0 || end > total) {
        return "\"" + entry.name + "\": data at " + std::to_string(entry.offset) + " of " +
               std::to_string(entry.size) + " bytes lies outside the archive";
    }
    return "";
}

}  // namespace

ArchiveIndex readIndex(const std::vector<std::uint8_t>& bytes)
{
    ArchiveIndex index;
    Cursor cursor{bytes};
    const auto count = static_cast<std::int16_t>(cursor.take(2));
    // Tested before count is used, since the 0 of a failed read would look like an empty archive.
    if (cursor.m_short) return {{}, "the entry count is cut short"};
    if (count < 0) return {{}, "the entry count " + std::to_string(count) + " is negative"};
    for (std::int32_t i = 0; i < count; ++i) {
        IndexEntry entry;
        if (std::string fault = readEntry(cursor, entry); !fault.empty()) {
            index.error =
                "entry " + std::to_string(i) + " of " + std::to_string(count) + ": " + fault;
            break;
        }
        index.entries.push_back(std::move(entry));
    }
    return index;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::vector<std::uint8_t> entryData(const std::vector<std::uint8_t>& bytes, const IndexEntry& entry)
{
    const auto start = bytes.begin() + entry.offset;
    // Requires the bytes the entry was read from. A size of 0 gives an empty vector.
    return {start, start + entry.size};
}

}  // namespace archive
