#pragma once

#include <string>

class ASprite;
class String;

// Which characters of a text a font can draw, as the game's text drawing meets them: its
// control units (a palette change, an inline frame, each with the unit after it) and its
// escapes ("\^", "\_", "\0".."\9") are skipped, and the space and the units below it draw no
// glyph. A character that the font's map lacks is drawn as the font's box.
namespace contentcheck {

// The distinct UTF-16 units of text that the font's character map lacks, in the order of
// their first use; empty when the font draws every one.
[[nodiscard]] std::u16string missingCharacters(const String* text, const ASprite& font);

}  // namespace contentcheck
