/*
 * Finds the distinct characters a set of UTF-8 texts needs from the font. drawnCharacters decodes
 * each text through utf16Of, drops the escapes and blanks, and sorts what is left.
 */
#include "tools/content/FontCharacters.h"

#include <algorithm>
#include <cstdint>

namespace content {

namespace {

constexpr char16_t kPaletteChange = 1;
constexpr char16_t kInlineFrame = 2;
constexpr char16_t kSpace = 32;
constexpr char16_t kReplacement = 0xFFFD;

// A byte starts a sequence of this length when its bits under mask equal pattern; the bits outside
// mask are payload. 0xE2 under 0xF0 is 0xE0: length 3, payload 2.
struct LeadByte {
    std::uint8_t mask;
    std::uint8_t pattern;
    int length;
};
constexpr LeadByte kLeadBytes[] = {
    {0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};

// The length of the sequence that lead starts, with its payload bits; 0 for a byte that
// starts none.
int sequenceLength(std::uint8_t lead, char32_t& bits)
{
    for (const LeadByte& form : kLeadBytes) {
        if ((lead & form.mask) == form.pattern) {
            bits = lead & static_cast<std::uint8_t>(~form.mask);
            return form.length;
        }
    }
    return 0;
}

// Above 0xFFFF a character becomes a surrogate pair: U+1F600 gives 0xD83D, 0xDE00.
void appendUnits(char32_t c, std::u16string& units)
{
    if (c < 0x10000) {
        units += static_cast<char16_t>(c);
        return;
    }
    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

}  // namespace

const std::vector<int>& drawnConstants()
{
    static const std::vector<int> s_indices = {32,  53,  54,  55,  56,  57,  95,  98,  111,
                                               112, 114, 115, 116, 117, 118, 122, 128, 129,
                                               167, 168, 169, 171, 172, 173, 174, 175};
    return s_indices;
}

std::u16string utf16Of(const std::string& utf8)
{
    std::u16string units;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const int length = sequenceLength(static_cast<std::uint8_t>(utf8[at]), c);
        bool valid = length > 0 && at + static_cast<std::size_t>(length) <= utf8.size();
        for (int i = 1; valid && i < length; ++i) {
            const auto next = static_cast<std::uint8_t>(utf8[at + static_cast<std::size_t>(i)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = c << 6 | (next & 0x3F);
        }
        appendUnits(valid ? c : kReplacement, units);
        // After a malformed sequence only one byte is skipped, so a valid character right behind
        // it is still found.
        at += valid ? static_cast<std::size_t>(length) : 1;
    }
    return units;
}

std::u16string drawnCharacters(const std::vector<std::string>& texts)
{
    std::u16string found;
    for (const std::string& text : texts) {
        const std::u16string units = utf16Of(text);
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Skips the escape's argument as well: A, 1, B, C yields A and C. An escape at the
            // very end just ends the loop.
            if (units[i] == kPaletteChange || units[i] == kInlineFrame) ++i;
            else if (units[i] > kSpace) found += units[i];
        }
    }
    std::sort(found.begin(), found.end());
    // unique removes adjacent repeats only, hence the sort first.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace content
