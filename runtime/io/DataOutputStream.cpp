/*
 * Splits numbers into bytes, high byte first, and sends them to m_out. writeShort and writeInt
 * only choose the starting shift for writeBytes, which calls write(int) for each byte; that and
 * the other forwarding methods reach m_out through out(), which raises for a null stream.
 */
#include "runtime/io/DataOutputStream.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"

java_io_DataOutputStream::java_io_DataOutputStream(java_io_OutputStream* out)
    : java_io_OutputStream(ClassId::java_io_DataOutputStream), m_out(out)
{
    StaticClass::setReferenceOffsets(this, {&m_out});
}

java_io_OutputStream* java_io_DataOutputStream::out()
{
    if (m_out == nullptr) throwNew(ClassId::java_lang_NullPointerException);
    return m_out;
}

void java_io_DataOutputStream::close()
{
    if (java_io_OutputStream* stream = out()) stream->close();
}

void java_io_DataOutputStream::flush()
{
    if (java_io_OutputStream* stream = out()) stream->flush();
}

void java_io_DataOutputStream::write(std::int32_t v)
{
    if (java_io_OutputStream* stream = out()) stream->write(v);
}

void java_io_DataOutputStream::write(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (java_io_OutputStream* stream = out()) stream->write(b, off, len);
}

void java_io_DataOutputStream::write(ByteArray* b)
{
    if (java_io_OutputStream* stream = out()) stream->write(b);
}

void java_io_DataOutputStream::writeBytes(std::uint32_t v, int shift)
{
    // shift starts at a multiple of 8 and the last round is at 0. From 24, 0x01020304 goes out as
    // 1, 2, 3, 4.
    for (; shift >= 0; shift -= 8) {
        write(static_cast<std::int32_t>((v >> shift) & 0xFF));
        // Bytes sent before the exception stay sent.
        RAISED(0) return;
    }
}

void java_io_DataOutputStream::writeShort(std::int32_t v)
{
    // Starting at bit 8 leaves out the upper half: -2 is 0xFFFFFFFE and goes out as FF FE.
    writeBytes(static_cast<std::uint32_t>(v), 8);
}

void java_io_DataOutputStream::writeInt(std::int32_t v)
{
    writeBytes(static_cast<std::uint32_t>(v), 24);
}
