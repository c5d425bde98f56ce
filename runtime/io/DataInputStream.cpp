/*
 * Builds big-endian numbers and modified UTF-8 text out of the bytes of m_in, and hands the plain
 * stream operations on to it. Access to m_in goes through in(), which raises for a null stream, so
 * a caller only has to stop on null. The number reads rest on readByteOrThrow and test for a
 * pending exception after each byte, before the value is used. readUTF reads a length, fills a
 * byte array through readFully, decodes it into a CharArray and copies the units that were used
 * into a String.
 */
#include "runtime/io/DataInputStream.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>

namespace {

// Continuation bytes have the top bits 10, so they range from 0x80 to 0xBF and carry 6 bits of
// payload.
bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the sequence that lead starts; 0 for a byte that starts none.
std::int32_t sequenceLength(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    // 0x80..0xBF are continuation bytes and cannot start a sequence.
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 0;
}

// Decodes length bytes of modified UTF-8 into out, which has room for length units. The
// count of units, or -1 for a bad lead byte (0x80..0xBF, 0xF0..0xFF), a bad continuation
// byte or a sequence cut short by the end. Reads only in[0, length).
std::int32_t decodeModifiedUtf8(const std::int8_t* in, std::int32_t length, char16_t* out)
{
    std::int32_t count = 0;
    std::int32_t i = 0;
    while (i < length) {
        const auto lead = static_cast<std::uint8_t>(in[i]);
        const std::int32_t size = sequenceLength(lead);
        // Tested before the inner loop, so that in[i + k] stays below length.
        if (size == 0 || size > length - i) return -1;
        // The lead gives 7, 5 or 4 payload bits and each continuation byte 6 more. E2 82 AC starts
        // with 2, becomes 0x82 after the second byte and 0x20AC after the third.
        std::uint32_t unit = size == 1 ? lead : size == 2 ? lead & 0x1Fu : lead & 0x0Fu;
        for (std::int32_t k = 1; k < size; ++k) {
            const auto next = static_cast<std::uint8_t>(in[i + k]);
            if (!isContinuation(next)) return -1;
            unit = (unit << 6) | (next & 0x3Fu);
        }
        // A sequence of 1 to 3 bytes yields one unit, so count never passes i and length units of
        // room are enough. The largest value, from a three-byte sequence, is 0xFFFF and fits a
        // char16_t.
        out[count++] = static_cast<char16_t>(unit);
        i += size;
    }
    return count;
}

// A new String of the first count units of chars; null when there is no room.
String* stringOfUnits(CharArray* chars, std::int32_t count)
{
    String* text = newString(count);
    // A String can come back without its full storage, so the length is compared before anything
    // is copied into it.
    if (text == nullptr || text->length() != count) return nullptr;
    // Taken after the allocation, which may have moved the units.
    const char16_t* units = chars->data();
    char16_t* out = text->chars();
    for (std::int32_t i = 0; i < count; ++i) out[i] = units[i];
    return text;
}

}  // namespace

java_io_DataInputStream::java_io_DataInputStream(java_io_InputStream* in)
    : java_io_InputStream(ClassId::java_io_DataInputStream), m_in(in)
{
    StaticClass::setReferenceOffsets(this, {&m_in});
}

java_io_InputStream* java_io_DataInputStream::in()
{
    if (m_in == nullptr) throwNew(ClassId::java_lang_NullPointerException);
    return m_in;
}

std::int32_t java_io_DataInputStream::read(ByteArray* b, std::int32_t off, std::int32_t len)
{
    java_io_InputStream* stream = in();
    return stream != nullptr ? stream->read(b, off, len) : 0;
}

std::int32_t java_io_DataInputStream::read(ByteArray* b)
{
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return 0;
    }
    // Goes through the three-argument read above, which also deals with a null m_in.
    return read(b, 0, b->m_length);
}

std::int32_t java_io_DataInputStream::read()
{
    java_io_InputStream* stream = in();
    return stream != nullptr ? stream->read() : 0;
}

std::int64_t java_io_DataInputStream::skip(std::int64_t n)
{
    java_io_InputStream* stream = in();
    return stream != nullptr ? stream->skip(n) : 0;
}

std::int32_t java_io_DataInputStream::available()
{
    java_io_InputStream* stream = in();
    return stream != nullptr ? stream->available() : 0;
}

void java_io_DataInputStream::close()
{
    if (java_io_InputStream* stream = in()) stream->close();
}

void java_io_DataInputStream::mark(std::int32_t readlimit)
{
    if (java_io_InputStream* stream = in()) stream->mark(readlimit);
}

void java_io_DataInputStream::reset()
{
    if (java_io_InputStream* stream = in()) stream->reset();
}

bool java_io_DataInputStream::markSupported()
{
    java_io_InputStream* stream = in();
    return stream != nullptr && stream->markSupported();
}

std::int32_t java_io_DataInputStream::readByteOrThrow()
{
    java_io_InputStream* stream = in();
    if (stream == nullptr) return -1;
    const std::int32_t value = stream->read();
    // Must come before the test of value: what a failed read() returns is no byte, and a negative
    // one would raise java_io_EOFException on top of the stream's own exception.
    RAISED(0) return -1;
    if (value < 0) {
        throwNew(ClassId::java_io_EOFException);
        return -1;
    }
    return value;
}

std::int32_t java_io_DataInputStream::readByte()
{
    const std::int32_t value = readByteOrThrow();
    RAISED(0) return 0;
    // The byte arrives as 0..255; the cast restores the sign, so 255 becomes -1.
    return static_cast<std::int8_t>(value);
}

std::int32_t java_io_DataInputStream::readUnsignedShort()
{
    const std::int32_t high = readByteOrThrow();
    RAISED(0) return 0;
    const std::int32_t low = readByteOrThrow();
    RAISED(1) return 0;
    // Bytes 0x12 and 0x34 give 18 * 256 + 52 = 4660. The result stays within 0..65535.
    return high * 256 + low;
}

std::int32_t java_io_DataInputStream::readShort()
{
    const std::int32_t value = readUnsignedShort();
    RAISED(0) return 0;
    // Bytes FF FE arrive as 65534 and become -2.
    return static_cast<std::int16_t>(value);
}

std::int32_t java_io_DataInputStream::readInt()
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::int32_t byte = readByteOrThrow();
        RAISED(0) return 0;
        // Collected unsigned so that the first byte can move into the top bit without signed
        // overflow; byte is 0..255 here, so it sets no higher bits. FF FF FF FE ends as -2.
        value = (value << 8) | static_cast<std::uint32_t>(byte);
    }
    return static_cast<std::int32_t>(value);
}

void java_io_DataInputStream::readFully(ByteArray* b, std::int32_t off, std::int32_t len)
{
    // The range is checked before m_in, so a bad range is reported even over a null stream. With
    // len 0 the loop below reads nothing.
    if (refuseByteRange(b, off, len)) return;
    java_io_InputStream* stream = in();
    if (stream == nullptr) return;
    std::int32_t n = 0;
    while (n < len) {
        // One read may deliver fewer bytes than asked for; the loop asks for the rest at the next
        // free index.
        const std::int32_t count = stream->read(b, off + n, len - n);
        RAISED(0) return;
        if (count <= 0) {
            throwNew(ClassId::java_io_EOFException);
            return;
        }
        // Caps a count larger than the request, so n cannot pass len.
        n += std::min(count, len - n);
    }
}

String* java_io_DataInputStream::readUTF()
{
    const std::int32_t length = readUnsignedShort();
    RAISED(0) return nullptr;
    ByteArray* bytes = newByteArray(length);
    // Without room the method stops here with only the two length bytes consumed; the text's bytes
    // are still in the stream. A length of 0 passes and leads to an empty String.
    if (!hasLength(bytes, length)) return nullptr;
    readFully(bytes, 0, length);
    RAISED(1) return nullptr;
    // One unit per byte is the worst case, reached when each byte is below 0x80.
    CharArray* chars = newCharArray(length);
    if (!hasLength(chars, length)) return nullptr;
    // Both taken after the last allocation; decoding allocates nothing.
    const std::int32_t count = decodeModifiedUtf8(bytes->data(), length, chars->data());
    if (count < 0) {
        throwNew(ClassId::java_io_UTFDataFormatException);
        return nullptr;
    }
    // count may be less than the length of chars, so only the decoded part is copied.
    return stringOfUnits(chars, count);
}
