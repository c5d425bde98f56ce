// Feeds arbitrary bytes as "/constants.bin" to loadStringConstants. The first byte picks the
// stress switches (bit 0 moves every buffer, bit 1 collects at every allocation); the rest is
// the table. Nothing may crash, no exception may stay pending, the array may hold no more
// entries than the bytes could back, and both heaps must stay sound.

#include "FuzzRuntime.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The loader's first array holds 64 entries; it grows only as strings of 2 or more bytes
// arrive.
constexpr std::int64_t kFirstCapacity = 64;

void checkConstants(std::size_t size)
{
    ObjectArray* constants = Application::getStaticClass()->m_constants;
    if (constants == nullptr) return;
    check(constants->m_length <= kFirstCapacity + static_cast<std::int64_t>(size),
          "constants array bounded by the data");
    for (Object* element : constants->elements()) {
        if (element == nullptr) continue;
        check(element->m_classIndex == index(ClassId::String), "constant is a String");
        check(element->m_collectable == 0, "constant is uncollectable");
    }
}

// Gives the constants back to the collector, so the input's end frees everything it made.
void forgetConstants()
{
    StaticClass* statics = Application::getStaticClass();
    if (ObjectArray* constants = statics->m_constants) {
        for (Object* element : constants->elements()) {
            if (element != nullptr) element->m_collectable = 1;
        }
    }
    statics->m_constants = nullptr;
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
    loadStringConstants(newObject<java_io_ByteArrayInputStream>(bytes));
    check(getPendingException() == nullptr, "no exception pending");
    checkConstants(size);
    forgetConstants();
    finishInput();
    return 0;
}
