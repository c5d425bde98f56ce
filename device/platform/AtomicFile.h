#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whole-file access for saved data, over plain POSIX calls. Paths are host paths. None of these
// functions makes a folder: the folder of path must exist.
namespace atomic_file {

// Replaces the file at path with bytes so that, whatever moment the process or the machine
// stops at, the file holds either its old or its new content in full: the bytes go to the
// temporary path + ".tmp" in the same folder, are synced, the temporary is renamed over path
// and the folder is synced. False on any failure, with the temporary removed and the old
// content in place (except when only the folder's sync failed: the new content is in place
// then, and a later write replaces it as usual).
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The whole content of the file at path; none when it is missing or cannot be read, or when
// it is longer than maxBytes (the caller's bound on what it may take into memory).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path,
                                                       std::int64_t maxBytes);

// The length of a regular file; none when there is none at path.
std::optional<std::int64_t> fileSize(const std::string& path);

// True when the file is gone afterwards (also when there was none).
bool removeFile(const std::string& path);

}  // namespace atomic_file
