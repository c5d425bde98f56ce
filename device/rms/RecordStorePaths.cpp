/*
 * Builds the file names of a record store. indexFilePath joins the install folder, optional vendor
 * and suite folders and the store name into one string, and returns with it the length of the
 * install folder. hostPathOf needs that length to split the string again, since only the part
 * behind the folder goes through folders::hostPath; a record's path is the index path with
 * recordFileSuffix added at its end.
 */
#include "device/rms/RecordStorePaths.h"

#include "device/platform/Folders.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <string_view>

namespace {

constexpr std::int32_t kSeparator = 43;
constexpr std::int32_t kPrefix = 44;
constexpr std::int32_t kSuffix = 45;
constexpr std::int32_t kRecordSeparator = 48;
constexpr std::int32_t kInitialCapacity = 16;
// The length is given because the list ends in a NUL, which a view made from the bare literal
// would drop.
constexpr std::string_view kReplaced = std::string_view("/:*?<>|\\\0", 9);

bool onlyDots(const String* text)
{
    for (std::int32_t i = 0; i < text->length(); ++i) {
        // Compares the low byte, as hostPathOf keeps no more: U+012E would become a dot in the
        // path.
        if ((text->chars()[i] & 0xFF) != '.') return false;
    }
    return true;
}

// Appends a caller's name with the characters replaced that would leave the folder or break
// the file name. A null name counts as empty.
void appendName(StringBuffer* buffer, String* name)
{
    if (name == nullptr) return;
    // A name of dots alone, such as "..", could climb out of the folder, so it becomes "__"; "a.b"
    // keeps its dot.
    const bool dots = onlyDots(name);
    for (std::int32_t i = 0; i < name->length(); ++i) {
        const char16_t unit = name->chars()[i];
        const bool replaced =
            dots || kReplaced.find(static_cast<char>(unit & 0xFF)) != kReplaced.npos;
        buffer->append(replaced ? u'_' : unit);
    }
}

void lowerCaseFrom(StringBuffer* buffer, std::int32_t from)
{
    for (std::int32_t i = from; i < buffer->length(); ++i) {
        char16_t& unit = buffer->chars()[i];
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    }
}

// A missing constant reads as "null", as appending it to a StringBuffer does.
std::string lowBytesOf(const String* text)
{
    if (text == nullptr) return "null";
    std::string bytes;
    for (std::int32_t i = 0; i < text->length(); ++i) {
        bytes += static_cast<char>(text->chars()[i] & 0xFF);
    }
    return bytes;
}

bool nonEmpty(const String* text) { return text != nullptr && text->length() > 0; }

void appendFolders(StringBuffer* buffer, String* vendor, String* suite)
{
    // Both names or neither: when one is null or empty, the path gets no folder for the other.
    if (!nonEmpty(vendor) || !nonEmpty(suite)) return;
    buffer->append(getStringConstant(kSeparator));
    appendName(buffer, vendor);
    buffer->append(getStringConstant(kSeparator));
    appendName(buffer, suite);
}

}  // namespace

StorePath indexFilePath(String* name, String* vendor, String* suite)
{
    StringBuffer* buffer = newStringBuffer(kInitialCapacity);
    if (buffer == nullptr) return {};
    buffer->append(folders::installFolder().c_str());
    const std::int32_t folderLength = buffer->length();
    appendFolders(buffer, vendor, suite);
    buffer->append(getStringConstant(kSeparator));
    buffer->append(getStringConstant(kPrefix));
    appendName(buffer, name);
    buffer->append(getStringConstant(kSuffix));
    // Starts behind the install folder, whose letter case matters on a case-sensitive file system.
    lowerCaseFrom(buffer, folderLength);
    return {buffer->toString(), folderLength};
}

std::string recordFileSuffix(std::int32_t id)
{
    std::string suffix = lowBytesOf(getStringConstant(kRecordSeparator));
    suffix += std::to_string(id);
    suffix += lowBytesOf(getStringConstant(kSuffix));
    // Lower case here matches what indexFilePath does to the rest of the name.
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return suffix;
}

std::string hostPathOf(const String* path, std::int32_t folderLength, const std::string& suffix)
{
    std::string folder;
    std::string namePart;
    for (std::int32_t i = 0; i < path->length(); ++i) {
        const char byte = static_cast<char>(path->chars()[i] & 0xFF);
        (i < folderLength ? folder : namePart) += byte;
    }
    return folder + folders::hostPath(namePart + suffix);
}
