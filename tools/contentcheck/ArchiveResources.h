#pragma once

#include <cstdint>
#include <string>
#include <vector>

class String;
class java_io_InputStream;

// An archive's bytes served as the game's resources while the object lives: it installs
// itself as the runtime's resource opener, before the runtime starts, and removes itself on
// destruction, after the runtime closed. The index is read by the game's own reader
// (ResourceArchive::readIndex) at the first open and entries are found as the game finds
// them (ResourceArchive::find), so a damaged archive shows what the game would make of it.
// Entries are streamed from the bytes as the game streams them from its file, never copied
// into the runtime's heaps whole.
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
    // The lines the game's reader logged about the index, each naming what it refused.
    const std::vector<std::string>& indexFaults() const { return m_indexFaults; }

private:
    java_io_InputStream* streamOver(std::size_t offset, std::size_t size);

    std::vector<std::uint8_t> m_bytes;
    std::vector<std::string> m_indexFaults;
    bool m_indexRead = false;
};

}  // namespace contentcheck
