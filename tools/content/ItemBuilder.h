#pragma once

#include "tools/content/PackDescription.h"
#include "tools/font/FontWriter.h"
#include "tools/pack/PackWriter.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The content of a pack item from its description line.
namespace content {

// What the items of every pack share: the content folder, the texts of each texts file the
// descriptions name (by their path as written) and the game font, built once for all.
struct ItemSources {
    std::filesystem::path contentDir;
    std::map<std::string, std::vector<std::string>> texts;
    font::FontBytes font;
};

struct BuiltItem {
    pack::PackItem item;
    std::string error;  // the fault, without the file and line
};

// The item of line (the same for each item of its range); every item has type byte 0.
[[nodiscard]] BuiltItem buildItem(const ItemLine& line, const ItemSources& sources);

// The whole content of a file; false when it cannot be read.
[[nodiscard]] bool readContentFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace content
