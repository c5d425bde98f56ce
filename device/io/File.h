#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <optional>
#include <string>

class FileInputStream;
class FileOutputStream;
class String;

// A file of the host, named as the handset names it. The natives reach it through C stdio at
// cPathOf(m_name).
class javax_microedition_io_File final : public Object {
public:
    // Stores name with the ASCII letters of its file-name part (after the last '/' or '\')
    // lower-cased; the folder path keeps its case, since host folders are case-sensitive.
    explicit javax_microedition_io_File(String* name);

    // A stream over the file (mode "rb"); null when it is missing, no regular file or cannot
    // be opened.
    FileInputStream* openRead();
    // A stream into the file, created or truncated (mode "wb+"); null when it cannot be opened.
    FileOutputStream* openWrite();
    // The length in bytes (at most 2^31 - 1); 0 for a file that cannot be opened.
    std::int32_t size();
    // Whether the file opens for reading.
    bool exists();
    // Whether the file could be created or truncated (mode "w").
    bool create();
    // Always 2^31 - 1: the space is never what stops a write.
    std::int32_t availableSpace();

    String* m_name = nullptr;
};

// The host path of a handset name: the low byte of each character, then folders::hostPath.
// None for a null name or one with a character whose low byte is 0, which would cut the path
// short.
std::optional<std::string> cPathOf(const String* name);
