// Reads a text pack's content from arbitrary bytes and asks for its texts, decoded on each
// call and from the cache. Input layout: byte 0 picks the stress switches (bit 0 moves every
// buffer, bit 1 collects at every allocation), the rest is the content. Nothing may crash or
// stay pending, and every text asked for is a String.

#include "FuzzEngine.h"

#include "engine/TextPack.h"
#include "runtime/Exceptions.h"

namespace {

void askForTexts()
{
    const std::int32_t count = statics().cGame_s_textCount;
    for (std::int32_t i = -1; i <= count && i < 300; ++i) {
        check(TextPack::getString(i) != nullptr, "a text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x10000) return 0;
    applyStress(data, size);
    TextPack::readTextPack(
        newObject<java_io_ByteArrayInputStream>(byteArrayOf(data + 1, size - 1)));
    askForTexts();
    TextPack::cacheAllStrings();
    askForTexts();
    check(getPendingException() == nullptr, "nothing pending");
    finishInput();
    return 0;
}
