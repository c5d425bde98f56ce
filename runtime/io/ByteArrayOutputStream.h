#pragma once

#include "runtime/io/OutputStream.h"

class String;

// An output stream into a growing byte array. Invariant: 0 <= m_count <= m_buf's length;
// the bytes written are m_buf[0, m_count). The array never leaves the stream, so nothing
// outside can change what was written.
class java_io_ByteArrayOutputStream final : public java_io_OutputStream {
public:
    // A 32-byte array, none written. A write that finds no room for a grown array is lost
    // (the allocation failure is logged).
    java_io_ByteArrayOutputStream();

    using java_io_OutputStream::write;
    void write(std::int32_t v) override;
    void write(ByteArray* b, std::int32_t off, std::int32_t len) override;
    // Marks the stream closed; writing goes on working.
    void close() override;
    // Forgets what was written; the array stays.
    virtual void reset();         // slot 11
    virtual std::int32_t size();  // slot 12

    // The two below are null when there is no room for the whole result.

    // A new array of the bytes written: always a copy, also of a closed, full stream.
    ByteArray* toByteArray();
    // A new String of one character per byte written, the byte taken as unsigned.
    String* toString() override;

    ByteArray* m_buf = nullptr;
    std::int32_t m_count = 0;
    bool m_closed = false;

private:
    // Makes room for at least needed bytes: a new array of max(2 * length, needed) takes the
    // bytes written. False, with nothing changed, when there is no room for it.
    bool grow(std::int64_t needed);
};
