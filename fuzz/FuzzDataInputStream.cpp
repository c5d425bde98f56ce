// Drives a DataInputStream over a ByteArrayInputStream with arbitrary bytes. Input layout:
// byte 0 picks the stress switches (bit 0 moves every buffer, bit 1 collects at every
// allocation), byte 1 is the length n of the program, bytes 2..n+1 the program (one step a
// byte: the low nibble picks the read, the high nibble is its argument), the rest the stream's
// data. Nothing may crash; each read may leave only the exceptions its contract names, and
// no read may give more than the data holds.

#include "FuzzRuntime.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::int32_t kEof = index(ClassId::java_io_EOFException);
constexpr std::int32_t kUtf = index(ClassId::java_io_UTFDataFormatException);
constexpr std::int32_t kRange = index(ClassId::java_lang_IndexOutOfBoundsException);

// Takes the pending exception out; it must be one of the two classes given (-1: none).
void expectOnly(std::int32_t allowed, std::int32_t alsoAllowed, const char* step)
{
    const java_lang_Throwable* exception = clearPendingException();
    if (exception == nullptr) return;
    const std::int32_t classIndex = exception->m_classIndex;
    check(classIndex == allowed || classIndex == alsoAllowed, step);
}

// A range for b of length 8 from the argument nibble: some inside, some outside.
void rangeOf(std::int32_t argument, std::int32_t& off, std::int32_t& len)
{
    off = (argument & 3) * 3 - 1;
    len = (argument >> 2) * 3 - 1;
}

void readRange(java_io_DataInputStream* in, std::int32_t argument, bool fully)
{
    std::int32_t off = 0;
    std::int32_t len = 0;
    rangeOf(argument, off, len);
    ByteArray* b = newByteArray(8);
    const std::int32_t before = in->available();
    if (fully) {
        in->readFully(b, off, len);
        expectOnly(kEof, kRange, "readFully");
        return;
    }
    const std::int32_t count = in->read(b, off, len);
    expectOnly(kRange, -1, "read(b, off, len)");
    check(count >= -1 && count <= before && count <= 8, "read(b, off, len) count");
}

void readUtf(java_io_DataInputStream* in)
{
    const std::int32_t before = in->available();
    const String* text = in->readUTF();
    expectOnly(kEof, kUtf, "readUTF");
    if (text != nullptr) check(text->length() <= before - 2, "readUTF length");
}

// A value read by one of the fixed-size reads: inside its type's range, at most EOF pending.
void readValue(std::int64_t value, std::int64_t low, std::int64_t high, const char* what)
{
    check(value >= low && value <= high, what);
    expectOnly(kEof, -1, what);
}

void skip(java_io_DataInputStream* in, std::int32_t argument)
{
    const std::int32_t before = in->available();
    const std::int64_t skipped = in->skip(argument - 4);
    expectOnly(-1, -1, "skip");
    check(skipped >= 0 && skipped <= before, "skip count");
}

void step(java_io_DataInputStream* in, std::uint8_t code)
{
    const std::int32_t argument = code >> 4;
    switch (code & 0x0F) {
    case 0: readValue(in->readByte(), -0x80, 0x7F, "readByte"); break;
    case 1: readValue(in->readUnsignedShort(), 0, 0xFFFF, "readUnsignedShort"); break;
    case 2: readValue(in->readShort(), -0x8000, 0x7FFF, "readShort"); break;
    case 3: readValue(in->readInt(), INT32_MIN, INT32_MAX, "readInt"); break;
    case 4: readUtf(in); break;
    case 5: readRange(in, argument, true); break;
    case 6: readRange(in, argument, false); break;
    case 7: skip(in, argument); break;
    case 8: in->mark(0); break;
    case 9:
        in->reset();
        expectOnly(-1, -1, "reset");
        break;
    default: readValue(in->read(), -1, 0xFF, "read"); break;
    }
    check(in->available() >= 0, "available never negative");
}

void run(const std::uint8_t* program, std::size_t steps, const std::uint8_t* data, std::size_t size)
{
    ByteArray* bytes = byteArrayOf(data, size);
    auto* in = newObject<java_io_DataInputStream>(newObject<java_io_ByteArrayInputStream>(bytes));
    for (std::size_t i = 0; i < steps; ++i) {
        step(in, program[i]);
        check(in->available() <= static_cast<std::int32_t>(size), "available within the data");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Application* application = startRuntime(__builtin_frame_address(0));
    // The exceptions' default message, so that raising one does not log a missing constant.
    ObjectArray* constants = newObjectArray(47);
    String* message = newStringFromAscii("no message");
    message->m_collectable = 0;
    constants->data()[46] = message;
    application->m_staticClass->m_constants = constants;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 0x10000) return 0;
    const std::size_t steps = std::min<std::size_t>(data[1], size - 2);
    applyStress(data, size);
    run(data + 2, steps, data + 2 + steps, size - 2 - steps);
    finishInput();
    return 0;
}
