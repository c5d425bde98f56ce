// Feeds arbitrary bytes as the index of "data.bar" to ResourceArchive::readIndex, then looks up
// a few names. The first byte picks the stress switches (bit 0 moves every buffer, bit 1
// collects at every allocation); the rest is the archive. Nothing may crash or hang, no
// exception may stay pending, every entry that keeps a name must lie inside the bytes, no
// more entries may be made room for than the bytes can hold, and both heaps must stay sound.

#include "FuzzRuntime.h"

#include "device/io/ResourceArchive.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each entry's record takes at least 10 bytes after the 2-byte count.
constexpr std::int64_t kSmallestEntryBytes = 10;

void checkIndex(std::int64_t archiveSize)
{
    StaticFields& fields = statics();
    const ObjectArray* names = fields.javax_microedition_io_ResourceInputStream_s_entryNames;
    if (names == nullptr) return;
    const IntArray* offsets = fields.javax_microedition_io_ResourceInputStream_s_entryOffsets;
    const IntArray* sizes = fields.javax_microedition_io_ResourceInputStream_s_entrySizes;
    check(offsets != nullptr && sizes != nullptr, "three arrays");
    check(offsets->m_length == names->m_length && sizes->m_length == names->m_length,
          "arrays of one length");
    check(names->m_length <= (archiveSize - 2) / kSmallestEntryBytes, "index bounded by the data");
    for (std::int32_t i = 0; i < names->m_length; ++i) {
        if (names->data()[i] == nullptr) continue;
        check(names->data()[i]->m_classIndex == index(ClassId::String), "name is a String");
        const std::int64_t offset = offsets->data()[i];
        const std::int64_t size = sizes->data()[i];
        check(offset >= 0 && size >= 0 && offset + size <= archiveSize, "entry inside the data");
    }
}

// A found entry has a name; the first entry is found by its own name.
void checkLookups()
{
    const ObjectArray* names = statics().javax_microedition_io_ResourceInputStream_s_entryNames;
    for (const char* name : {"/constants.bin", "app.jad", "/APP.JAD", "", "/"}) {
        const std::int32_t found = ResourceArchive::find(newStringFromAscii(name));
        check(found == -1 ||
                  (names != nullptr && names->inBounds(found) && names->data()[found] != nullptr),
              "a found entry is named");
    }
    if (names == nullptr || names->m_length == 0 || names->data()[0] == nullptr) return;
    // A query's leading '/' is dropped, so a name that starts with one is found only with two.
    auto* first = static_cast<String*>(names->data()[0]);
    if (first->length() > 0 && first->chars()[0] == u'/') return;
    check(ResourceArchive::find(first) == 0, "the first entry is found by its own name");
}

void forgetIndex()
{
    StaticFields& fields = statics();
    fields.javax_microedition_io_ResourceInputStream_s_entryNames = nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entryOffsets = nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entrySizes = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0x10000) return 0;
    applyStress(data, size);
    ByteArray* bytes = byteArrayOf(data + 1, size - 1);
    const auto archiveSize = static_cast<std::int64_t>(size - 1);
    ResourceArchive::readIndex(newObject<java_io_ByteArrayInputStream>(bytes), archiveSize,
                               "fuzz data.bar");
    check(getPendingException() == nullptr, "no exception pending");
    checkIndex(archiveSize);
    checkLookups();
    check(getPendingException() == nullptr, "no exception pending after the lookups");
    forgetIndex();
    finishInput();
    return 0;
}
