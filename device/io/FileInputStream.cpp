/*
 * Serves a stdio file as an input stream, with the file's own position as the stream's position.
 * The size is measured once at construction, and skip and available count against that number. A
 * null m_file marks the stream as closed; finalize closes it too, so a forgotten stream still
 * gives its handle back.
 */
#include "device/io/FileInputStream.h"

#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <limits>

FileInputStream::FileInputStream(std::FILE* file)
    : java_io_InputStream(ClassId::java_io_InputStream), m_file(file)
{
    // A file that cannot seek keeps size 0: it can still be read, but available gives 0 and skip
    // moves nothing.
    if (m_file == nullptr || std::fseek(m_file, 0, SEEK_END) != 0) return;
    m_size = std::max<std::int64_t>(ftello(m_file), 0);
    std::fseek(m_file, 0, SEEK_SET);
}

void FileInputStream::finalize() { close(); }

std::int64_t FileInputStream::position() const
{
    // A closed stream counts as standing at its end, so available gives 0.
    return m_file != nullptr ? std::max<std::int64_t>(ftello(m_file), 0) : m_size;
}

std::int32_t FileInputStream::read(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len)) return 0;
    // Tested before the handle, so a request for no bytes gives 0 even after close.
    if (len == 0) return 0;
    if (m_file == nullptr) return -1;
    // fread allocates nothing, so b's elements stay where they are.
    const std::size_t count = std::fread(b->data() + off, 1, static_cast<std::size_t>(len), m_file);
    return count == 0 ? -1 : static_cast<std::int32_t>(count);
}

std::int32_t FileInputStream::read(ByteArray* b)
{
    if (b == nullptr) return java_io_InputStream::read(b);
    return read(b, 0, b->m_length);
}

std::int32_t FileInputStream::read()
{
    if (m_file == nullptr) return -1;
    const int value = std::fgetc(m_file);
    return value == EOF ? -1 : value;
}

std::int64_t FileInputStream::skip(std::int64_t n)
{
    if (m_file == nullptr || n <= 0) return 0;
    const std::int64_t at = position();
    // With size 100 and position 90, skip(25) moves 10; fseeko alone would go past the end.
    const std::int64_t step = std::min(n, std::max<std::int64_t>(m_size - at, 0));
    if (fseeko(m_file, at + step, SEEK_SET) != 0) return 0;
    return step;
}

std::int32_t FileInputStream::available()
{
    const std::int64_t left = m_size - position();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

void FileInputStream::close()
{
    if (m_file == nullptr) return;
    std::fclose(m_file);
    m_file = nullptr;
}

// The read limit is ignored, as any position can be sought again; without a mark, reset goes back
// to the start.
void FileInputStream::mark(std::int32_t) { m_mark = position(); }

void FileInputStream::reset()
{
    if (m_file != nullptr) fseeko(m_file, m_mark, SEEK_SET);
}

bool FileInputStream::markSupported() { return true; }
