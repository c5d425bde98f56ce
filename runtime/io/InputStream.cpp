/*
 * Supplies the default behaviour of a byte source on top of a single method, read(), which derived
 * classes provide. The array reads and skip loop over it until the request is met, the end comes
 * or an exception is pending.
 */
#include "runtime/io/InputStream.h"

#include "runtime/Exceptions.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

std::int32_t java_io_InputStream::read(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len)) return 0;
    std::int32_t n = 0;
    while (n < len) {
        const std::int32_t value = read();
        RAISED(0) return 0;
        // The end after some bytes gives the short count; -1 is kept for an end before the first
        // byte.
        if (value < 0) return n == 0 ? -1 : n;
        // read() may have allocated and moved b's elements: index through b each time.
        b->data()[off + n] = static_cast<std::int8_t>(value);
        ++n;
    }
    return n;
}

std::int32_t java_io_InputStream::read(ByteArray* b)
{
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return 0;
    }
    return read(b, 0, b->m_length);
}

std::int64_t java_io_InputStream::skip(std::int64_t n)
{
    std::int64_t skipped = 0;
    // A zero or negative n reads nothing and gives 0.
    while (skipped < n) {
        const std::int32_t value = read();
        // The result is 0 here even if bytes were already dropped.
        RAISED(0) return 0;
        if (value < 0) break;
        ++skipped;
    }
    return skipped;
}

std::int32_t java_io_InputStream::available() { return 0; }

void java_io_InputStream::close() {}

void java_io_InputStream::mark(std::int32_t) {}

void java_io_InputStream::reset() { throwNew(ClassId::java_io_IOException); }

bool java_io_InputStream::markSupported() { return false; }
