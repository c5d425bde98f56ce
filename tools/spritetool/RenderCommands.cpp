#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "engine/TypedArray.h"
#include "runtime/ClassTable.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/archive/ModifiedUtf8.h"
#include "tools/contentcheck/FontCoverage.h"
#include "tools/sprite/PngFile.h"
#include "tools/spritetool/SpriteTool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;

namespace spritetool {

namespace {

constexpr int kMaxPaletteArgument = 15;
constexpr int kMaxFrameArgument = 65535;
constexpr char16_t kFirstSurrogate = 0xD800;
constexpr char16_t kLastSurrogate = 0xDFFF;

ByteArray* gameBytesOf(const std::vector<std::uint8_t>& bytes)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
    if (array == nullptr) throw Failure{"no room for " + std::to_string(bytes.size()) + " bytes"};
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

// The sprite of path as the game keeps it: loaded, every palette's images made, the raw
// data dropped; drawing with palette.
ASprite* loadSprite(const std::string& path, int palette)
{
    ASprite* sprite = newObject<ASpriteEx>();
    if (!sprite->load(gameBytesOf(readFile(path)), 0))
        throw Failure{path + ": the game does not load it"};
    if (palette >= sprite->m_paletteCount) {
        throw Failure{path + ": no palette " + std::to_string(palette) + " (it has " +
                      std::to_string(sprite->m_paletteCount) + ")"};
    }
    for (std::int32_t p = 0; p < sprite->m_paletteCount; ++p)
        sprite->buildCacheImages(p, 0, -1, -1);
    sprite->freeImageData();
    sprite->m_currentPalette = palette;
    return sprite;
}

void setCharMap(ASprite* font, const std::string& path)
{
    auto* stream = newObject<java_io_ByteArrayInputStream>(gameBytesOf(readFile(path)));
    Object* map = TypedArray::readTypedArray(stream);
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) {
        throw Failure{path + ": not a short typed array"};
    }
    font->setCharMap(static_cast<ShortArray*>(map));
}

// The w x h pixels that draw leaves on an image of background (opaque RGB).
std::vector<std::uint32_t> drawnOn(std::int32_t background, std::int32_t w, std::int32_t h,
                                   const std::function<void(Graphics*)>& draw)
{
    Image* image = Image::createImage(w, h);
    if (image == nullptr)
        throw Failure{"no picture of " + std::to_string(w) + " x " + std::to_string(h)};
    Graphics* g = image->getGraphics();
    g->setColor(background);
    g->fillRect(0, 0, w, h);
    draw(g);
    IntArray* argb = newIntArray(w * h);
    image->getRGB(argb, 0, w, 0, 0, w, h);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(argb->data());
    return {pixels, pixels + static_cast<std::size_t>(w) * h};
}

std::int32_t channel(std::uint32_t argb, int shift)
{
    return static_cast<std::int32_t>((argb >> shift) & 0xFF);
}

// The game's mutable images are opaque, so a pixel drawn with alpha a in colour c is found
// from its two blends: over black a * c, over white a * c + (1 - a) * 255, channel by channel.
std::uint32_t unblended(std::uint32_t onBlack, std::uint32_t onWhite)
{
    constexpr int kShifts[] = {16, 8, 0};
    std::int32_t spread = 0;
    for (int shift : kShifts) spread += channel(onWhite, shift) - channel(onBlack, shift);
    const std::int32_t alpha = std::clamp(255 - (spread + 1) / 3, 0, 255);
    if (alpha == 0) return 0;
    std::uint32_t argb = static_cast<std::uint32_t>(alpha) << 24;
    for (int shift : kShifts) {
        const std::int32_t c = std::min(255, (channel(onBlack, shift) * 255 + alpha / 2) / alpha);
        argb |= static_cast<std::uint32_t>(c) << shift;
    }
    return argb;
}

// A picture of what draw leaves on a transparent background of w x h.
sprite::Picture picture(std::int32_t w, std::int32_t h, const std::function<void(Graphics*)>& draw)
{
    const std::vector<std::uint32_t> onBlack = drawnOn(0x000000, w, h, draw);
    const std::vector<std::uint32_t> onWhite = drawnOn(0xFFFFFF, w, h, draw);
    sprite::Picture result{w, h, {}};
    for (std::size_t i = 0; i < onBlack.size(); ++i)
        result.argb.push_back(unblended(onBlack[i], onWhite[i]));
    return result;
}

void savePicture(const std::string& path, const sprite::Picture& picture)
{
    if (std::string error = sprite::writePng(path, picture); !error.empty()) throw Failure{error};
}

// "U+00E9 \"é\"" for a unit that is a character of its own; "U+D83C" for half of a pair.
std::string characterName(char16_t unit)
{
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", unsigned{unit});
    if (unit >= kFirstSurrogate && unit <= kLastSurrogate) return code;
    return code + (" \"" + archive::utf8OfUnits({&unit, 1}) + "\"");
}

// One line on standard error naming the characters of text that the font draws as boxes.
void reportMissingCharacters(const std::string& fontPath, const String* text, const ASprite& font)
{
    const std::u16string missing = contentcheck::missingCharacters(text, font);
    if (missing.empty()) return;
    std::string names;
    for (char16_t unit : missing) names += (names.empty() ? "" : ", ") + characterName(unit);
    std::fprintf(stderr, "spritetool: %s has no %s: drawn as boxes\n", fontPath.c_str(),
                 names.c_str());
}

int paletteArgument(const std::vector<std::string>& args, std::size_t at)
{
    return args.size() > at ? numberArgument(args[at], 0, kMaxPaletteArgument) : 0;
}

}  // namespace

void frameCommand(const std::vector<std::string>& args)
{
    if (args.size() != 3 && args.size() != 4) throw UsageError{};
    const int frame = numberArgument(args[1], 0, kMaxFrameArgument);
    ASprite* sprite = loadSprite(args[0], paletteArgument(args, 3));
    if (frame >= sprite->getFrameCount()) {
        throw Failure{args[0] + ": no frame " + args[1] + " (it has " +
                      std::to_string(sprite->getFrameCount()) + ")"};
    }
    const std::int32_t w = sprite->getFrameWidth(frame);
    const std::int32_t h = sprite->getFrameHeight(frame);
    if (w < 1 || h < 1) throw Failure{args[0] + ": frame " + args[1] + " has an empty rectangle"};
    // The rectangle's corner, from the frame's origin, goes to the picture's corner.
    const std::int32_t x = sprite->m_frameRects->data()[4 * frame];
    const std::int32_t y = sprite->m_frameRects->data()[4 * frame + 1];
    savePicture(args[2],
                picture(w, h, [&](Graphics* g) { sprite->paintFrame(g, frame, -x, -y, 0); }));
}

void textCommand(const std::vector<std::string>& args)
{
    if (args.size() != 4 && args.size() != 5) throw UsageError{};
    const std::u16string units = utf16Of(args[2]);
    ASprite* font = loadSprite(args[0], paletteArgument(args, 4));
    setCharMap(font, args[1]);
    String* text = newStringFromUnits(units.data(), static_cast<std::int32_t>(units.size()));
    font->updateStringSize(text);
    const std::int32_t w = statics().ASprite_s_textWidth;
    const std::int32_t h = statics().ASprite_s_textHeight;
    if (w < 1 || h < 1)
        throw Failure{"the text measures " + std::to_string(w) + " x " + std::to_string(h)};
    // Escapes in the text may leave bold or underline on: both drawings start alike.
    const std::int8_t bold = font->m_bold;
    const std::int8_t underline = font->m_underline;
    savePicture(args[3], picture(w, h, [&](Graphics* g) {
                    font->m_bold = bold;
                    font->m_underline = underline;
                    font->drawString(g, text, 0, 0, 0, true);
                }));
    reportMissingCharacters(args[0], text, *font);
}

}  // namespace spritetool
