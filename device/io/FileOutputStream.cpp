/*
 * Passes bytes to a stdio file and turns the failures stdio reports into java_io_IOException.
 * Bytes wait in stdio's buffer, so a full disk may show only at flush or close. After close the
 * handle is null: writing a byte raises, while flush and a second close do nothing.
 */
#include "device/io/FileOutputStream.h"

#include "runtime/Exceptions.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

FileOutputStream::FileOutputStream(std::FILE* file)
    : java_io_OutputStream(ClassId::java_io_OutputStream), m_file(file)
{
}

// The collector's finalization has no caller to take an exception: a failure there is lost.
void FileOutputStream::finalize()
{
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
}

void FileOutputStream::close()
{
    if (m_file == nullptr) return;
    const bool written = std::fclose(m_file) == 0;
    // Cleared even when fclose failed, because the handle must not be used again and finalize
    // would otherwise close it twice.
    m_file = nullptr;
    if (!written) throwNew(ClassId::java_io_IOException);
}

void FileOutputStream::flush()
{
    if (m_file != nullptr && std::fflush(m_file) != 0) throwNew(ClassId::java_io_IOException);
}

void FileOutputStream::write(std::int32_t v)
{
    // The low byte is written: -1 goes out as 255.
    if (m_file == nullptr || std::fputc(v & 0xFF, m_file) == EOF) {
        throwNew(ClassId::java_io_IOException);
    }
}

void FileOutputStream::write(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len) || len == 0) return;
    const auto count = static_cast<std::size_t>(len);
    if (m_file == nullptr || std::fwrite(b->data() + off, 1, count, m_file) != count) {
        throwNew(ClassId::java_io_IOException);
    }
}

void FileOutputStream::write(ByteArray* b)
{
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return;
    }
    write(b, 0, b->m_length);
}
