/*
 * Turns a resource name into a stream. The name is first reduced to lower-case bytes, and only if
 * these end in ".bar" and form a plain file name are the pack folders tried, in order. Whatever
 * does not open that way goes to the archive, which receives the name as passed and not the
 * reduced form.
 */
#include "device/io/ResourceOpener.h"

#include "device/io/File.h"
#include "device/io/FileInputStream.h"
#include "device/io/ResourceArchive.h"
#include "device/io/ResourceInputStream.h"
#include "device/platform/Folders.h"
#include "runtime/HostSeams.h"
#include "runtime/Log.h"
#include "runtime/lang/String.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Works on ASCII letters alone: 'B' (66) becomes 'b' (98), and other bytes stay as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The lower-cased bytes of name without one leading '/', as the host path would take them;
// none when name has a character whose low byte is 0.
std::optional<std::string> packFileName(const String* name)
{
    std::string bytes;
    for (std::int32_t i = 0; i < name->length(); ++i) {
        // Only the low byte survives, so U+0141 turns into 'A' and is then lowered to 'a'.
        const char byte = static_cast<char>(name->chars()[i] & 0xFF);
        // openPackFile hands the path on as a C string, which a zero byte would cut short.
        if (byte == '\0') return std::nullopt;
        bytes += lowerAscii(byte);
    }
    // Only one slash goes: "//a.bar" keeps its second and then fails isPlainFileName.
    if (bytes.starts_with('/')) bytes.erase(0, 1);
    return bytes;
}

// Must be given the reduced bytes, because a character such as U+012F only becomes '/' there.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The folders a pack file may come from: the installation folder, then the default archive's.
std::vector<std::string> packFolders()
{
    std::vector<std::string> result{folders::installFolder()};
    const std::string archive = folders::archivePath();
    if (archive.empty()) return result;
    const std::string beside = std::filesystem::path(archive).parent_path().string();
    // The folders are compared as text; an equal one is left out so that it is not tried twice.
    if (beside != result.front()) result.push_back(beside);
    return result;
}

FileInputStream* openPackFile(const std::string& fileName)
{
    for (const std::string& folder : packFolders()) {
        const std::string path = folder + "/" + fileName;
        auto* file = newObject<javax_microedition_io_File>(newStringFromAscii(path.c_str()));
        if (file == nullptr) return nullptr;
        // The first folder that has the file wins, so the installation folder hides a file of the
        // same name beside the archive.
        if (FileInputStream* stream = file->openRead()) return stream;
    }
    return nullptr;
}

}  // namespace

java_io_InputStream* openResource(String* name)
{
    if (name == nullptr) return nullptr;
    const std::optional<std::string> fileName = packFileName(name);
    if (fileName && fileName->ends_with(".bar")) {
        if (isPlainFileName(*fileName)) {
            if (FileInputStream* stream = openPackFile(*fileName)) return stream;
        } else {
            logLine("%s: a pack name with a folder part is never opened as a file",
                    fileName->c_str());
        }
    }
    return ResourceArchive::open(name);
}

void installResourceArchive() { setResourceOpener(openResource); }
