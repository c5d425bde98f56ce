/*
 * Names are converted between UTF-8 and modified UTF-8 by way of an unpacked form. toModifiedUtf8
 * decodes strictly to code points, splits those above U+FFFF into surrogates and encodes each unit
 * by itself. fromModifiedUtf8 decodes to UTF-16 units and leaves the joining of pairs to
 * utf8OfUnits, which also serves callers that already hold units. The two decoders differ on
 * purpose in what they accept, so a change to one does not carry over to the other.
 */
#include "tools/archive/ModifiedUtf8.h"

#include <cstdint>
#include <vector>

namespace archive {

namespace {

// The bytes of the sequence that lead starts (1..4); 0 for a byte that starts none.
int utf8Length(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    // 80 to BF only continue a sequence, and C0 and C1 could only start overlong forms.
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// The code points of a UTF-8 text; none for overlong forms, surrogates or a cut sequence.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text)
{
    // Indexed by sequence length: the smallest code point that needs that many bytes. E0 80 80
    // decodes to 0, below 0x800, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int size = utf8Length(lead);
        if (size == 0 || static_cast<std::size_t>(size) > text.size() - i) return std::nullopt;
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. A
        // single byte is taken whole, as 0x7F >> 1 would lose a bit.
        char32_t point = size == 1 ? lead : lead & (0x7F >> size);
        for (int k = 1; k < size; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
        // The lead alone does not settle the upper limit: F4 90 80 80 has a valid lead but gives
        // 0x110000.
        if (point < kSmallest[size] || point > 0x10FFFF || surrogate) return std::nullopt;
        points.push_back(point);
        i += size;
    }
    return points;
}

// One UTF-16 unit in the modified form: one, two or three bytes.
void appendUnit(std::string& out, char16_t unit)
{
    // Zero is kept out of this branch so that it takes the two-byte form C0 80.
    if (unit != 0 && unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

void appendUtf8(std::string& out, char32_t point)
{
    // Zero stays a single byte here, unlike in appendUnit.
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The UTF-16 units of a modified UTF-8 text, decoded as readUTF decodes it.
std::optional<std::vector<char16_t>> decodeUnits(std::string_view text)
{
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // Leads from F0 up are refused, since a unit has 16 bits and three bytes hold them. There
        // is no test for overlong forms, which lets C0 80 through as U+0000 but also reads C1 81
        // as 'A'; surrogates pass as plain units.
        const int size = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 0;
        if (size == 0 || static_cast<std::size_t>(size) > text.size() - i) return std::nullopt;
        std::uint32_t unit = size == 1 ? lead : lead & (0x7F >> size);
        for (int k = 1; k < size; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            unit = (unit << 6) | (next & 0x3F);
        }
        units.push_back(static_cast<char16_t>(unit));
        i += size;
    }
    return units;
}

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> toModifiedUtf8(std::string_view utf8)
{
    const auto points = decodeUtf8(utf8);
    if (!points) return std::nullopt;
    std::string out;
    for (const char32_t point : *points) {
        // decodeUtf8 has refused surrogates, so a point below 0x10000 is a character that fits one
        // unit.
        if (point < 0x10000) {
            appendUnit(out, static_cast<char16_t>(point));
            continue;
        }
        // Leaves at most 20 bits, ten for each surrogate. U+1F600 gives 0xF600, hence D83D and
        // DE00, written as ED A0 BD ED B8 80.
        const char32_t above = point - 0x10000;
        appendUnit(out, static_cast<char16_t>(0xD800 + (above >> 10)));
        appendUnit(out, static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
    }
    return out;
}

std::optional<std::string> fromModifiedUtf8(std::string_view modified)
{
    const auto units = decodeUnits(modified);
    if (!units) return std::nullopt;
    return utf8OfUnits({units->data(), units->size()});
}

std::string utf8OfUnits(std::u16string_view units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (isHigh(unit) && i + 1 < units.size() && isLow(units[i + 1])) {
            // Steps over the low surrogate too, so the loop does not meet it again as an unpaired
            // one.
            const char16_t low = units[++i];
            // The reverse of the split in toModifiedUtf8: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
        } else if (isHigh(unit) || isLow(unit)) {
            // An unpaired D800 becomes ED A0 80. That is not valid UTF-8, so toModifiedUtf8
            // refuses a name that contains it.
            appendUnit(out, unit);
        } else {
            // Turns the C0 80 of a stored name back into one zero byte, so the result can contain
            // NULs.
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace archive
