#pragma once

#include "tools/font/FontWriter.h"

#include <string>

// The game's one font design, as the default archive stores it: DejaVu Sans in a line of
// 27 pixels (ascent 21, descent 6), five palettes (the text colours the screens use), holding
// every character of the texts given besides printable ASCII, and zero-advance frames for the
// icon markers of the texts (characters 3..7).
namespace font {

// The font file the game's font is rasterised from.
inline constexpr const char* kGameFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// textCharacters: every character the texts and drawn constants use (repeats allowed; units
// below the space are left out, as the game draws none of them). A character the font file
// lacks is refused, with the error naming it.
[[nodiscard]] FontBytes writeGameFont(const std::u16string& textCharacters);

}  // namespace font
