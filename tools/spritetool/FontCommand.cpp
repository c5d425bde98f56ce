/*
 * Turns the font command's arguments into a font sprite and its character map, each written to its
 * own file. Every argument is parsed before the font is built, and nothing is written unless the
 * build reports no error.
 */
#include "tools/font/FontWriter.h"
#include "tools/spritetool/SpriteTool.h"

#include <charconv>

namespace spritetool {

namespace {

constexpr int kMaxPixelSize = 1000;

// RRGGBB in hex, made opaque.
std::uint32_t colourArgument(const std::string& text)
{
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    // The size test refuses shorter hex such as FFF, which would otherwise parse as 0x000FFF.
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError{};
    }
    return 0xFF000000 | rgb;
}

}  // namespace

void fontCommand(const std::vector<std::string>& args)
{
    if (args.size() < 5) throw UsageError{};
    font::FontSpec request;
    request.fontPath = args[0];
    request.pixelSize = numberArgument(args[1], 1, kMaxPixelSize);
    request.characters = utf16Of(args[2]);
    if (args.size() > 5) {
        // Colours on the command line replace the request's initial list instead of extending it.
        request.colours.clear();
        for (auto colour = args.begin() + 5; colour != args.end(); ++colour) {
            request.colours.push_back(colourArgument(*colour));
        }
    }
    const font::FontBytes font = font::writeFont(request);
    if (!font.error.empty()) throw Failure{font.error};
    writeFile(args[3], font.sprite);
    writeFile(args[4], font.charMap);
}

}  // namespace spritetool
