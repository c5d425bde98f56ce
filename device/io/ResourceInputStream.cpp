/*
 * Reads one entry out of a longer file by counting the bytes taken from m_file and refusing to go
 * past m_size. Reads and skips ask the file first and then move m_pos by what it really gave,
 * while mark and reset move both positions together. If the file ends early, the reads set m_pos
 * to m_size, so later calls see a used-up entry.
 */
#include "device/io/ResourceInputStream.h"

#include "device/io/FileInputStream.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// A negative size counts as 0, which gives a stream that is at its end from the start.
javax_microedition_io_ResourceInputStream::javax_microedition_io_ResourceInputStream(
    FileInputStream* file, std::int32_t size)
    : java_io_InputStream(ClassId::javax_microedition_io_ResourceInputStream),
      m_file(file),
      m_size(std::max(size, 0))
{
    StaticClass::setReferenceOffsets(this, {&m_file});
}

std::int32_t javax_microedition_io_ResourceInputStream::read(ByteArray* b, std::int32_t off,
                                                             std::int32_t len)
{
    // Checked before the end test, so len 0 gives 0 at the entry's end too and does not raise.
    if (refuseByteRange(b, off, len) || len == 0) return 0;
    if (m_pos >= m_size) {
        throwNew(ClassId::java_io_EOFException);
        return 0;
    }
    // With m_size 10, m_pos 8 and len 5, the file is asked for 2 bytes.
    const std::int32_t count = m_file->read(b, off, std::min(len, m_size - m_pos));
    // Leaves before m_pos moves, so a failed read does not count as progress.
    RAISED(0) return 0;
    if (count < 0) {
        m_pos = m_size;
        return -1;
    }
    m_pos += count;
    return count;
}

std::int32_t javax_microedition_io_ResourceInputStream::read(ByteArray* b)
{
    // A null b has no m_length to read, so the base class deals with it.
    if (b == nullptr) return java_io_InputStream::read(b);
    return read(b, 0, b->m_length);
}

std::int32_t javax_microedition_io_ResourceInputStream::read()
{
    if (m_pos >= m_size) return -1;
    const std::int32_t value = m_file->read();
    m_pos = value < 0 ? m_size : m_pos + 1;
    return value;
}

std::int64_t javax_microedition_io_ResourceInputStream::skip(std::int64_t n)
{
    const std::int64_t wanted = std::min<std::int64_t>(n, m_size - m_pos);
    if (wanted <= 0) return 0;
    // The clamp keeps m_pos within 0 and m_size whatever count the file reports; it also makes the
    // narrowing cast below lossless.
    const std::int64_t skipped = std::clamp<std::int64_t>(m_file->skip(wanted), 0, wanted);
    m_pos += static_cast<std::int32_t>(skipped);
    return skipped;
}

std::int32_t javax_microedition_io_ResourceInputStream::available() { return m_size - m_pos; }

void javax_microedition_io_ResourceInputStream::close() { m_file->close(); }

void javax_microedition_io_ResourceInputStream::mark(std::int32_t readlimit)
{
    m_file->mark(readlimit);
    m_markPos = m_pos;
}

void javax_microedition_io_ResourceInputStream::reset()
{
    m_file->reset();
    m_pos = m_markPos;
}

bool javax_microedition_io_ResourceInputStream::markSupported() { return true; }
