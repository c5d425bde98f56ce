#pragma once

#include "runtime/io/OutputStream.h"

// Big-endian values written to another output stream. Slots 6 to 10 forward to m_out; the
// values go byte by byte through this stream's own write(int), and an exception of a write
// stops the value at once and stays pending. Over a null stream every operation raises
// java_lang_NullPointerException.
class java_io_DataOutputStream final : public java_io_OutputStream {
public:
    explicit java_io_DataOutputStream(java_io_OutputStream* out);

    void close() override;
    void flush() override;
    void write(std::int32_t v) override;
    void write(ByteArray* b, std::int32_t off, std::int32_t len) override;
    void write(ByteArray* b) override;
    // The low 16 bits of v, high byte first.
    virtual void writeShort(std::int32_t v);  // slot 11

    void writeInt(std::int32_t v);

    java_io_OutputStream* m_out = nullptr;

private:
    // m_out, or null after raising java_lang_NullPointerException.
    java_io_OutputStream* out();
    // The bytes of v from bit shift down to bit 0, 8 at a time.
    void writeBytes(std::uint32_t v, int shift);
};
