/*
 * Tries out the resources needed at start and turns the first failure into one sentence.
 * bootArchiveFault looks for the archive, then for a fault recorded while its index was read, and
 * tries the entries only when there is none. These are opened and read through the ordinary
 * resource calls, and any exception raised on the way is cleared.
 */
#include "device/io/BootArchive.h"

#include "device/io/ReadAllBytes.h"
#include "device/io/ResourceArchive.h"
#include "device/platform/Folders.h"
#include "device/platform/MessageBox.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <filesystem>

namespace bootarchive {

namespace {

std::string utf8Of(const String* text)
{
    return messagebox::toUtf8(std::u16string_view(text->chars(), text->length()));
}

// The whole resource can be read; any exception a read raised is taken out of the way.
bool readsWhole(java_io_InputStream* in)
{
    const ByteArray* bytes = readAllBytes(in);
    const bool whole = bytes != nullptr && getPendingException() == nullptr;
    // Cleared before close, which then runs with nothing pending, and again after it in case close
    // raises its own.
    clearPendingException();
    in->close();
    clearPendingException();
    return whole;
}

// "" when the resource opens and reads to its end; else the fault.
std::string entryFault(String* name)
{
    // Null when newStringFromAscii could not make the name.
    if (name == nullptr) return "there is no room to read its entries";
    const std::string quoted = "the entry \"" + utf8Of(name) + "\"";
    java_io_InputStream* in = Class::getResourceAsStream(name);
    clearPendingException();
    if (in == nullptr) {
        // A refused entry has no name in the index, so it looks missing here; the recorded
        // refusal, that of the first such entry, is given instead.
        const std::string& refused = ResourceArchive::faults().entry;
        return refused.empty() ? quoted + " is missing" : refused;
    }
    return readsWhole(in) ? "" : quoted + " cannot be read";
}

// The text pack's name from the loaded string constants; null when they do not hold it.
String* textPackName()
{
    const ObjectArray* constants = Application::getStaticClass()->m_constants;
    // Index 90 needs at least 91 constants.
    if (constants == nullptr || !constants->inBounds(kTextPackName)) return nullptr;
    return static_cast<String*>(constants->data()[kTextPackName]);
}

std::string entriesFault()
{
    if (std::string fault = entryFault(newStringFromAscii("/constants.bin")); !fault.empty()) {
        return fault;
    }
    String* texts = textPackName();
    if (texts == nullptr) {
        return "\"/constants.bin\" holds no constant " + std::to_string(kTextPackName) +
               ", the text pack's name";
    }
    if (std::string fault = entryFault(texts); !fault.empty()) return fault;
    return entryFault(newStringFromAscii("/app.jad"));
}

}  // namespace

std::string bootArchiveFault()
{
    const std::string path = folders::archivePath();
    // This sentence stands alone, without the file and folder put before the other faults.
    if (path.empty()) return folders::missingArchiveSentence();
    const std::string& indexFault = ResourceArchive::faults().index;
    std::string fault = indexFault.empty() ? entriesFault() : indexFault;
    if (fault.empty()) return fault;
    return "data.bar in " + std::filesystem::path(path).parent_path().string() + ": " + fault;
}

}  // namespace bootarchive
