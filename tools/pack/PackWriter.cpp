#include "tools/pack/PackWriter.h"

#include <algorithm>

namespace pack {

namespace {

// The items [first, end) that one file holds.
struct FileRange {
    std::size_t first;
    std::size_t end;
};

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

std::uint64_t extentOf(const PackItem& item) { return item.empty ? 0 : 1 + item.content.size(); }

// The items of each file, base file first; an empty pack still has its base file.
std::vector<FileRange> splitItems(std::size_t total, std::size_t itemsPerFile)
{
    if (itemsPerFile == 0 || total == 0) return {{0, total}};
    std::vector<FileRange> ranges;
    for (std::size_t first = 0; first < total; first += itemsPerFile) {
        ranges.push_back({first, std::min(first + itemsPerFile, total)});
    }
    return ranges;
}

// The fault of the first empty item that carries content, or "".
std::string checkItems(const std::string& label, const std::vector<PackItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty && !items[i].content.empty()) {
            return label + ": item " + std::to_string(i) + " is empty but has " +
                   std::to_string(items[i].content.size()) + " content bytes";
        }
    }
    return "";
}

// The base file's header: the total, the file count and each file's first item.
void putHeader(std::vector<std::uint8_t>& out, std::size_t total,
               const std::vector<FileRange>& ranges)
{
    putLittleEndian(out, static_cast<std::uint32_t>(total), 2);
    putLittleEndian(out, static_cast<std::uint32_t>(ranges.size()), 2);
    for (const FileRange& range : ranges) {
        putLittleEndian(out, static_cast<std::uint32_t>(range.first), 2);
    }
}

// Appends the offset table and the items of range to out, which holds what precedes the
// table in that file; an error when the file would pass kMaxFileBytes (out then incomplete).
std::string putFile(const std::string& label, const std::string& fileName,
                    const std::vector<PackItem>& items, FileRange range,
                    std::vector<std::uint8_t>& out)
{
    std::uint64_t position = out.size() + 4 * (range.end - range.first + 1);
    std::vector<std::uint32_t> table{static_cast<std::uint32_t>(position)};
    for (std::size_t i = range.first; i < range.end; ++i) {
        position += extentOf(items[i]);
        if (position > kMaxFileBytes) {
            return label + ": file " + fileName + " would pass 2^31 - 1 bytes at item " +
                   std::to_string(i);
        }
        table.push_back(static_cast<std::uint32_t>(position));
    }
    out.reserve(position);
    for (std::uint32_t entry : table) putLittleEndian(out, entry, 4);
    for (std::size_t i = range.first; i < range.end; ++i) {
        if (items[i].empty) continue;
        out.push_back(items[i].type);
        out.insert(out.end(), items[i].content.begin(), items[i].content.end());
    }
    return "";
}

}  // namespace

PackImage buildPack(const std::string& name, const std::vector<PackItem>& items,
                    const PackLayout& layout)
{
    if (name.empty()) return {{}, "pack: the name is empty"};
    const std::string label = "pack " + name;
    if (items.size() > kMaxItems) {
        return {{},
                label + ": " + std::to_string(items.size()) + " items, at most " +
                    std::to_string(kMaxItems)};
    }
    const std::vector<FileRange> ranges = splitItems(items.size(), layout.itemsPerFile);
    if (ranges.size() > kMaxSubPacks) {
        return {{},
                label + ": " + std::to_string(ranges.size()) + " files, at most " +
                    std::to_string(kMaxSubPacks)};
    }
    if (std::string error = checkItems(label, items); !error.empty()) return {{}, error};
    PackImage image;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        PackFile file{k == 0 ? name : name + layout.subPackSeparator + std::to_string(k), {}};
        if (k == 0) putHeader(file.bytes, items.size(), ranges);
        if (std::string error = putFile(label, file.name, items, ranges[k], file.bytes);
            !error.empty()) {
            return {{}, error};
        }
        image.files.push_back(std::move(file));
    }
    return image;
}

}  // namespace pack
