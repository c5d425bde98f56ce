/*
 * Collects written bytes in an array that is replaced by a larger one when full. Both writes call
 * grow first and drop their data if it fails; m_count marks where the written bytes end and spare
 * room begins. Results are copied out, so later writes do not alter them.
 */
#include "runtime/io/ByteArrayOutputStream.h"

#include "runtime/StaticClass.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kFirstLength = 32;

}  // namespace

java_io_ByteArrayOutputStream::java_io_ByteArrayOutputStream()
    : java_io_OutputStream(ClassId::java_io_ByteArrayOutputStream)
{
    StaticClass::setReferenceOffsets(this, {&m_buf});
    m_buf = newByteArray(kFirstLength);
}

bool java_io_ByteArrayOutputStream::grow(std::int64_t needed)
{
    const std::int32_t length = m_buf != nullptr ? m_buf->m_length : 0;
    if (needed <= length) return true;
    if (needed > std::numeric_limits<std::int32_t>::max()) return false;
    // Doubling keeps repeated small writes from copying each time: from length 32, a need of 33
    // gives 64, while a need of 100 gives 100. The doubling is done in 64 bits and capped at the
    // largest int32.
    const auto grownLength = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(2 * std::int64_t{length}, needed),
                               std::numeric_limits<std::int32_t>::max()));
    ByteArray* grown = newByteArray(grownLength);
    // An array whose storage could not be had has length 0: the write would be lost.
    if (!hasLength(grown, grownLength)) return false;
    if (m_count > 0) arraycopy(m_buf, 0, grown, 0, m_count);
    // Replaced only after the copy, so a failed grow leaves the old array and its bytes in use.
    m_buf = grown;
    return true;
}

void java_io_ByteArrayOutputStream::write(std::int32_t v)
{
    if (!grow(std::int64_t{m_count} + 1)) return;
    // Keeps only the low 8 bits: 300 is stored as 44.
    m_buf->data()[m_count++] = static_cast<std::int8_t>(v);
}

void java_io_ByteArrayOutputStream::write(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len) || len == 0) return;
    if (!grow(std::int64_t{m_count} + len)) return;
    // m_buf is read after grow, which may have replaced it.
    arraycopy(b, off, m_buf, m_count, len);
    m_count += len;
}

void java_io_ByteArrayOutputStream::close() { m_closed = true; }

void java_io_ByteArrayOutputStream::reset() { m_count = 0; }

std::int32_t java_io_ByteArrayOutputStream::size() { return m_count; }

ByteArray* java_io_ByteArrayOutputStream::toByteArray()
{
    ByteArray* copy = newByteArray(m_count);
    if (!hasLength(copy, m_count)) return nullptr;
    if (m_count > 0) arraycopy(m_buf, 0, copy, 0, m_count);
    return copy;
}

String* java_io_ByteArrayOutputStream::toString()
{
    String* text = newString(m_count);
    if (text == nullptr || text->length() != m_count) return nullptr;
    // Taken after the allocation, which may have moved the stream's bytes.
    const std::int8_t* bytes = m_buf->data();
    char16_t* chars = text->chars();
    // Without the unsigned cast, byte 0xE9 would be sign-extended to character 0xFFE9.
    for (std::int32_t i = 0; i < m_count; ++i) chars[i] = static_cast<std::uint8_t>(bytes[i]);
    return text;
}
