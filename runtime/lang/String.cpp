/*
 * Builds, compares, searches and converts immutable UTF-16 text. New text starts in newString as
 * zero-filled units, which the makers fill in place before handing the object out; from then on a
 * changed text is a new String. Since an allocation can move heap text, the makers allocate first
 * and fetch the source pointer afterwards. UTF-8 and Shift JIS are first decoded into the shared
 * scratch buffer, because the number of units is known only at the end, and are then copied into a
 * String of the right size.
 */
#include "runtime/lang/String.h"

#include "runtime/BufferHeap.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

// The false result lets a bool method refuse a null in one return statement; methods with an int
// result call this and then return their own value.
bool refuseNull()
{
    logFault("NullPointerException");
    return false;
}

// memcpy wants valid pointers even for no units; an empty array or buffer has none.
void copyUnits(char16_t* to, const char16_t* from, std::int32_t count)
{
    if (count > 0) std::memcpy(to, from, static_cast<std::size_t>(count) * 2);
}

char16_t asciiUpper(char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - 32 : unit; }
char16_t asciiLower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit; }

// A new String of count units of source from start, which the caller has checked. The copy
// is read only after the allocation, which may move source's characters.
String* copyOf(const String* source, std::int32_t start, std::int32_t count)
{
    String* copy = newString(count);
    if (copy == nullptr) return nullptr;
    // The copy's own length bounds the write: it is count normally, but 0 when the block for the
    // characters could not be had.
    copyUnits(copy->m_chars, source->m_chars + start, copy->length());
    return copy;
}

}  // namespace

// Inline only while the units with the zero stay below kInlineUnits: up to 14 characters.
String::String(std::int32_t length) : Object(ClassId::String)
{
    // The count includes the terminating zero: length 14 gives 15 units and stays inline, length
    // 15 gives 16 and takes a block.
    const std::int32_t count = (length < 0 ? 0 : length) + 1;
    if (count >= kInlineUnits) {
        m_chars = static_cast<char16_t*>(tsl_malloc(static_cast<std::size_t>(count) * 2));
        if (m_chars == nullptr) {
            // m_count still holds its initial 1 here, so the object is left as a valid empty
            // String whose terminator is the first inline unit.
            m_chars = m_inline;
            return;
        }
        // The address of the field is registered, not that of the block, so that m_chars can
        // follow when compaction moves the block.
        registerRelocatable(&m_chars);
    }
    m_count = count;
}

char16_t String::charAt(std::int32_t index) const
{
    // An index equal to the length is refused too, although the terminating zero stands there.
    if (index < 0 || index >= length()) {
        throwArrayIndexOutOfBounds(index);
        return 0;
    }
    return m_chars[index];
}

void String::finalize()
{
    // Inline units are part of the object and did not come from tsl_malloc, so they must not reach
    // tsl_free.
    if (m_chars != m_inline) tsl_free(m_chars);
    m_chars = nullptr;
}

bool String::equals(Object* other)
{
    if (other == this) return true;
    // String is final, so comparing the class index exactly is enough; no subclass has to be
    // considered.
    if (other == nullptr || other->m_classIndex != index(ClassId::String)) return false;
    const auto* text = static_cast<const String*>(other);
    // Equal counts must be established first: they keep memcmp inside both texts.
    return text->m_count == m_count &&
           std::memcmp(text->m_chars, m_chars, static_cast<std::size_t>(m_count) * 2) == 0;
}

std::int32_t String::hashCode()
{
    // Unsigned arithmetic wraps on overflow, where signed would be undefined. The final zero unit
    // multiplies once more: "A" gives 31 * 65 + 0 = 2015, not 65.
    std::uint32_t hash = 0;
    for (std::int32_t i = 0; i < m_count; ++i) hash = 31 * hash + m_chars[i];
    return static_cast<std::int32_t>(hash);
}

String* String::valueOf(std::int32_t value)
{
    // The longest text, "-2147483648", takes 11 characters and the NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return newStringFromAscii(text);
}

std::int32_t String::indexOf(char16_t unit, std::int32_t from) const
{
    for (std::int32_t i = std::max(from, 0); i < length(); ++i) {
        if (m_chars[i] == unit) return i;
    }
    return -1;
}

std::int32_t String::indexOf(const String* text, std::int32_t from) const
{
    if (text == nullptr) {
        refuseNull();
        return -1;
    }
    const std::int32_t start = std::max(from, 0);
    const std::int32_t wanted = text->length();
    // In "abc" an empty text is found at 3 when searched from 3, but gives -1 from 4.
    if (wanted == 0) return start <= length() ? start : -1;
    if (wanted == 1) return indexOf(text->m_chars[0], start);
    // The bound is the last place where text still fits: for 2 units in "abcd" it is 2. A text
    // longer than this one makes the bound negative, so nothing is compared.
    for (std::int32_t i = start; i <= length() - wanted; ++i) {
        if (std::memcmp(m_chars + i, text->m_chars, static_cast<std::size_t>(wanted) * 2) == 0) {
            return i;
        }
    }
    return -1;
}

std::int32_t String::compareTo(const String* other) const
{
    if (other == nullptr) {
        refuseNull();
        return 0;
    }
    // The counts include the terminators, so "ab" against "abc" differs at the third unit and
    // gives 0 - 99 = -99. The difference of the counts decides only when the longer text has a
    // zero unit where the shorter one ends.
    const std::int32_t common = std::min(m_count, other->m_count);
    for (std::int32_t i = 0; i < common; ++i) {
        if (m_chars[i] != other->m_chars[i]) return m_chars[i] - other->m_chars[i];
    }
    return m_count - other->m_count;
}

bool String::regionMatches(bool ignoreCase, std::int32_t toffset, const String* other,
                           std::int32_t ooffset, std::int32_t len) const
{
    if (other == nullptr) return refuseNull();
    if (toffset < 0 || ooffset < 0) return false;
    // The sums are 64-bit so that a large offset plus len cannot wrap and pass the test. A zero or
    // negative len that gets past it compares nothing and gives true.
    if (std::int64_t{toffset} + len > m_count || std::int64_t{ooffset} + len > other->m_count) {
        return false;
    }
    for (std::int32_t i = 0; i < len; ++i) {
        const char16_t mine = m_chars[toffset + i];
        const char16_t theirs = other->m_chars[ooffset + i];
        if (mine == theirs) continue;
        if (!ignoreCase || asciiUpper(mine) != asciiUpper(theirs)) return false;
    }
    return true;
}

bool String::startsWith(const String* prefix, std::int32_t offset) const
{
    if (prefix == nullptr) return refuseNull();
    // Together the two tests keep memcmp inside this text; an empty prefix at offset == length
    // still matches.
    if (offset < 0 || std::int64_t{offset} + prefix->length() > length()) return false;
    return std::memcmp(m_chars + offset, prefix->m_chars,
                       static_cast<std::size_t>(prefix->length()) * 2) == 0;
}

bool String::endsWith(const String* suffix) const
{
    if (suffix == nullptr) return refuseNull();
    // A suffix longer than this text makes the offset negative, which startsWith answers with
    // false.
    return startsWith(suffix, length() - suffix->length());
}

bool String::equalsAscii(const char* text) const
{
    if (text == nullptr) return false;
    std::int32_t i = 0;
    for (; i < length(); ++i) {
        // The test for the NUL comes first because this text may itself hold a zero unit; without
        // it the two zeros would match and the loop would read past the end of the C string.
        if (text[i] == 0 || m_chars[i] != static_cast<unsigned char>(text[i])) return false;
    }
    // The C string has to end here as well, so "UTF" does not equal "UTF-8".
    return text[i] == 0;
}

bool String::equalsIgnoreCaseAscii(const char* text) const
{
    if (text == nullptr) return false;
    std::int32_t i = 0;
    for (; i < length(); ++i) {
        const char16_t theirs = static_cast<unsigned char>(text[i]);
        if (theirs == 0 || asciiLower(m_chars[i]) != asciiLower(theirs)) return false;
    }
    return text[i] == 0;
}

String* String::substring(std::int32_t start, std::int32_t end)
{
    // Past this test 0 <= start <= end <= length holds, which is the checked range copyOf expects.
    // start == end is allowed and gives an empty String.
    if (end < start || start < 0 || end > length()) {
        logFault("substring index");
        return newString(0);
    }
    return copyOf(this, start, end - start);
}

String* String::replace(char16_t oldUnit, char16_t newUnit)
{
    // Returning this is sound because the text is immutable. Callers therefore cannot count on
    // getting a distinct object.
    if (oldUnit == newUnit || indexOf(oldUnit) < 0) return this;
    String* replaced = copyOf(this, 0, length());
    if (replaced == nullptr) return nullptr;
    // Writing in place is allowed only because the copy has not been handed out yet.
    for (char16_t& unit : std::span(replaced->m_chars, replaced->length())) {
        if (unit == oldUnit) unit = newUnit;
    }
    return replaced;
}

String* String::toLowerCase()
{
    String* lower = copyOf(this, 0, length());
    if (lower == nullptr) return nullptr;
    for (char16_t& unit : std::span(lower->m_chars, lower->length())) unit = asciiLower(unit);
    return lower;
}

String* String::toUpperCase()
{
    String* upper = copyOf(this, 0, length());
    if (upper == nullptr) return nullptr;
    for (char16_t& unit : std::span(upper->m_chars, upper->length())) unit = asciiUpper(unit);
    return upper;
}

String* String::trim()
{
    // Both scans stop where they meet: "  hi " ends with start 2 and end 4, while text of blanks
    // alone ends with the two equal and gives an empty String.
    std::int32_t start = 0;
    std::int32_t end = length();
    while (start < end && m_chars[start] <= 32) ++start;
    while (end > start && m_chars[end - 1] <= 32) --end;
    return copyOf(this, start, end - start);
}

ByteArray* String::getBytes()
{
    // m_chars is read only in the loop below, after this allocation. A unit above 0xFF loses its
    // high byte: 0x3042 becomes 0x42.
    ByteArray* bytes = newByteArray(length());
    if (bytes == nullptr) return nullptr;
    for (std::int32_t i = 0; i < bytes->m_length; ++i) {
        bytes->data()[i] = static_cast<std::int8_t>(m_chars[i] & 0xFF);
    }
    return bytes;
}

String* newString(std::int32_t length) { return newObject<String>(length); }

std::string logTextOf(const String* text)
{
    if (text == nullptr) return "(null)";
    std::string printable;
    for (std::int32_t i = 0; i < text->length(); ++i) {
        const char16_t unit = text->chars()[i];
        printable += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
    }
    return printable;
}

String* newStringFromAscii(const char* text)
{
    // A null text counts as length 0, so the loop below never reads it.
    const auto length = text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text));
    String* string = newString(length);
    if (string == nullptr) return nullptr;
    for (std::int32_t i = 0; i < string->length(); ++i) {
        // Going through unsigned char keeps byte 0xE9 as unit 0x00E9; a signed char would be
        // sign-extended to 0xFFE9.
        string->m_chars[i] = static_cast<unsigned char>(text[i]);
    }
    return string;
}

String* newStringFromUnits(const char16_t* units, std::int32_t count)
{
    String* string = newString(count);
    if (string == nullptr) return nullptr;
    copyUnits(string->m_chars, units, string->length());
    return string;
}

String* newStringFromUtf16z(const char16_t* units)
{
    // A null pointer leaves the count at 0, and copyUnits then does not touch it.
    std::int32_t count = 0;
    while (units != nullptr && units[count] != 0) ++count;
    return newStringFromUnits(units, count);
}

String* newStringFromBuffer(const StringBuffer* buffer, std::int32_t count)
{
    // The clamp keeps the copy inside the characters in use when count asks for more.
    String* string = newString(std::min(count, buffer->length()));
    if (string == nullptr) return nullptr;
    copyUnits(string->m_chars, buffer->m_chars, string->length());
    return string;
}

namespace {

// Whether [offset, offset + count) lies inside an array of arrayLength elements; logs when
// not. Every construction from an array checks here before it reads.
bool rangeInside(std::int32_t offset, std::int32_t count, std::int32_t arrayLength)
{
    // Offset 4 with count 3 ends at 7 and is refused for 6 elements. The 64-bit sum cannot wrap,
    // and once it passes, callers can compute offset + count in 32 bits.
    if (offset >= 0 && count >= 0 && std::int64_t{offset} + count <= arrayLength) return true;
    logFault("String::init index out of range");
    return false;
}

bool bytesInside(const ByteArray* bytes, std::int32_t offset, std::int32_t count)
{
    if (bytes == nullptr) {
        logFault("String::init ba=null");
        return false;
    }
    return rangeInside(offset, count, bytes->m_length);
}

// Byte i of bytes as unsigned, i checked by the caller. Reread through the array each time:
// collecting into the scratch buffer may move the elements.
std::uint32_t byteAt(const ByteArray* bytes, std::int32_t i)
{
    return static_cast<std::uint8_t>(bytes->data()[i]);
}

// The number of bytes that follow a modified UTF-8 lead byte, or -1 for a byte that cannot
// lead a sequence.
int trailingBytes(std::uint32_t lead)
{
    if (lead < 0x80) return 0;
    // 0x80 to 0xBF are continuation bytes and cannot start a sequence. Leads from 0xF0 up are
    // refused below, so no sequence is longer than three bytes.
    if (lead < 0xC0) return -1;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    return -1;
}

// Decodes the sequence that starts at i (a lead byte with trailing > 0 bytes) into out and
// advances i past the bytes it took. A missing byte counts as zero bits.
void decodeUtf8Sequence(const ByteArray* bytes, std::int32_t& i, std::int32_t end, int trailing,
                        StringBuffer* out)
{
    const std::uint32_t lead = byteAt(bytes, i++);
    // The mask strips the length marker of the lead, and each further byte adds six bits: E3 81 82
    // gives 3, then 0xC1, then 0x3042.
    std::uint32_t unit = lead & (trailing == 1 ? 0x1F : 0x0F);
    bool malformed = false;
    for (int k = 0; k < trailing; ++k) {
        const std::uint32_t next = i < end ? byteAt(bytes, i++) : 0;
        // A byte that is no continuation is still consumed and contributes its low six bits, so a
        // malformed sequence yields one unit and is logged once.
        malformed = malformed || (next & 0xC0) != 0x80;
        unit = (unit << 6) | (next & 0x3F);
    }
    if (malformed) logFault("UTFDataFormatException");
    out->append(static_cast<char16_t>(unit));
}

}  // namespace

String* newStringFromChars(const CharArray* chars, std::int32_t offset, std::int32_t count)
{
    if (chars == nullptr) {
        logFault("String::init ca=null");
        return newString(0);
    }
    if (!rangeInside(offset, count, chars->m_length)) return newString(0);
    String* string = newString(count);
    if (string == nullptr) return nullptr;
    copyUnits(string->m_chars, chars->data() + offset, string->length());
    return string;
}

String* newStringFromBytes(const ByteArray* bytes, std::int32_t offset, std::int32_t count)
{
    if (!bytesInside(bytes, offset, count)) return newString(0);
    String* string = newString(count);
    if (string == nullptr) return nullptr;
    for (std::int32_t i = 0; i < string->length(); ++i) {
        string->m_chars[i] = static_cast<char16_t>(byteAt(bytes, offset + i));
    }
    return string;
}

String* newStringFromBytes(const ByteArray* bytes)
{
    // A null array is passed on with count 0 so that the null check in the called overload reports
    // it.
    return newStringFromBytes(bytes, 0, bytes == nullptr ? 0 : bytes->m_length);
}

String* newStringFromBytes(const ByteArray* bytes, std::int32_t offset, std::int32_t count,
                           const String* encoding)
{
    // This name and "SJIS" must match in exact case, unlike the two UTF-8 spellings.
    if (encoding == nullptr || encoding->equalsAscii("ISO-8859-1")) {
        return newStringFromBytes(bytes, offset, count);
    }
    if (encoding->equalsIgnoreCaseAscii("UTF-8") || encoding->equalsIgnoreCaseAscii("UTF8")) {
        return newStringFromUtf8(bytes, offset, count);
    }
    if (encoding->equalsAscii("SJIS")) return newStringFromSjis(bytes, offset, count);
    logFault("encoding not supported");
    return newString(0);
}

String* newStringFromBytes(const ByteArray* bytes, const String* encoding)
{
    return newStringFromBytes(bytes, 0, bytes == nullptr ? 0 : bytes->m_length, encoding);
}

String* newStringFromUtf8(const ByteArray* bytes, std::int32_t offset, std::int32_t count)
{
    if (!bytesInside(bytes, offset, count)) return newString(0);
    // The buffer is shared and comes back emptied, so nothing inside the loop may ask for it again
    // before the result has been copied out.
    StringBuffer* out = scratchBuffer();
    if (out == nullptr) return nullptr;
    const std::int32_t end = offset + count;
    for (std::int32_t i = offset; i < end;) {
        const int trailing = trailingBytes(byteAt(bytes, i));
        if (trailing == 0) {
            out->append(static_cast<char16_t>(byteAt(bytes, i++)));
        } else if (trailing > 0) {
            decodeUtf8Sequence(bytes, i, end, trailing, out);
        } else {
            // Stepping over one byte guarantees progress and lets decoding resume at the next
            // possible lead.
            logFault("UTFDataFormatException");
            ++i;
        }
    }
    return newStringFromBuffer(out, out->length());
}

String* newStringFromSjis(const ByteArray* bytes, std::int32_t offset, std::int32_t count)
{
    if (!bytesInside(bytes, offset, count)) return newString(0);
    StringBuffer* out = scratchBuffer();
    if (out == nullptr) return nullptr;
    const std::int32_t end = offset + count;
    for (std::int32_t i = offset; i < end;) {
        const std::uint32_t first = byteAt(bytes, i++);
        // Single-byte values keep their number as the unit. Any other byte is taken as the first
        // of a pair: 0x83 followed by 0x41 makes 0x8341.
        if (first < 0x80 || (first >= 0xA0 && first <= 0xDF)) {
            out->append(static_cast<char16_t>(first));
            continue;
        }
        std::uint32_t second = 0;
        if (i < end) {
            second = byteAt(bytes, i++);
        } else {
            logFault("SJISDataFormatException");
        }
        out->append(static_cast<char16_t>(first * 256 + second));
    }
    return newStringFromBuffer(out, out->length());
}
