/*
 * Moves whole files between disk and memory, and turns argument text into UTF-16 or a bounded
 * integer. Text is decoded one code point at a time: the lead byte gives the length and first
 * bits, and each later byte adds six more. Bad files and bad text throw Failure with a message,
 * while a bad number throws UsageError.
 */
#include "tools/spritetool/SpriteTool.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace spritetool {

namespace {

struct LeadByte {
    unsigned char mask;
    unsigned char pattern;
    int length;
};
// A lead byte fits a row when its bits under mask equal pattern. Continuation bytes 0x80 to 0xBF
// fit none.
constexpr LeadByte kLeadBytes[] = {
    {0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};

// The length of the sequence that lead starts, with the bits it carries; 0 for a byte that
// starts none.
int sequenceLength(unsigned char lead, char32_t& bits)
{
    for (const LeadByte& form : kLeadBytes) {
        if ((lead & form.mask) == form.pattern) {
            bits = lead & static_cast<unsigned char>(~form.mask);
            return form.length;
        }
    }
    return 0;
}

// The character at utf8[at..], advancing at; throws for a malformed, overlong or surrogate
// sequence.
char32_t nextCharacter(const std::string& utf8, std::size_t& at)
{
    // The lowest value allowed for each length, indexed by length: C1 81 decodes to 0x41, below
    // 0x80, so it is refused as overlong.
    constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = 0;
    const int length = sequenceLength(static_cast<unsigned char>(utf8[at]), c);
    if (length == 0 || at + static_cast<std::size_t>(length) > utf8.size()) {
        throw Failure{"the text is not UTF-8"};
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) throw Failure{"the text is not UTF-8"};
        c = c << 6 | (next & 0x3F);
    }
    if (c < kLowest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        throw Failure{"the text is not UTF-8"};
    }
    at += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{path + ": cannot read"};
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) throw Failure{path + ": cannot read"};
    return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails this late is caught by the
    // test below.
    out.close();
    if (!out) throw Failure{path + ": cannot write"};
}

std::u16string utf16Of(const std::string& utf8)
{
    std::u16string units;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCharacter(utf8, at);
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            // For 0x1F600 the remainder is 0xF600, giving the pair 0xD83D, 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

int numberArgument(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so the end test is what refuses "12px"; empty text
    // gives an error.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError{};
    }
    return value;
}

}  // namespace spritetool
