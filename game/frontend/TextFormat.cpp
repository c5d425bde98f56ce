/*
 * Builds the texts for times and numbers and measures how a text wraps in a layout element. Digits
 * are computed here, while separators, padding, prefix and sign come from string constants. Times
 * and numbers each have their own buffer in the static fields, made on first use and emptied at
 * the start of every call.
 */
#include "game/core/cGame.h"

#include "engine/ASprite.h"
#include "game/frontend/LayoutWalk.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::int32_t kEmptyText = 46;
constexpr std::int32_t kPadDigit = 56;
constexpr std::int32_t kTimeSeparator = 57;
constexpr std::int32_t kNumberPrefix = 167;
constexpr std::int32_t kThousands = 168;
constexpr std::int32_t kSignPiece = 169;
constexpr std::int32_t kNumberBufferChars = 32;

// The units of a string constant, copied out of the buffer heap; none for a missing one.
std::u16string constantUnits(std::int32_t index)
{
    const String* text = getStringConstant(index);
    if (text == nullptr) return {};
    return std::u16string(text->chars(), static_cast<std::size_t>(text->length()));
}

void appendUnits(StringBuffer* buffer, const std::u16string& units, std::size_t from,
                 std::size_t to)
{
    // Stops at the end of units as well as at to, so a range that is too long is cut short.
    for (std::size_t i = from; i < to && i < units.size(); ++i) buffer->append(units[i]);
}

void appendAll(StringBuffer* buffer, const std::u16string& units)
{
    appendUnits(buffer, units, 0, units.size());
}

// The buffer kept in field, emptied; made when there is none yet.
StringBuffer* emptied(StringBuffer*& field)
{
    // field is a reference, so the new buffer is stored in the static field and found again by the
    // next call.
    if (field == nullptr) field = newStringBuffer(kNumberBufferChars);
    if (field != nullptr) field->setLength(0);
    return field;
}

String* textOf(StringBuffer* buffer)
{
    // Without a buffer the caller still gets a string constant instead of a half-built text.
    return buffer != nullptr ? buffer->toString() : getStringConstant(kEmptyText);
}

// The prefix of every number; a negative one carries the sign piece inside it.
std::u16string numberPrefix(bool negative)
{
    const std::u16string prefix = constantUnits(kNumberPrefix);
    if (!negative) return prefix;
    // The first two units of the prefix, the sign piece, then the whole prefix again. substr
    // accepts a prefix shorter than two units and takes what there is.
    return prefix.substr(0, 2) + constantUnits(kSignPiece) + prefix;
}

std::u16string decimalUnits(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    // Decimal digits are plain ASCII, so widening each char gives the right UTF-16 unit.
    return std::u16string(digits.begin(), digits.end());
}

// Separators before the last three and the last six units of t; longer numbers keep their
// leading units in one group.
void appendGrouped(StringBuffer* buffer, const std::u16string& t)
{
    // The caller must pass more than three units: n is unsigned, and n - 3 would wrap round below
    // that. Seven units 1234567 give 1, 234 and 567; ten units 2147483648 give 2147, 483 and 648.
    const std::size_t n = t.size();
    std::size_t i = 0;
    if (n > 6) {
        appendUnits(buffer, t, 0, n - 6);
        appendAll(buffer, constantUnits(kThousands));
        i = n - 6;
    }
    // Starts at 0 for four to six units, else just after the leading group.
    appendUnits(buffer, t, i, n - 3);
    appendAll(buffer, constantUnits(kThousands));
    appendUnits(buffer, t, n - 3, n);
}

}  // namespace

String* TextFormat::formatTime(std::int32_t seconds)
{
    StringBuffer* buffer = emptied(statics().cGame_s_numberBuffer);
    if (buffer == nullptr) return textOf(nullptr);
    // Negative times are shown as zero.
    std::int32_t s = std::max(seconds, 0);
    std::int32_t h = 0;
    std::int32_t m = 0;
    if (s >= 60) {
        m = s / 60;
        if (m >= 60) {
            // Taken from s before it is cut to the seconds below. For 3725, m is first 62 and h is
            // 1; then m becomes 2 and s becomes 5, giving 1, 02 and 05.
            h = s / 3600;
            buffer->append(h);
            appendAll(buffer, constantUnits(kTimeSeparator));
            m -= h * 60;
        }
        s %= 60;
        // Minutes are padded only behind an hour: 65 seconds give 1 and 05, without a leading
        // zero.
        if (h > 0 && m < 10) appendAll(buffer, constantUnits(kPadDigit));
    }
    buffer->append(m);
    appendAll(buffer, constantUnits(kTimeSeparator));
    if (s < 10) appendAll(buffer, constantUnits(kPadDigit));
    buffer->append(s);
    return textOf(buffer);
}

// In 64 bits, so that the most negative value has its magnitude.
String* TextFormat::formatNumber(std::int32_t value)
{
    StringBuffer* buffer = emptied(statics().cGame_s_numberBuffer2);
    if (buffer == nullptr) return textOf(nullptr);
    const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : std::int64_t{value};
    appendAll(buffer, numberPrefix(value < 0));
    const std::u16string digits = decimalUnits(magnitude);
    const std::u16string t = constantUnits(kEmptyText) + digits;
    // Short texts need no separator, and this test also keeps appendGrouped's precondition.
    if (t.size() <= 3) {
        appendAll(buffer, digits);
    } else {
        appendGrouped(buffer, t);
    }
    appendAll(buffer, constantUnits(kEmptyText));
    return textOf(buffer);
}

std::int32_t TextFormat::wrapIntoElement(String* text, std::int32_t layout, std::int32_t element)
{
    // This replaces the shared current element, so a caller that was editing one must store it
    // first. If the layout has no such element, the sprite and width used below are those of
    // whichever element is current afterwards.
    cGame::loadLayoutElement(layout, element);
    const StaticFields& f = statics();
    ASprite* font = layout::interfaceSprite(f.cGame_s_elemSprite);
    if (font == nullptr) return -1;
    ShortArray* lines = font->wrapText(text, f.cGame_s_elemW);
    if (lines == nullptr || lines->m_length < 1) return -1;
    // The result is the first entry of the wrapped line table; -1 means there was no font or no
    // table.
    return lines->data()[0];
}
