#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <string>

class ByteArray;
class CharArray;
class StringBuffer;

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

    // The decimal text of value.
    static String* valueOf(std::int32_t value);

    // Null arguments log "NullPointerException" with the stack trace and give -1, 0 or false;
    // they never raise.

    // The first index >= from (a negative from counts as 0) that holds unit, else -1.
    std::int32_t indexOf(char16_t unit, std::int32_t from = 0) const;
    // The first index >= from at which text occurs, else -1; an empty text is found at
    // max(from, 0) when that is at most the length.
    std::int32_t indexOf(const String* text, std::int32_t from = 0) const;
    // Unit by unit over the smaller count, the terminating zeros included: the first
    // difference (this unit minus other's), else the difference of the counts.
    std::int32_t compareTo(const String* other) const;
    // Whether len units match from toffset here and ooffset in other. False for a negative
    // offset or a region outside the units of its string (the terminating zero counts). With
    // ignoreCase two units also match when their ASCII case-folded forms do.
    bool regionMatches(bool ignoreCase, std::int32_t toffset, const String* other,
                       std::int32_t ooffset, std::int32_t len) const;
    // Whether prefix's characters stand at offset; false for an offset outside [0, length].
    bool startsWith(const String* prefix, std::int32_t offset = 0) const;
    bool endsWith(const String* suffix) const;
    // Whether the text equals the whole NUL-terminated C string, byte by byte as characters.
    bool equalsAscii(const char* text) const;
    // The same with the ASCII letters compared without case.
    bool equalsIgnoreCaseAscii(const char* text) const;

    // The operations below make new objects; null when there is no room.

    // The units [start, end); a range outside [0, length] or end < start logs "substring
    // index" with the stack trace and gives an empty String.
    String* substring(std::int32_t start, std::int32_t end);
    String* substring(std::int32_t start) { return substring(start, length()); }
    // This String itself when the two are equal or oldUnit does not occur.
    String* replace(char16_t oldUnit, char16_t newUnit);
    // Only the ASCII letters change.
    String* toLowerCase();
    String* toUpperCase();
    // Without the units <= 32 at both ends; always a new String.
    String* trim();
    // The low byte of each unit.
    ByteArray* getBytes();

    char16_t m_inline[kInlineUnits] = {};
    char16_t* m_chars = m_inline;
    std::int32_t m_count = 1;
};

// A new String of length zero-filled characters, or null when there is no room.
String* newString(std::int32_t length);
// The text for a log line: ASCII units as they are, any other unit as '?', "(null)" for null.
std::string logTextOf(const String* text);
// A new String of the bytes of a NUL-terminated C string, one character per byte.
String* newStringFromAscii(const char* text);
// A new String of count units copied from native memory (never from a buffer-heap block,
// which the allocation may move).
String* newStringFromUnits(const char16_t* units, std::int32_t count);
// A new String of the UTF-16 units up to the first zero unit of native memory.
String* newStringFromUtf16z(const char16_t* units);
// A new String of the first count characters of a StringBuffer.
String* newStringFromBuffer(const StringBuffer* buffer, std::int32_t count);

// The constructions from arrays check their range: a null array, a negative offset or count,
// or a range past the array's end logs (with the stack trace) and gives an empty String. They
// read the array only inside the range. Null only when there is no room.

// count units of chars from offset. A null array logs "String::init ca=null".
String* newStringFromChars(const CharArray* chars, std::int32_t offset, std::int32_t count);
// One character per byte, the byte taken as unsigned (ISO-8859-1).
String* newStringFromBytes(const ByteArray* bytes, std::int32_t offset, std::int32_t count);
String* newStringFromBytes(const ByteArray* bytes);
// Decoded by the named encoding: null or "ISO-8859-1" one character per byte, "UTF-8" or
// "UTF8" in any case modified UTF-8, "SJIS" Shift JIS pairs as single units. Any other name
// logs "encoding not supported" and gives an empty String.
String* newStringFromBytes(const ByteArray* bytes, std::int32_t offset, std::int32_t count,
                           const String* encoding);
String* newStringFromBytes(const ByteArray* bytes, const String* encoding);
// Modified UTF-8: a malformed sequence logs "UTFDataFormatException" with the stack trace; a
// bad lead byte is skipped, a sequence cut short by the end takes zero bits for the missing
// bytes.
String* newStringFromUtf8(const ByteArray* bytes, std::int32_t offset, std::int32_t count);
// Shift JIS without conversion: a byte below 0x80 or in 0xA0..0xDF is one unit of its value,
// any other starts a pair that makes the unit first * 256 + second. A pair cut short by the
// end logs "SJISDataFormatException" and takes 0 for the second byte.
String* newStringFromSjis(const ByteArray* bytes, std::int32_t offset, std::int32_t count);
