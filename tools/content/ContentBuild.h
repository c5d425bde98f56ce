#pragma once

#include "tools/archive/ArchiveWriter.h"

#include <filesystem>
#include <string>
#include <vector>

// The default archive "data.bar" built from the sources of a content folder:
//   constants.txt   the string constants (StringConstants.h) -> entry "constants.bin"
//   app.jad         the application properties, stored as they are -> entry "app.jad"
//   packs/*.txt     one pack each (PackDescription.h) -> the entry its "pack" line names
// Entries in that order, the packs by their description's file name, so the same sources
// always give the same bytes.
namespace content {

struct ContentImage {
    std::vector<archive::ArchiveEntry> entries;
    std::string error;  // "FILE:LINE: fault", FILE relative to the content folder; no entries then
};

[[nodiscard]] ContentImage buildContent(const std::filesystem::path& contentDir);

// Builds the archive and writes it to output in one step (nothing is left at output on a
// fault); "" on success, else the fault.
[[nodiscard]] std::string writeContentArchive(const std::filesystem::path& contentDir,
                                              const std::string& output);

}  // namespace content
