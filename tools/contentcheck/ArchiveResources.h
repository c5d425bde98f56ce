#pragma once

#include <cstdint>
#include <vector>

class String;
class java_io_InputStream;

// An archive's bytes served as the game's resources while the object lives: it installs
// itself as the runtime's resource opener, before the runtime starts, and removes itself on
// destruction, after the runtime closed. The index is read by the game's own reader
// (ResourceArchive::readIndex) at the first open and entries are found as the game finds
// them (ResourceArchive::find), so a damaged archive shows what the game would make of it.
namespace contentcheck {

class ArchiveResources {
public:
    explicit ArchiveResources(std::vector<std::uint8_t> bytes);
    ~ArchiveResources();

    ArchiveResources(const ArchiveResources&) = delete;
    ArchiveResources& operator=(const ArchiveResources&) = delete;

    // A stream over the entry of name; null when the archive has no such entry.
    java_io_InputStream* open(String* name);
    // Reads the index unless it was read.
    void loadIndex();

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_indexRead = false;
};

}  // namespace contentcheck
