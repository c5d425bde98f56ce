#pragma once

#include <string>
#include <vector>

// The characters that the game font must hold for the texts it draws.
namespace content {

// The string constants that the game draws with the font (separators, signs, the number
// prefix, the icon markers).
[[nodiscard]] const std::vector<int>& drawnConstants();

// Every character that drawing these UTF-8 texts meets, sorted and without repeats. Left
// out: units below 32 with the unit after 1 (a palette) or 2 (a glyph frame), since the
// font's escapes draw nothing of them, and the space, which every font holds.
[[nodiscard]] std::u16string drawnCharacters(const std::vector<std::string>& texts);

// The UTF-16 units of UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
[[nodiscard]] std::u16string utf16Of(const std::string& utf8);

}  // namespace content
