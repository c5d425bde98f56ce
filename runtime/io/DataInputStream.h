#pragma once

#include "runtime/io/InputStream.h"

class String;

// Big-endian values read from another input stream. Slots 6 to 14 forward to m_in; the reads
// below raise java_io_EOFException when the stream ends before the value does. Over a null
// stream every operation raises java_lang_NullPointerException. A stream's own exception
// passes through unchanged.
class java_io_DataInputStream final : public java_io_InputStream {
public:
    explicit java_io_DataInputStream(java_io_InputStream* in);

    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override;
    // m_in's read(b, 0, b's length).
    std::int32_t read(ByteArray* b) override;
    std::int32_t read() override;
    std::int64_t skip(std::int64_t n) override;
    std::int32_t available() override;
    void close() override;
    void mark(std::int32_t readlimit) override;
    void reset() override;
    bool markSupported() override;

    // The byte as a signed 8-bit value.
    std::int32_t readByte();
    std::int32_t readUnsignedShort();
    std::int32_t readShort();
    std::int32_t readInt();
    // Exactly len bytes into b at off. A stream that reports 0 bytes for a positive request
    // counts as ended, so a stream stuck at its end cannot make this spin.
    void readFully(ByteArray* b, std::int32_t off, std::int32_t len);
    // An unsigned 16-bit byte length, then that many bytes of modified UTF-8. Malformed text
    // raises java_io_UTFDataFormatException. Null when there is no room for the text.
    String* readUTF();

    java_io_InputStream* m_in = nullptr;

private:
    // m_in, or null after raising java_lang_NullPointerException.
    java_io_InputStream* in();
    // read() of m_in, with java_io_EOFException (and -1) at the end.
    std::int32_t readByteOrThrow();
};
