#pragma once

#include <cstdint>

class java_io_InputStream;

// The little-endian readers of the pack formats, over any input stream. Every byte read
// counts in cGame_s_typedArrayBytes. cGame's methods; cGame takes them by inheritance.
struct LittleEndian {
    // The unsigned value of the next bytes bytes (1 to 4). False at the end of the stream or
    // when read() raises; the exception is left pending.
    static bool read(java_io_InputStream* in, std::int32_t bytes, std::uint32_t& value);

    // The next byte (0..255), or -1 at the end.
    static std::int32_t readUnsignedByte(java_io_InputStream* in);
    // The next two bytes as an unsigned 16-bit value.
    static std::int32_t readUnsignedShortLE(java_io_InputStream* in);
    // The next four bytes as a signed 32-bit value.
    static std::int32_t readIntLE(java_io_InputStream* in);
    // The last three give 0 when read() raises (the exception left pending), and take a byte
    // past the end as 0xFF, as a stream's -1 masked to eight bits: callers that must tell a
    // cut value from a real one use read.
};
