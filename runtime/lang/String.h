#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ByteArray;
class CharArray;

// Immutable UTF-16 text with a terminating zero unit behind it. Text of up to 14 characters
// lives in m_inline; longer text in a buffer-heap block of m_count units that m_chars owns
// (registered, so compaction may move it: reread m_chars after every allocation).
class String final : public Object {
public:
    static constexpr std::int32_t kInlineUnits = 16;

    // Zero-filled text of length characters, ready to be filled through chars(). A negative
    // length counts as 0.
    explicit String(std::int32_t length);

    std::int32_t length() const { return m_count - 1; }
    // The characters; valid until the next allocation.
    char16_t* chars() { return m_chars; }
    const char16_t* chars() const { return m_chars; }
    // Checked: a bad index raises java_lang_ArrayIndexOutOfBoundsException and gives 0.
    char16_t charAt(std::int32_t index) const;

    void finalize() override;
    bool equals(Object* other) override;
    String* toString() override { return this; }
    // 31 * h + unit over every unit, the terminating zero included.
    std::int32_t hashCode() override;

    char16_t m_inline[kInlineUnits] = {};
    char16_t* m_chars = m_inline;
    std::int32_t m_count = 1;
};

// A new String of length zero-filled characters, or null when there is no room.
String* newString(std::int32_t length);
// A new String of the bytes of a NUL-terminated C string, one character per byte.
String* newStringFromAscii(const char* text);
// A new String of count units copied from native memory (never from a buffer-heap block,
// which the allocation may move).
String* newStringFromUnits(const char16_t* units, std::int32_t count);
