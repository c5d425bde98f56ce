#pragma once

#include "runtime/Object.h"

#include <cstdint>

// Growable UTF-16 text. m_chars is a buffer-heap block of m_capacity units (registered, so
// compaction may move it: reread chars() after every allocation), null while the capacity is
// 0. Invariant: 0 <= m_length <= m_capacity, and a zero unit follows the characters whenever
// m_length < m_capacity.
//
// Bad arguments log their line with the stack trace and change nothing; they never raise.
// The mutators return the buffer itself, for chaining.
class StringBuffer final : public Object {
public:
    // A block of capacity units when capacity > 0, else none; length 0.
    explicit StringBuffer(std::int32_t capacity);
    // The characters of text (none for null), with a capacity of its length + 1.
    explicit StringBuffer(String* text);

    std::int32_t length() const { return m_length; }
    std::int32_t capacity() const { return m_capacity; }
    // The characters; valid until the next allocation.
    char16_t* chars() { return m_chars; }
    const char16_t* chars() const { return m_chars; }

    // Truncates, or pads with zero units (growing the block to max(2 * capacity, n) when n
    // exceeds the capacity). A negative n is refused.
    void setLength(std::int32_t n);

    // Inserts the characters of text (of "null" for null) before offset; 0 <= offset <= length.
    StringBuffer* insert(std::int32_t offset, String* text);
    StringBuffer* append(String* text);
    // The object's toString, or "null".
    StringBuffer* append(Object* object);
    // "true" or "false".
    StringBuffer* append(bool value);
    // Inline, with room for the unit and its zero: the decoders and the text builders append
    // one unit at a time.
    StringBuffer* append(char16_t unit)
    {
        if (m_capacity - m_length < 2) return appendGrowing(unit);
        m_chars[m_length++] = unit;
        m_chars[m_length] = 0;
        return this;
    }
    // The decimal text.
    StringBuffer* append(std::int32_t value);
    // A NUL-terminated C string, one character per byte; "null" for null. For the natives.
    StringBuffer* append(const char* ascii);
    // A C char literal would otherwise pick append(std::int32_t): write u'x'.
    StringBuffer* append(char) = delete;

    // Removes [start, min(end, length)); needs end >= start and 0 <= start <= length.
    StringBuffer* deleteRange(std::int32_t start, std::int32_t end);

    void finalize() override;
    // A new String of the characters.
    String* toString() override;

    char16_t* m_chars = nullptr;
    std::int32_t m_capacity = 0;
    std::int32_t m_length = 0;

private:
    StringBuffer* appendGrowing(char16_t unit);
    // Opens a gap of count units at offset (growing as needed); false, having changed
    // nothing, for a bad offset or when no block could be had. m_chars is valid after it.
    bool openGap(std::int32_t offset, std::int32_t count);
    // Grows the block to max(2 * capacity, needed) units when needed exceeds the capacity.
    bool reserve(std::int64_t needed);
    StringBuffer* insertUnits(std::int32_t offset, const char16_t* units, std::int32_t count);
};

// A new StringBuffer; null when there is no room.
StringBuffer* newStringBuffer(std::int32_t capacity);
StringBuffer* newStringBuffer(String* text);

// The Application's scratch buffer of the text decoders, made on first use with a capacity
// of 256 and emptied (length 0) on every call; null when it cannot be made. Its contents are
// valid only until the next call.
StringBuffer* scratchBuffer();
