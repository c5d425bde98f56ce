#include "tools/font/GameFont.h"

namespace font {

namespace {

// DejaVu Sans at 22 pixels has an ascent of 21 and a descent of 6: a line of 27 pixels, which
// fits the softkey plates (40 high), the 70-pixel list rows and the 40-pixel calendar cells.
constexpr std::int32_t kPixelSize = 22;
// Dialogs, message boxes and the help page set 3 at run time; the other texts keep it.
constexpr std::int32_t kLineSpacing = 3;

constexpr char16_t kFirstMarker = 3;
constexpr char16_t kLastMarker = 7;
constexpr char16_t kSpace = 32;
constexpr char16_t kLastAscii = 126;

// The text colours by palette number.
const std::vector<std::uint32_t>& gameColours()
{
    static const std::vector<std::uint32_t> s_colours = {
        0xFFFFFFFF,  // 0: normal and selected text
        0xFFC9C1DE,  // 1: alternative and unselected text, a light lavender grey
        0xFFFFC83D,  // 2: the HUD counter above the target, gold
        0xFF24163A,  // 3: free; a dark ink for light grounds
        0xFFFFEFA6,  // 4: the finale lines, a warm light yellow on the purple ground
    };
    return s_colours;
}

// Printable ASCII after the space, then the texts' characters. Units below the space draw
// nothing: the escapes 1 and 2, and the markers, which go to silent frames.
std::u16string glyphCharacters(const std::u16string& textCharacters)
{
    std::u16string characters;
    for (char16_t c = kSpace + 1; c <= kLastAscii; ++c) characters += c;
    for (char16_t c : textCharacters) {
        if (c > kSpace) characters += c;
    }
    return characters;
}

std::u16string markerCharacters()
{
    std::u16string markers;
    for (char16_t c = kFirstMarker; c <= kLastMarker; ++c) markers += c;
    return markers;
}

}  // namespace

FontBytes writeGameFont(const std::u16string& textCharacters)
{
    FontSpec request;
    request.fontPath = kGameFontPath;
    request.pixelSize = kPixelSize;
    request.characters = glyphCharacters(textCharacters);
    request.silentCharacters = markerCharacters();
    request.colours = gameColours();
    request.lineSpacing = kLineSpacing;
    return writeFont(request);
}

}  // namespace font
