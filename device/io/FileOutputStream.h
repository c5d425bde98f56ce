#pragma once

#include "runtime/io/OutputStream.h"

#include <cstdio>

// An output stream into a C stdio file that it owns (an object of class java_io_OutputStream).
// A write the file refuses, or any write after close, raises java_io_IOException, so a lost
// write is never reported as done.
class FileOutputStream final : public java_io_OutputStream {
public:
    explicit FileOutputStream(std::FILE* file);

    void finalize() override;
    // Closes the file once; raises java_io_IOException when the buffered bytes could not be
    // written.
    void close() override;
    // Hands the buffered bytes to the system.
    void flush() override;
    void write(std::int32_t v) override;
    void write(ByteArray* b, std::int32_t off, std::int32_t len) override;
    void write(ByteArray* b) override;

    std::FILE* m_file = nullptr;
};
