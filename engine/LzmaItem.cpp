#include "engine/LzmaItem.h"

#include "engine/LzmaDecoder.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/System.h"

#include <span>
#include <string>

namespace {

constexpr std::int32_t kHeaderSize = 13;
constexpr std::int32_t kSizeField = 5;  // offset of the u64 unpacked size in the header

// Logs the fault and, unless the stream already raised one, makes a java_io_IOException
// naming it pending. Null, for the caller to return.
ByteArray* refuse(const std::string& fault)
{
    logLine("LZMA item: %s", fault.c_str());
    if (getPendingException() == nullptr) {
        throwNew(ClassId::java_io_IOException, newStringFromAscii(fault.c_str()));
    }
    return nullptr;
}

// Fills all of bytes from stream; false when the stream ends first or raises (its exception
// stays pending).
bool readFully(java_io_InputStream* stream, ByteArray* bytes)
{
    std::int32_t done = 0;
    while (done < bytes->m_length) {
        const std::int32_t count = stream->read(bytes, done, bytes->m_length - done);
        RAISED(0) return false;
        if (count <= 0) return false;
        done += count;
    }
    return true;
}

ByteArray* newByteArrayOrNull(std::int32_t length)
{
    ByteArray* array = newByteArray(length);
    return hasLength(array, length) ? array : nullptr;
}

std::uint64_t unpackedSizeOf(const ByteArray* header)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(header->data());
    std::uint64_t size = 0;
    for (std::int32_t i = 7; i >= 0; --i) size = (size << 8) | bytes[kSizeField + i];
    return size;
}

// The bytes of array from start on; the array must hold start bytes.
std::span<std::uint8_t> bytesFrom(ByteArray* array, std::int32_t start)
{
    if (array == nullptr || array->m_length == start) return {};
    auto* bytes = reinterpret_cast<std::uint8_t*>(array->data());
    return {bytes + start, static_cast<std::size_t>(array->m_length - start)};
}

// decodeLzma's work: the fault, or "" when output holds the unpacked bytes.
std::string decodeInto(std::int32_t properties, ByteArray* input, std::int32_t start,
                       ByteArray* output)
{
    lzma::Properties parsed;
    if (properties < 0 || properties > 0xFF ||
        !lzma::decodeProperties(static_cast<std::uint8_t>(properties), parsed)) {
        return "properties byte " + std::to_string(properties) + " names no properties";
    }
    const std::int32_t inputLength = input != nullptr ? input->m_length : 0;
    if (start < 0 || start > inputLength) {
        return "stream start " + std::to_string(start) + " outside the item";
    }
    const auto count = static_cast<std::int32_t>(lzma::probabilityCount(parsed));
    ShortArray* model = newShortArray(count);
    statics().cGame_s_lzmaProbabilities = model;
    if (!hasLength(model, count)) {
        return "no room for a model of " + std::to_string(count) + " probabilities";
    }
    // Taken after the model's allocation, which may have moved both buffers; decoding
    // allocates nothing.
    auto* probabilities = reinterpret_cast<std::uint16_t*>(model->data());
    if (!lzma::decode(parsed, bytesFrom(input, start), bytesFrom(output, 0),
                      {probabilities, static_cast<std::size_t>(count)})) {
        return "corrupt stream";
    }
    return "";
}

// Drops the probability model, with a collection when the configuration asks for one.
void releaseModel()
{
    statics().cGame_s_lzmaProbabilities = nullptr;
    if (statics().TesselConfig_s_gcAfterRelease) java_lang_System::gc();
}

}  // namespace

ByteArray* LzmaItem::unpackLzma(java_io_InputStream* stream, std::int32_t itemSize)
{
    if (itemSize < kHeaderSize || stream == nullptr) {
        return refuse("item of " + std::to_string(itemSize) + " bytes has no header");
    }
    ByteArray* header = newByteArrayOrNull(kHeaderSize);
    if (header == nullptr) return refuse("no room for the header");
    if (!readFully(stream, header)) return refuse("short header");
    const std::int32_t properties = static_cast<std::uint8_t>(header->data()[0]);
    lzma::Properties parsed;
    if (!lzma::decodeProperties(static_cast<std::uint8_t>(properties), parsed)) {
        return refuse("properties byte " + std::to_string(properties) + " names no properties");
    }
    const std::uint64_t size = unpackedSizeOf(header);
    if (size > static_cast<std::uint64_t>(kMaxUnpackedSize)) {
        return refuse("unpacked size " + std::to_string(size) + " refused");
    }
    ByteArray* input = newByteArrayOrNull(itemSize - kHeaderSize);
    if (input == nullptr) return refuse("no room for a stream of " + std::to_string(itemSize));
    if (!readFully(stream, input)) return refuse("short item of " + std::to_string(itemSize));
    ByteArray* output = newByteArrayOrNull(static_cast<std::int32_t>(size));
    if (output == nullptr) return refuse("no room for " + std::to_string(size) + " bytes");
    statics().cGame_s_unpackedItem = output;
    const std::string fault = decodeInto(properties, input, 0, output);
    if (!fault.empty()) statics().cGame_s_unpackedItem = nullptr;
    releaseModel();
    return fault.empty() ? output : refuse(fault);
}

void LzmaItem::decodeLzma(std::int32_t properties, ByteArray* input, std::int32_t start,
                          ByteArray* output)
{
    const std::string fault = decodeInto(properties, input, start, output);
    if (!fault.empty()) throwNew(ClassId::java_io_IOException, newStringFromAscii(fault.c_str()));
}
