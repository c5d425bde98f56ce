// Feeds arbitrary bytes to the archive tools' own reader, as `bar list` and `bar extract` read
// a file: the index of tools/archive/ArchiveReader and its names through the modified UTF-8
// decoder. Nothing may crash or read outside the bytes; every entry kept lies inside them; a
// sound index keeps every entry it counts; an index the writer can rebuild reads back the same;
// the two conversions of ModifiedUtf8 undo each other on the input taken as a name.

#include "tools/archive/ArchiveReader.h"
#include "tools/archive/ArchiveWriter.h"
#include "tools/archive/ModifiedUtf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void check(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void checkEntries(const std::vector<std::uint8_t>& bytes, const archive::ArchiveIndex& index)
{
    for (const archive::IndexEntry& entry : index.entries) {
        check(entry.offset >= 0 && entry.size >= 0, "an entry's place is not negative");
        check(std::uint64_t(entry.offset) + std::uint64_t(entry.size) <= bytes.size(),
              "an entry lies inside the bytes");
        check(archive::entryData(bytes, entry).size() == std::size_t(entry.size), "its data");
    }
    if (!index.error.empty()) return;
    const auto count = static_cast<std::int16_t>(bytes[0] << 8 | bytes[1]);
    check(index.entries.size() == std::size_t(count), "a sound index keeps every entry");
}

// Names with unpaired surrogates have no UTF-8 form: the writer refuses those indexes.
void checkRebuilt(const std::vector<std::uint8_t>& bytes, const archive::ArchiveIndex& index)
{
    std::vector<archive::ArchiveEntry> entries;
    for (const archive::IndexEntry& entry : index.entries) {
        entries.push_back({entry.name, archive::entryData(bytes, entry)});
    }
    const archive::ArchiveImage image = archive::buildArchive(entries);
    if (!image.error.empty()) return;
    const archive::ArchiveIndex again = archive::readIndex(image.bytes);
    check(again.error.empty() && again.entries.size() == entries.size(), "rebuilt index");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        check(again.entries[i].name == entries[i].name, "rebuilt name");
        check(archive::entryData(image.bytes, again.entries[i]) == entries[i].data, "rebuilt data");
    }
}

void checkConversions(std::string_view text)
{
    if (const auto modified = archive::toModifiedUtf8(text)) {
        check(modified->find('\0') == std::string::npos, "no zero byte in the modified form");
        const auto back = archive::fromModifiedUtf8(*modified);
        check(back && *back == text, "UTF-8 comes back from its modified form");
    }
    if (const auto utf8 = archive::fromModifiedUtf8(text)) {
        const auto modified = archive::toModifiedUtf8(*utf8);
        if (modified) check(archive::fromModifiedUtf8(*modified) == utf8, "a decoded name keeps");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x10000) return 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const archive::ArchiveIndex index = archive::readIndex(bytes);
    check(!index.error.empty() || size >= 2, "a sound index has its count");
    checkEntries(bytes, index);
    if (index.entries.size() <= 64) checkRebuilt(bytes, index);
    checkConversions(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
