/*
 * Keeps growable UTF-16 text in one buffer-heap block and edits it in place. Appends are
 * insertions at the end: they pass through openGap, which grows the block by way of reserve,
 * shifts the tail and updates the length before the caller writes the new units. When growth
 * fails, the text stays as it was and the call still returns this buffer, so chained calls go on
 * without an error result.
 */
#include "runtime/lang/StringBuffer.h"

#include "runtime/Application.h"
#include "runtime/BufferHeap.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kScratchCapacity = 256;
constexpr char16_t kNull[] = u"null";
constexpr std::int32_t kNullLength = 4;

}  // namespace

StringBuffer::StringBuffer(std::int32_t capacity) : Object(ClassId::StringBuffer)
{
    if (capacity > 0) reserve(capacity);
}

StringBuffer::StringBuffer(String* text) : Object(ClassId::StringBuffer)
{
    // Space is reserved for the terminator too, though only the characters are copied. The text's
    // pointer is read after the allocation, which may have moved it.
    if (text == nullptr || !reserve(text->m_count)) return;
    m_length = text->length();
    std::memcpy(m_chars, text->m_chars, static_cast<std::size_t>(m_length) * 2);
}

// Growth keeps only the characters in use; the new block's zero fill stands behind them.
bool StringBuffer::reserve(std::int64_t needed)
{
    if (needed <= m_capacity) return true;
    if (needed > std::numeric_limits<std::int32_t>::max()) {
        logFault("StringBuffer too long");
        return false;
    }
    // Doubling keeps repeated appends cheap: from 256 units a need of 257 gives 512, while a need
    // of 1000 gives exactly 1000.
    const std::int64_t capacity = std::max(std::int64_t{m_capacity} * 2, needed);
    const auto units = static_cast<std::int32_t>(
        std::min<std::int64_t>(capacity, std::numeric_limits<std::int32_t>::max()));
    auto* block = static_cast<char16_t*>(tsl_malloc(static_cast<std::size_t>(units) * 2));
    // Nothing has been changed yet, so a failed allocation leaves the old block and its text
    // usable.
    if (block == nullptr) return false;
    if (m_chars != nullptr) {
        std::memcpy(block, m_chars, static_cast<std::size_t>(m_length) * 2);
        tsl_free(m_chars);
    }
    m_chars = block;
    m_capacity = units;
    registerRelocatable(&m_chars);
    return true;
}

void StringBuffer::setLength(std::int32_t n)
{
    if (n < 0) {
        logFault("StringBuffer::setLength n >= 0");
        return;
    }
    if (!reserve(n)) return;
    if (n > m_length) {
        // Units past the old length may hold remains of earlier, longer text, so they are cleared
        // before they become part of it.
        std::fill(m_chars + m_length, m_chars + n, u'\0');
    }
    m_length = n;
    // The test also covers a buffer without a block, where setLength(0) must not write through
    // m_chars.
    if (n < m_capacity) m_chars[n] = 0;
}

bool StringBuffer::openGap(std::int32_t offset, std::int32_t count)
{
    if (offset < 0 || offset > m_length) {
        logFault("StringBuffer insert offset");
        return false;
    }
    if (!reserve(std::int64_t{m_length} + count + 1)) return false;
    // The ranges can overlap, hence memmove. With length 5, offset 2 and count 3, three units move
    // from 2 to 5 and the length becomes 8.
    std::memmove(m_chars + offset + count, m_chars + offset,
                 static_cast<std::size_t>(m_length - offset) * 2);
    m_length += count;
    m_chars[m_length] = 0;
    return true;
}

StringBuffer* StringBuffer::insertUnits(std::int32_t offset, const char16_t* units,
                                        std::int32_t count)
{
    // Growing may move heap blocks, so units must not point into one; the callers pass a constant
    // or the address of a local unit.
    if (openGap(offset, count)) {
        std::memcpy(m_chars + offset, units, static_cast<std::size_t>(count) * 2);
    }
    return this;
}

// The text's characters are read only after the gap is open: growing may move them.
StringBuffer* StringBuffer::insert(std::int32_t offset, String* text)
{
    if (text == nullptr) return insertUnits(offset, kNull, kNullLength);
    const std::int32_t count = text->length();
    if (openGap(offset, count)) {
        std::memcpy(m_chars + offset, text->m_chars, static_cast<std::size_t>(count) * 2);
    }
    return this;
}

StringBuffer* StringBuffer::append(String* text) { return insert(m_length, text); }

StringBuffer* StringBuffer::append(Object* object)
{
    // The conditional has type String*, so a null object reaches the String overload and is
    // appended as "null".
    return append(object == nullptr ? nullptr : object->toString());
}

StringBuffer* StringBuffer::append(bool value) { return append(value ? "true" : "false"); }

StringBuffer* StringBuffer::appendGrowing(char16_t unit) { return insertUnits(m_length, &unit, 1); }

StringBuffer* StringBuffer::append(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return append(text);
}

StringBuffer* StringBuffer::append(const char* ascii)
{
    if (ascii == nullptr) return insertUnits(m_length, kNull, kNullLength);
    // The old end is saved first because openGap advances m_length.
    const std::int32_t start = m_length;
    const auto count = static_cast<std::int32_t>(std::strlen(ascii));
    if (openGap(start, count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            m_chars[start + i] = static_cast<unsigned char>(ascii[i]);
        }
    }
    return this;
}

StringBuffer* StringBuffer::deleteRange(std::int32_t start, std::int32_t end)
{
    if (end < start) {
        logFault("StringBuffer::delete end >= start");
        return this;
    }
    if (start < 0 || start > m_length) {
        logFault("StringBuffer::delete start >= 0 && start <= currentLength");
        return this;
    }
    // An end past the text means up to its end: with length 8, deleting from 2 to 100 leaves 2
    // units.
    end = std::min(end, m_length);
    // Returning here also keeps an empty buffer that has no block away from the writes below.
    if (end == start) return this;
    std::memmove(m_chars + start, m_chars + end, static_cast<std::size_t>(m_length - end) * 2);
    m_length -= end - start;
    m_chars[m_length] = 0;
    return this;
}

void StringBuffer::finalize()
{
    if (m_chars != nullptr) tsl_free(m_chars);
    m_chars = nullptr;
}

String* StringBuffer::toString() { return newStringFromBuffer(this, m_length); }

StringBuffer* newStringBuffer(std::int32_t capacity) { return newObject<StringBuffer>(capacity); }

StringBuffer* newStringBuffer(String* text) { return newObject<StringBuffer>(text); }

StringBuffer* scratchBuffer()
{
    Application* application = Application::getInstance();
    if (application->m_scratchBuffer == nullptr) {
        application->m_scratchBuffer = newStringBuffer(kScratchCapacity);
    }
    // Emptying keeps the capacity for reuse but discards the previous contents, so a caller must
    // copy its result out before the next call. If creation failed, the result is null and the
    // next call tries again.
    if (application->m_scratchBuffer != nullptr) application->m_scratchBuffer->setLength(0);
    return application->m_scratchBuffer;
}
