#pragma once

#include "runtime/io/InputStream.h"

#include <cstdint>
#include <cstdio>

// An input stream over a C stdio file that it owns (an object of class java_io_InputStream).
// The end of the file is the end of the stream: read(b, off, len) gives -1 there as read()
// does, so no reader can spin on a short file. After close every read gives -1.
class FileInputStream final : public java_io_InputStream {
public:
    // Takes file, positioned at its start; its size is taken here.
    explicit FileInputStream(std::FILE* file);

    void finalize() override;
    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override;
    std::int32_t read(ByteArray* b) override;
    std::int32_t read() override;
    // Moves forward by up to n bytes, never past the end of the file; the count moved.
    std::int64_t skip(std::int64_t n) override;
    // The bytes between the position and the end, at most 2^31 - 1.
    std::int32_t available() override;
    // Closes the file once.
    void close() override;
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

    std::FILE* m_file = nullptr;
    std::int64_t m_mark = 0;
    std::int64_t m_size = 0;

private:
    std::int64_t position() const;
};
