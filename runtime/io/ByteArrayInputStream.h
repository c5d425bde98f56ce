#pragma once

#include "runtime/io/InputStream.h"

// An input stream over the bytes [m_pos, m_count) of a byte array, which it shares (writes
// to the array show through). Invariant: 0 <= m_mark <= m_count and 0 <= m_pos <= m_count
// <= m_buf's length (m_count 0 over a null array), so no operation leaves the array.
class java_io_ByteArrayInputStream final : public java_io_InputStream {
public:
    // A null buf gives an empty stream.
    explicit java_io_ByteArrayInputStream(ByteArray* buf);
    // The bytes [offset, offset + length) of buf. Unlike an unchecked range, a negative
    // offset or length counts as 0 and a range past the array's end is cut at the end.
    java_io_ByteArrayInputStream(ByteArray* buf, std::int32_t offset, std::int32_t length);

    using java_io_InputStream::read;
    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override;
    std::int32_t read() override;
    // Up to n bytes, none for a negative n; the count skipped.
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    void close() override;
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

    ByteArray* m_buf = nullptr;
    std::int32_t m_pos = 0;
    std::int32_t m_mark = 0;
    std::int32_t m_count = 0;
};
