#pragma once

#include <cstdint>
#include <string>

class String;
class java_io_InputStream;
class javax_microedition_io_ResourceInputStream;

// The index of the game's resource archive "data.bar" (layout in tools/archive/ArchiveWriter.h)
// and the opening of its entries. The index lives in the statics of
// javax_microedition_io_ResourceInputStream: s_archiveFile, set once the index was loaded (also
// when no archive could be opened), and the parallel arrays s_entryNames, s_entryOffsets and
// s_entrySizes. Invariant: every entry with a name has 0 <= offset, 0 <= size and
// offset + size <= the archive's size when it was loaded; an entry without one is never found.
class ResourceArchive {
public:
    // What the last loadIndex or readIndex found wrong, in words for the player. index: why
    // the index as a whole could not be read (no archive, it cannot be opened, a negative
    // count, the file ends inside the index, no room); entry: the first entry refused for
    // data outside the file. Both "" when the index was sound.
    struct IndexFaults {
        std::string index;
        std::string entry;
    };

    // Loads the index of folders::archivePath(). A missing, short or corrupt archive logs one
    // line naming the archive and the fault and keeps the entries read before it; no
    // exception of class java_lang_Exception stays pending.
    static void loadIndex();

    // Reads an index from in, whose whole content is fileSize bytes, into the statics;
    // archiveName names it in the log lines. Entries whose data would lie outside fileSize
    // bytes are refused (logged, left without a name).
    static void readIndex(java_io_InputStream* in, std::int64_t fileSize, const char* archiveName);

    static const IndexFaults& faults();

    // The first named entry equal to name with one leading '/' dropped, ASCII letters
    // compared without case; -1 when none is (or name is null).
    static std::int32_t find(const String* name);

    // A new stream over the entry that find(name) gives, the index loaded first if it is not
    // yet; null when there is no such entry or the archive cannot be opened again.
    static javax_microedition_io_ResourceInputStream* open(String* name);
};
