// Reads a pack of up to three files (a base file and two sub-packs) with arbitrary bytes.
// Input layout: byte 0 picks the stress switches (bit 0 moves every buffer, bit 1 collects at
// every allocation); byte 1 the lengths' split: the base file takes the first (byte 1 * 4)
// bytes of the rest, sub-pack 1 the next (byte 1 % 8 * 16), sub-pack 2 what is left. Every
// item is read forwards, backwards, as a typed array and as a text pack: nothing may crash,
// no exception may be left pending, and no item may be larger than its file.

#include "FuzzEngine.h"

#include "engine/ResourcePack.h"
#include "engine/TextPack.h"
#include "runtime/Exceptions.h"

#include <algorithm>

namespace {

constexpr std::int32_t kItemsTried = 24;

void serveFiles(const std::uint8_t* data, std::size_t size, std::uint8_t split)
{
    const std::size_t base = std::min<std::size_t>(split * 4u, size);
    const std::size_t first = std::min<std::size_t>((split % 8u) * 16u, size - base);
    fuzzResources()["p"].assign(data, data + base);
    fuzzResources()["p_1"].assign(data + base, data + base + first);
    fuzzResources()["p_2"].assign(data + base + first, data + size);
}

void readItem(std::int32_t item, std::size_t largestFile)
{
    ByteArray* content = ResourcePack::readPackItem(item);
    check(getPendingException() == nullptr, "nothing pending after readPackItem");
    check(content == nullptr || static_cast<std::size_t>(content->m_length) < largestFile,
          "an item lies inside its file");
    ResourcePack::readPackArray(item);
    check(getPendingException() == nullptr, "nothing pending after readPackArray");
}

void readEverything(std::size_t largestFile)
{
    String* name = newStringFromAscii("p");
    ResourcePack::openPack(name);
    for (std::int32_t item = 0; item < kItemsTried; ++item) readItem(item, largestFile);
    for (std::int32_t item = kItemsTried; item >= 0; item -= 3) readItem(item, largestFile);
    ResourcePack::closePack();
    TextPack::loadTextPack(name, 0);
    for (std::int32_t i = -1; i < 8; ++i) check(TextPack::getString(i) != nullptr, "a text");
    check(getPendingException() == nullptr, "nothing pending after the texts");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 0x10000) return 0;
    serveFiles(data + 2, size - 2, data[1]);
    applyStress(data, size);
    readEverything(size);
    statics().cGame_s_packName = nullptr;
    finishInput();
    return 0;
}
