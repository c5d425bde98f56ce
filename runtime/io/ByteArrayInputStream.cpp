/*
 * Serves reads from a window of a byte array fixed at construction. The constructor clamps the
 * window to the array, and later calls only move m_pos between its start and m_count, so the reads
 * need no further check on the source side.
 */
#include "runtime/io/ByteArrayInputStream.h"

#include "runtime/StaticClass.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

#include <algorithm>

java_io_ByteArrayInputStream::java_io_ByteArrayInputStream(ByteArray* buf)
    : java_io_ByteArrayInputStream(buf, 0, buf != nullptr ? buf->m_length : 0)
{
}

java_io_ByteArrayInputStream::java_io_ByteArrayInputStream(ByteArray* buf, std::int32_t offset,
                                                           std::int32_t length)
    : java_io_InputStream(ClassId::java_io_ByteArrayInputStream), m_buf(buf)
{
    StaticClass::setReferenceOffsets(this, {&m_buf});
    // Worked out in 64 bits so that offset plus length cannot overflow. For a 10-byte array,
    // offset 8 and length 5 give start 8 and end min(13, 10) = 10.
    const std::int64_t end = buf != nullptr ? buf->m_length : 0;
    const std::int64_t start = std::clamp<std::int64_t>(offset, 0, end);
    m_pos = static_cast<std::int32_t>(start);
    m_mark = m_pos;
    m_count = static_cast<std::int32_t>(std::min(start + std::max(length, 0), end));
}

std::int32_t java_io_ByteArrayInputStream::read(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len)) return 0;
    // Tested before the length, so a zero-length read at the end gives -1, not 0.
    if (m_pos >= m_count) return -1;
    const std::int32_t n = std::min(len, m_count - m_pos);
    if (n <= 0) return 0;
    arraycopy(m_buf, m_pos, b, off, n);
    m_pos += n;
    return n;
}

std::int32_t java_io_ByteArrayInputStream::read()
{
    if (m_pos >= m_count) return -1;
    // Unsigned, so a stored 0xFF reads as 255 and not as the end marker -1.
    return static_cast<std::uint8_t>(m_buf->data()[m_pos++]);
}

std::int64_t java_io_ByteArrayInputStream::skip(std::int64_t n)
{
    const std::int64_t skipped = std::clamp<std::int64_t>(n, 0, m_count - m_pos);
    m_pos += static_cast<std::int32_t>(skipped);
    return skipped;
}

std::int32_t java_io_ByteArrayInputStream::available() { return m_count - m_pos; }

void java_io_ByteArrayInputStream::close() {}

void java_io_ByteArrayInputStream::mark(std::int32_t) { m_mark = m_pos; }

void java_io_ByteArrayInputStream::reset() { m_pos = m_mark; }

bool java_io_ByteArrayInputStream::markSupported() { return true; }
