// Reads a typed array from arbitrary bytes. Input layout: byte 0 picks the stress switches
// (bit 0 moves every buffer, bit 1 collects at every allocation), the rest is the array.
// Nothing may crash or stay pending, and the reader may not take more bytes than it was given.

#include "FuzzEngine.h"

#include "engine/TypedArray.h"
#include "runtime/Exceptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x10000) return 0;
    applyStress(data, size);
    statics().cGame_s_typedArrayBytes = 0;
    auto* in = newObject<java_io_ByteArrayInputStream>(byteArrayOf(data + 1, size - 1));
    TypedArray::readTypedArray(in);
    check(getPendingException() == nullptr, "nothing pending");
    check(in->available() >= 0, "the stream stays inside its bytes");
    finishInput();
    return 0;
}
