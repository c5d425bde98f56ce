#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The writer of text packs, the table of every text the game shows in one language.
// Content (after the item's type byte), little-endian: u32 text count n; n u32 end offsets
// (text i spans [end[i - 1], end[i]), end[-1] = 0); the texts' bytes in UTF-8.
namespace pack {

// The texts of a texts file: texts[id], "" where the file gives no text for an id.
struct TextSource {
    std::vector<std::string> texts;
    std::string error;  // "name:line: fault"; texts empty then
};

// A texts file: one entry a line, "ID TEXT": a decimal id, blanks, then the text to the end of
// the line (trailing blanks kept). Blank lines and lines starting with '#' are skipped. In the
// text, "\n" stands for a line break, "\xHH" for the byte HH (the font's control characters
// 1 and 2) and "\\" for one backslash; any other backslash stays as written, so the font's
// own escapes ("\^" bold, "\_" underline, "\0".."\9" palettes) pass through.
// Refuses a missing or repeated id, an id above 65535, and text that is not UTF-8 or holds a
// character above U+FFFF (the game decodes at most three-byte sequences).
[[nodiscard]] TextSource parseTexts(std::string_view source, std::string_view sourceName);

// The content of a text-pack item for these UTF-8 texts.
[[nodiscard]] std::vector<std::uint8_t> encodeTextPack(const std::vector<std::string>& texts);

}  // namespace pack
