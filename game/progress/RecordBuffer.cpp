/*
 * Moves big-endian numbers and counted arrays in and out of byte arrays through a read cursor and
 * a write cursor kept in the static fields. The number routines go through readBigEndian or
 * writeBigEndian, which check the range with fits before touching a byte and advance the cursor
 * afterwards. The array routines check the whole entry first, then move it element by element
 * through the number routines. A caller sets the reader or writer, then makes its calls in the
 * order of the record's layout.
 */
#include "game/progress/RecordBuffer.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>

namespace {

constexpr std::int32_t kIntBytes = 4;
constexpr std::int32_t kShortBytes = 2;

}  // namespace

void RecordBuffer::setRecordReader(ByteArray* buffer, std::int32_t pos)
{
    statics().cGame_s_readBuffer = buffer;
    // The position is not checked here; one outside the array raises only at the next read.
    if (pos != -1) statics().cGame_s_readPos = pos;
}

void RecordBuffer::setRecordWriter(ByteArray* buffer, std::int32_t pos)
{
    // The array is kept by pointer, not copied, so later writes land directly in the caller's
    // array.
    statics().cGame_s_writeBuffer = buffer;
    if (pos != -1) statics().cGame_s_writePos = pos;
}

bool RecordBuffer::fits(ByteArray* buffer, std::int32_t pos, std::int32_t count)
{
    if (buffer == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return false;
    }
    // Subtracting count from the length avoids the overflow that pos + count could meet. With
    // length 10, pos 8 and count 4, 8 > 6 raises, reporting index 10.
    if (pos < 0 || count < 0 || pos > buffer->m_length - count) {
        throwArrayIndexOutOfBounds(pos < 0 ? pos : std::max(pos, buffer->m_length));
        return false;
    }
    return true;
}

// The value of count bytes, most significant first, sign-extended from the top byte.
std::int32_t RecordBuffer::readBigEndian(std::int32_t count)
{
    StaticFields& f = statics();
    ByteArray* buffer = f.cGame_s_readBuffer;
    if (!fits(buffer, f.cGame_s_readPos, count)) return 0;
    const std::int8_t* bytes = buffer->data() + f.cGame_s_readPos;
    // The seed carries the sign: bytes FF FE shift into all ones and give -2, while a four-byte
    // read shifts the seed out entirely.
    std::uint32_t value = bytes[0] < 0 ? 0xFFFFFFFFu : 0u;
    for (std::int32_t i = 0; i < count; ++i) value = (value << 8) | std::uint8_t(bytes[i]);
    f.cGame_s_readPos += count;
    return static_cast<std::int32_t>(value);
}

void RecordBuffer::writeBigEndian(std::int32_t value, std::int32_t count)
{
    StaticFields& f = statics();
    ByteArray* buffer = f.cGame_s_writeBuffer;
    if (!fits(buffer, f.cGame_s_writePos, count)) return;
    std::int8_t* bytes = buffer->data() + f.cGame_s_writePos;
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::int32_t i = 0; i < count; ++i) {
        // The top byte goes first: 0x1234 in two bytes shifts by 8, then 0, storing 0x12 and 0x34.
        // Bits above the count are dropped.
        bytes[i] = static_cast<std::int8_t>(bits >> (8 * (count - 1 - i)));
    }
    f.cGame_s_writePos += count;
}

std::int32_t RecordBuffer::readRecordInt() { return readBigEndian(kIntBytes); }

std::int32_t RecordBuffer::readRecordShort() { return readBigEndian(kShortBytes); }

std::int32_t RecordBuffer::readRecordByte() { return readBigEndian(1); }

void RecordBuffer::writeRecordInt(std::int32_t value) { writeBigEndian(value, kIntBytes); }

void RecordBuffer::writeRecordShort(std::int32_t value) { writeBigEndian(value, kShortBytes); }

void RecordBuffer::writeRecordByte(std::int32_t value) { writeBigEndian(value, 1); }

// The count prefix at the read position, which must lie inside the array and not be
// negative; the cursor stays. -1 after raising.
std::int32_t RecordBuffer::readCount()
{
    const StaticFields& f = statics();
    if (!fits(f.cGame_s_readBuffer, f.cGame_s_readPos, kShortBytes)) return -1;
    const std::int8_t* bytes = f.cGame_s_readBuffer->data() + f.cGame_s_readPos;
    // The 16-bit cast turns a prefix of FF FF into -1, which the test below refuses.
    const auto count =
        static_cast<std::int16_t>((std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]));
    if (count < 0) {
        throwArrayIndexOutOfBounds(count);
        return -1;
    }
    return count;
}

ByteArray* RecordBuffer::readRecordBytes()
{
    const std::int32_t count = readCount();
    if (count < 0) return nullptr;
    StaticFields& f = statics();
    // The cursor still stands on the prefix, so a refused count leaves it there. At position 10, a
    // count of 3 needs bytes 12 to 14.
    if (!fits(f.cGame_s_readBuffer, f.cGame_s_readPos + kShortBytes, count)) return nullptr;
    if (count == 0) {
        f.cGame_s_readPos += kShortBytes;
        return nullptr;
    }
    ByteArray* bytes = newByteArray(count);
    if (bytes == nullptr) return nullptr;
    f.cGame_s_readPos += kShortBytes;
    for (std::int32_t i = 0; i < count; ++i) {
        bytes->data()[i] = static_cast<std::int8_t>(readRecordByte());
    }
    return bytes;
}

ShortArray* RecordBuffer::readRecordShorts()
{
    const std::int32_t count = readCount();
    if (count < 0) return nullptr;
    StaticFields& f = statics();
    if (!fits(f.cGame_s_readBuffer, f.cGame_s_readPos + kShortBytes, count * kShortBytes)) {
        return nullptr;
    }
    if (count == 0) {
        f.cGame_s_readPos += kShortBytes;
        return nullptr;
    }
    ShortArray* shorts = newShortArray(count);
    // A failed allocation returns before the cursor moves past the prefix.
    if (shorts == nullptr) return nullptr;
    f.cGame_s_readPos += kShortBytes;
    for (std::int32_t i = 0; i < count; ++i) {
        shorts->data()[i] = static_cast<std::int16_t>(readRecordShort());
    }
    return shorts;
}

void RecordBuffer::writeRecordBytes(ByteArray* bytes)
{
    const std::int32_t count = bytes == nullptr ? 0 : bytes->m_length;
    const StaticFields& f = statics();
    // Prefix and elements are checked together, so an array that does not fit leaves not even its
    // count behind.
    if (!fits(f.cGame_s_writeBuffer, f.cGame_s_writePos, kShortBytes + count)) return;
    writeRecordShort(count);
    for (std::int32_t i = 0; i < count; ++i) writeRecordByte(bytes->data()[i]);
}

void RecordBuffer::writeRecordShorts(ShortArray* shorts)
{
    const std::int32_t count = shorts == nullptr ? 0 : shorts->m_length;
    const StaticFields& f = statics();
    // Three shorts need 2 + 6 = 8 bytes.
    if (!fits(f.cGame_s_writeBuffer, f.cGame_s_writePos, kShortBytes + count * kShortBytes)) {
        return;
    }
    writeRecordShort(count);
    for (std::int32_t i = 0; i < count; ++i) writeRecordShort(shorts->data()[i]);
}
