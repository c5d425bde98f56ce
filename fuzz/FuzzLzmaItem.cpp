// Drives LzmaItem::unpackLzma with arbitrary item contents, and the pure decoder with
// arbitrary streams. Input layout: byte 0 picks the stress switches (bit 0 moves every
// buffer, bit 1 collects at every allocation), the rest is the item's content: the 13-byte
// header and the LZMA stream. Nothing may crash; a refused item leaves exactly a
// java_io_IOException pending, an unpacked one has the size its header names, and the
// probability model is dropped either way.

#include "FuzzEngine.h"

#include "engine/LzmaDecoder.h"
#include "engine/LzmaItem.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 13;
// Larger outputs are left out: each run stays short, and the size check is the same.
constexpr std::uint64_t kMaxFuzzedSize = 1 << 20;
constexpr std::size_t kPureOutputSize = 4096;

std::uint64_t unpackedSizeOf(const std::uint8_t* header)
{
    std::uint64_t size = 0;
    for (int i = 7; i >= 0; --i) size = (size << 8) | header[5 + i];
    return size;
}

void unpackItem(const std::uint8_t* content, std::size_t size)
{
    ByteArray* bytes = byteArrayOf(content, size);
    auto* stream = newObject<java_io_ByteArrayInputStream>(bytes);
    const ByteArray* unpacked = LzmaItem::unpackLzma(stream, static_cast<std::int32_t>(size));
    const java_lang_Throwable* exception = clearPendingException();
    if (unpacked == nullptr) {
        check(exception != nullptr, "a refused item raises");
        check(exception->m_classIndex == index(ClassId::java_io_IOException), "an IOException");
    } else {
        check(exception == nullptr, "an unpacked item raises nothing");
        const std::uint64_t expected = unpackedSizeOf(content);
        check(static_cast<std::uint64_t>(unpacked->m_length) == expected, "the header's size");
    }
    check(statics().cGame_s_lzmaProbabilities == nullptr, "the model is dropped");
    statics().cGame_s_unpackedItem = nullptr;
}

// The stream straight into a fixed output, with the properties byte of the content.
void decodePure(const std::uint8_t* content, std::size_t size)
{
    lzma::Properties properties;
    if (!lzma::decodeProperties(content[0], properties)) return;
    static std::vector<std::uint16_t> model;
    model.resize(lzma::probabilityCount(properties));
    static std::vector<std::uint8_t> output(kPureOutputSize);
    const std::span<const std::uint8_t> stream(content + kHeaderSize, size - kHeaderSize);
    const std::size_t outputSize = content[1] % 2 == 0 ? kPureOutputSize : content[2];
    (void)lzma::decode(properties, stream, std::span(output).first(outputSize), model);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The engine's configuration, which unpackLzma reads, and the exceptions' default message.
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x10000) return 0;
    const std::uint8_t* content = data + 1;
    const std::size_t contentSize = size - 1;
    if (contentSize >= kHeaderSize) {
        if (unpackedSizeOf(content) > kMaxFuzzedSize) return 0;
        decodePure(content, contentSize);
    }
    applyStress(data, size);
    unpackItem(content, contentSize);
    finishInput();
    return 0;
}
