/*
 * Turns a handset file name into a host path and opens, measures, probes or creates the file
 * there. The constructor lower-cases the file-name part once; the natives rebuild the path from
 * m_name at each call and, apart from the streams they return, leave no handle open. Reading, size
 * and exists go through openRegularFile, while openWrite and create call fopen directly and empty
 * an existing file.
 */
#include "device/io/File.h"

#include "device/io/FileInputStream.h"
#include "device/io/FileOutputStream.h"
#include "device/platform/Folders.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/String.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

bool isSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

char16_t lowerAscii(char16_t unit)
{
    // 'A' is 65 and becomes 97, 'a'; letters outside ASCII stay as they are.
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

// A copy of name whose characters after the last separator are lower-cased.
String* lowerFileNamePart(String* name)
{
    if (name == nullptr) return nullptr;
    const std::int32_t length = name->length();
    String* lowered = newString(length);
    // A string of another length is refused too, since the loop below writes exactly length
    // characters.
    if (lowered == nullptr || lowered->length() != length) return nullptr;
    // Both taken after the allocation, which may have moved name's characters.
    const char16_t* in = name->chars();
    char16_t* out = lowered->chars();
    // Walks back to just after the last separator: "/Save/Game.DAT" gives start 6 and the result
    // "/Save/game.dat". Without a separator start reaches 0 and the whole name is lower-cased.
    std::int32_t start = length;
    while (start > 0 && !isSeparator(in[start - 1])) --start;
    for (std::int32_t i = 0; i < length; ++i) out[i] = i < start ? in[i] : lowerAscii(in[i]);
    return lowered;
}

// Opens path and keeps the handle only for a regular file (a folder opens too on this host).
std::FILE* openRegularFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    struct stat info {};
    // Asked of the open handle rather than the path, so the answer is about the very file that
    // will be read.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

javax_microedition_io_File::javax_microedition_io_File(String* name)
    : Object(ClassId::javax_microedition_io_File)
{
    StaticClass::setReferenceOffsets(this, {&m_name});
    // Stays null for a null name or when there is no room; cPathOf then gives no path and the
    // natives act as for a file that cannot be opened.
    m_name = lowerFileNamePart(name);
}

std::optional<std::string> cPathOf(const String* name)
{
    if (name == nullptr) return std::nullopt;
    std::string path;
    for (std::int32_t i = 0; i < name->length(); ++i) {
        // U+0141 becomes 0x41, 'A', so different handset names can share one host path.
        const auto byte = static_cast<char>(name->chars()[i] & 0xFF);
        if (byte == '\0') return std::nullopt;
        path += byte;
    }
    return folders::hostPath(path);
}

FileInputStream* javax_microedition_io_File::openRead()
{
    const auto path = cPathOf(m_name);
    std::FILE* file = path ? openRegularFile(*path) : nullptr;
    if (file == nullptr) return nullptr;
    FileInputStream* stream = newObject<FileInputStream>(file);
    // No stream took over the handle, so it is closed here.
    if (stream == nullptr) std::fclose(file);
    return stream;
}

FileOutputStream* javax_microedition_io_File::openWrite()
{
    const auto path = cPathOf(m_name);
    // The old content is gone as soon as this succeeds, even if the stream object cannot be made
    // afterwards.
    std::FILE* file = path ? std::fopen(path->c_str(), "wb+") : nullptr;
    if (file == nullptr) return nullptr;
    FileOutputStream* stream = newObject<FileOutputStream>(file);
    if (stream == nullptr) std::fclose(file);
    return stream;
}

std::int32_t javax_microedition_io_File::size()
{
    const auto path = cPathOf(m_name);
    std::FILE* file = path ? openRegularFile(*path) : nullptr;
    if (file == nullptr) return 0;
    // A failed ftello gives -1, which the clamp turns into 0; a file of 3221225472 bytes is
    // reported as 2147483647.
    const std::int64_t length = std::fseek(file, 0, SEEK_END) == 0 ? ftello(file) : 0;
    std::fclose(file);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(length, 0, std::numeric_limits<std::int32_t>::max()));
}

bool javax_microedition_io_File::exists()
{
    const auto path = cPathOf(m_name);
    std::FILE* file = path ? openRegularFile(*path) : nullptr;
    const bool opened = file != nullptr;
    if (opened) std::fclose(file);
    return opened;
}

bool javax_microedition_io_File::create()
{
    const auto path = cPathOf(m_name);
    std::FILE* file = path ? std::fopen(path->c_str(), "w") : nullptr;
    const bool opened = file != nullptr;
    if (opened) std::fclose(file);
    return opened;
}

std::int32_t javax_microedition_io_File::availableSpace()
{
    return std::numeric_limits<std::int32_t>::max();
}
