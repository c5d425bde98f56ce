/*
 * Turns the lines of a texts file into a table indexed by id, and such a table into the bytes of a
 * pack. parseTexts cuts the source into lines and hands each entry to parseEntry, which splits off
 * the id, replaces the escapes, checks the resulting bytes and only then stores the text. The
 * helpers that can fail return the fault, and the first one ends the parse. encodeTextPack checks
 * nothing and writes the bytes as they come.
 */
#include "tools/pack/TextPackWriter.h"

#include <cstddef>

namespace pack {

namespace {

constexpr std::size_t kMaxId = 65535;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSkipped(std::string_view line)
{
    // Only a '#' in the first column makes a comment; after blanks it reaches splitEntry, which
    // refuses the line for want of an id.
    if (!line.empty() && line.front() == '#') return true;
    for (char c : line) {
        if (!isBlank(c)) return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits "ID TEXT" into the id and the text as written; the fault, or "".
std::string splitEntry(std::string_view line, std::size_t& id, std::string_view& text)
{
    std::size_t end = 0;
    while (end < line.size() && isDigit(line[end])) ++end;
    if (end == 0) return "no id at the start of the line";
    if (end < line.size() && !isBlank(line[end])) return "the id is not followed by a blank";
    const std::string_view digits = line.substr(0, end);
    id = 0;
    for (char c : digits) {
        id = id * 10 + static_cast<std::size_t>(c - '0');
        // Testing after every digit keeps id at 655359 or less, so a long run of digits cannot
        // overflow it.
        if (id > kMaxId) return "id " + std::string(digits) + " is above 65535";
    }
    while (end < line.size() && isBlank(line[end])) ++end;
    text = line.substr(end);
    return "";
}

// The text with "\n", "\xHH" and "\\" replaced; any other backslash stays. The fault, or "".
std::string unescape(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text gets '\0' as its next character, matches no escape and is
        // kept.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '\\' || (next != 'n' && next != 'x' && next != '\\')) {
            out += text[i];
        } else if (next != 'x') {
            out += next == 'n' ? '\n' : '\\';
            // Skipping the second character keeps it from starting another escape: two backslashes
            // and an "n" give one backslash and the letter, not a line break.
            ++i;
        } else {
            const int high = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            const int low = i + 3 < text.size() ? hexValue(text[i + 3]) : -1;
            if (high < 0 || low < 0) return "\"\\x\" needs two hex digits";
            out += static_cast<char>(high * 16 + low);
            i += 3;
        }
    }
    return "";
}

// The bytes of the sequence that lead starts (1..4); 0 for a byte that starts none.
int sequenceLength(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    // 0x80..0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms of
    // characters below 0x80.
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// The fault of a text that is not strict UTF-8 (overlong forms and surrogates refused) or
// that holds a character above U+FFFF, or "".
std::string checkUtf8(std::string_view text)
{
    // Indexed by sequence length: the smallest character that needs that many bytes. E0 80 80
    // decodes to 0, below 0x800, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int size = sequenceLength(lead);
        // The length is compared with the bytes left before the loop reads any, so a sequence cut
        // off by the end of the text is refused without reading past it.
        bool valid = size != 0 && static_cast<std::size_t>(size) <= text.size() - i;
        // The mask keeps the lead byte's payload bits. For E2 82 AC it is 0x0F, leaving 2; the two
        // following bytes then make 0x82 and 0x20AC.
        char32_t point = size == 1 ? lead : lead & (0x7F >> size);
        for (int k = 1; valid && k < size; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        valid = valid && point >= kSmallest[size] && point <= 0x10FFFF &&
                !(point >= 0xD800 && point <= 0xDFFF);
        if (!valid) return "the text is not UTF-8 (at byte " + std::to_string(i) + " of the text)";
        if (point > 0xFFFF) return "the text holds a character above U+FFFF";
        i += static_cast<std::size_t>(size);
    }
    return "";
}

// Reads one entry line into texts; the fault, or "".
std::string parseEntry(std::string_view line, std::vector<std::string>& texts,
                       std::vector<bool>& given)
{
    std::size_t id = 0;
    std::string_view written;
    if (std::string fault = splitEntry(line, id, written); !fault.empty()) return fault;
    // A separate record is needed because an entry may have an empty text, which looks the same in
    // texts as an id not seen yet.
    if (id < given.size() && given[id]) return "id " + std::to_string(id) + " given twice";
    std::string text;
    if (std::string fault = unescape(written, text); !fault.empty()) return fault;
    // Checked after unescaping, since "\xHH" can produce any byte: "\xC3\xA9" passes as one
    // character, "\xC3" alone does not.
    if (std::string fault = checkUtf8(text); !fault.empty()) return fault;
    // Ids may come in any order. Both vectors grow together, and the ids skipped over stay "" and
    // not given.
    if (id >= texts.size()) {
        texts.resize(id + 1);
        given.resize(id + 1);
    }
    texts[id] = std::move(text);
    given[id] = true;
    return "";
}

void putLittleEndian32(std::vector<std::uint8_t>& out, std::size_t value)
{
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

}  // namespace

TextSource parseTexts(std::string_view source, std::string_view sourceName)
{
    TextSource result;
    std::vector<bool> given;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        // Skipped lines count too, so a fault names the line's true place in the source.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (isSkipped(line)) continue;
        if (std::string fault = parseEntry(line, result.texts, given); !fault.empty()) {
            return {{}, std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + fault};
        }
    }
    return result;
}

std::vector<std::uint8_t> encodeTextPack(const std::vector<std::string>& texts)
{
    std::vector<std::uint8_t> out;
    putLittleEndian32(out, texts.size());
    std::size_t end = 0;
    for (const std::string& text : texts) {
        // The ends are running totals: "ab", "" and "c" give 2, 2 and 3, an empty text repeating
        // the end before it.
        end += text.size();
        putLittleEndian32(out, end);
    }
    for (const std::string& text : texts) out.insert(out.end(), text.begin(), text.end());
    return out;
}

}  // namespace pack
