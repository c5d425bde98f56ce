/*
 * Assembles little-endian integers from stream bytes, all fetched through nextByte, which keeps
 * the shared byte count. The paths part at the end of the stream: read fails there, while the
 * short and int readers go through readMasked and carry on.
 */
#include "engine/LittleEndian.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/io/InputStream.h"

namespace {

// The next byte as read() gives it; counted when one was read.
std::int32_t nextByte(java_io_InputStream* in)
{
    const std::int32_t byte = in->read();
    if (getPendingException() == nullptr && byte >= 0) {
        statics().cGame_s_typedArrayBytes = jmath::add(statics().cGame_s_typedArrayBytes, 1);
    }
    return byte;
}

// bytes bytes, each masked to eight bits; 0 when read() raises.
std::uint32_t readMasked(java_io_InputStream* in, std::int32_t bytes)
{
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < bytes; ++i) {
        const std::int32_t byte = nextByte(in);
        if (getPendingException() != nullptr) return 0;
        // With only 0x12 left in the stream, a short reads as 0x12 | 0xFF00 = 0xFF12.
        value |= static_cast<std::uint32_t>(byte & 0xFF) << (8 * i);
    }
    return value;
}

}  // namespace

bool LittleEndian::read(java_io_InputStream* in, std::int32_t bytes, std::uint32_t& value)
{
    value = 0;
    for (std::int32_t i = 0; i < bytes; ++i) {
        const std::int32_t byte = nextByte(in);
        // The sign test must precede the cast, which would turn -1 into 0xFFFFFFFF. On failure
        // value keeps the bytes gathered so far.
        if (getPendingException() != nullptr || byte < 0) return false;
        value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return true;
}

std::int32_t LittleEndian::readUnsignedByte(java_io_InputStream* in)
{
    const std::int32_t byte = nextByte(in);
    return getPendingException() != nullptr ? 0 : byte;
}

std::int32_t LittleEndian::readUnsignedShortLE(java_io_InputStream* in)
{
    return static_cast<std::int32_t>(readMasked(in, 2));
}

std::int32_t LittleEndian::readIntLE(java_io_InputStream* in)
{
    return static_cast<std::int32_t>(readMasked(in, 4));
}
