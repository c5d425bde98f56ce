#pragma once

#include "runtime/io/InputStream.h"

#include <cstdint>

class FileInputStream;

// The stream over one entry of the resource archive: m_file stands at the entry's data, and
// the stream ends after m_size bytes. Invariant: 0 <= m_pos <= m_size and 0 <= m_markPos <=
// m_size; m_pos counts the bytes read or skipped. An archive file cut short under an open
// stream ends the stream where the file ends.
class javax_microedition_io_ResourceInputStream final : public java_io_InputStream {
public:
    javax_microedition_io_ResourceInputStream(FileInputStream* file, std::int32_t size);

    // Min(len, bytes left) bytes; with none left and len > 0 it raises java_io_EOFException
    // and gives 0.
    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override;
    std::int32_t read(ByteArray* b) override;
    // The next byte, or -1 when the entry is used up.
    std::int32_t read() override;
    // Up to the entry's end; the count skipped.
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    void close() override;
    // Mark and reset move the entry position with the file's, so a reset stream reads the
    // marked bytes again and still ends at the entry's end.
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

    FileInputStream* m_file = nullptr;
    std::int32_t m_size = 0;
    std::int32_t m_pos = 0;
    std::int32_t m_markPos = 0;
};
