/*
 * Turns the characters of a typeface into a game font: a sprite with a frame for each character,
 * and a map from characters to frames. writeFont first refuses requests that the later steps could
 * not handle, then rasterises through FreeType, builds the sprite's source, encodes it and encodes
 * the map. The order of the characters ties the two outputs together, because buildSource appends
 * frames in that order while charMapValues works out the same numbers from positions alone. Each
 * step hands back an error text, empty on success, and the first error ends the work with no bytes
 * returned.
 */
#include "tools/font/FontWriter.h"

#include "tools/pack/TypedArrayWriter.h"
#include "tools/sprite/SpriteWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <utility>

namespace font {

namespace {

constexpr std::size_t kMaxColours = 16;
constexpr char16_t kHighestCharacter = 0x7FFF;
constexpr char16_t kSpace = 32;
// Frame modules name their module by one byte.
constexpr std::size_t kMaxModules = 256;
constexpr std::int32_t kMaxBuckets = 32767;  // the map's first value is read as a signed short
constexpr std::int32_t kLevels = 16;         // coverage levels: palette entries 0..15
// 255 / 15 is 17 without remainder, so the highest level gets full opacity: 15 x 17 = 255.
constexpr std::int32_t kAlphaStep = 255 / (kLevels - 1);
constexpr std::int32_t kEmptyModule = 0;
constexpr std::int32_t kBoxModule = 1;
// Frame 0 holds the metrics and frame 1 the box, so the character at position i has frame i + 2.
// These numbers must follow the order in which buildSource adds frames.
constexpr std::int32_t kMissingFrame = 1;
constexpr std::int32_t kFirstGlyphFrame = 2;

std::string hexOf(char16_t c)
{
    // Room for "U+", the four digits of any 16-bit unit and the closing zero, seven bytes in all.
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// A rasterised glyph: its picture as coverage levels, from 0 (transparent) to kLevels - 1
// (the full colour), row by row from the top.
struct Glyph {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;  // from the pen to the picture's left edge
    std::int32_t top = 0;   // from the baseline up to the picture's top edge
    std::int32_t advance = 0;
    std::vector<std::uint8_t> levels;

    // Also false for an empty picture, such as a space; such a glyph then takes none of the
    // limited module numbers.
    bool hasPixels() const
    {
        return std::any_of(levels.begin(), levels.end(), [](std::uint8_t v) { return v != 0; });
    }
};

struct Metrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t height() const { return ascent + descent; }
};

// Owns the FreeType handle and releases it only if it was created. Copying is deleted, since two
// owners would release it twice.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() { m_error = FT_Init_FreeType(&m_library); }
    ~FreeTypeLibrary()
    {
        if (m_error == 0) FT_Done_FreeType(m_library);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool ready() const { return m_error == 0; }
    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
    FT_Error m_error = 0;
};

// Owns one face of the library. It must be destroyed before the library, which frees its remaining
// faces when it closes; rasterise ensures this by declaring the face second.
class FreeTypeFace {
public:
    FreeTypeFace(FT_Library library, const std::string& path)
    {
        m_error = FT_New_Face(library, path.c_str(), 0, &m_face);
    }
    ~FreeTypeFace()
    {
        if (m_error == 0) FT_Done_Face(m_face);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Error error() const { return m_error; }
    FT_Face get() const { return m_face; }

private:
    FT_Face m_face = nullptr;
    FT_Error m_error = 0;
};

// FreeType counts in 64ths of a pixel. Adding 32 before the shift rounds to the nearest pixel: 100
// (about 1.56) gives 132 >> 6 = 2. Halves go up, also below zero: -96 gives -1.
std::int32_t roundedPixels(FT_Pos value) { return static_cast<std::int32_t>((value + 32) >> 6); }

// Later steps rely on these limits without testing again: buildSource takes the first colour,
// charMapValues divides by the bucket count, and the map holds characters as signed 16-bit values.
std::string refusal(const FontSpec& request)
{
    if (request.colours.empty() || request.colours.size() > kMaxColours) {
        return std::to_string(request.colours.size()) + " colours: a font has 1 to 16";
    }
    if (request.buckets < 1 || request.buckets > kMaxBuckets) {
        return std::to_string(request.buckets) + " buckets: the map has 1 to 32767";
    }
    if (request.pixelSize < 1)
        return "pixel size " + std::to_string(request.pixelSize) + " is below 1";
    for (char16_t c : request.characters) {
        if (c > kHighestCharacter) return hexOf(c) + ": the map holds characters up to U+7FFF";
        // Together with the test of silent characters this keeps the two sets apart, so no
        // character can get two frames.
        if (c < kSpace) return hexOf(c) + ": a control character, which texts never draw";
    }
    for (char16_t c : request.silentCharacters) {
        // Character 0 marks the map's empty buckets.
        if (c == 0 || c >= kSpace) return hexOf(c) + ": a silent character is a control character";
    }
    return "";
}

// characters followed by those of requested it lacks, in order, each once.
std::u16string withDistinct(std::u16string characters, const std::u16string& requested)
{
    for (char16_t c : requested) {
        // A repeated character would otherwise get a second frame and a second pair in the map.
        if (characters.find(c) == std::u16string::npos) characters += c;
    }
    return characters;
}

// Coverage 0..255 to the nearest of the levels.
std::uint8_t levelOf(std::uint8_t coverage)
{
    // Adding 127, half of 255, rounds to the nearest level: coverage 8 gives 247 / 255 = 0, 9
    // gives 262 / 255 = 1, and 255 gives 15.
    return static_cast<std::uint8_t>((coverage * (kLevels - 1) + 127) / 255);
}

// Copies everything out of the slot, because FreeType reuses it for the next character loaded.
Glyph glyphOf(const FT_GlyphSlot slot)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.width = static_cast<std::int32_t>(bitmap.width);
    glyph.height = static_cast<std::int32_t>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = roundedPixels(slot->advance.x);
    for (std::int32_t r = 0; r < glyph.height; ++r) {
        // Rows lie pitch bytes apart, which can be more than the width when they are padded.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
        for (std::int32_t c = 0; c < glyph.width; ++c) glyph.levels.push_back(levelOf(row[c]));
    }
    return glyph;
}

// The anti-aliased glyph of c, or the error.
std::string renderGlyph(FT_Face face, char16_t c, Glyph& glyph)
{
    // Asked before loading, because for an unmapped character FreeType would load the typeface's
    // own missing-glyph picture and report success.
    if (FT_Get_Char_Index(face, c) == 0) return "the font lacks " + hexOf(c);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return hexOf(c) + ": FreeType cannot render it";
    // A glyph without rows, such as the space, has no pixels to read, so its pixel mode does not
    // matter.
    if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face->glyph->bitmap.rows > 0) {
        return hexOf(c) + ": FreeType gave no 8-bit coverage";
    }
    glyph = glyphOf(face->glyph);
    return "";
}

// The glyph of a character the map does not hold: a hollow box of about the height of a
// capital, standing on the baseline with a pixel of room on either side.
Glyph missingBox(const Metrics& metrics)
{
    Glyph box;
    // At least 3 pixels each way leaves a hollow middle. An ascent of 18 gives a height of 12, a
    // width of 7 and an advance of 9.
    box.height = std::max(3, metrics.ascent * 2 / 3);
    box.width = std::max(3, box.height * 3 / 5);
    box.left = 1;
    // With the top as high as the box is tall, its lowest row rests on the baseline.
    box.top = box.height;
    box.advance = box.width + 2;
    for (std::int32_t r = 0; r < box.height; ++r) {
        for (std::int32_t c = 0; c < box.width; ++c) {
            const bool edge = r == 0 || c == 0 || r == box.height - 1 || c == box.width - 1;
            box.levels.push_back(edge ? kLevels - 1 : 0);
        }
    }
    return box;
}

// One colour in rising opacity; the top byte of colour is dropped. Level 8 of 0x123456 is
// 0x88123456, as 8 x 17 = 136. All palettes share these steps, so a glyph keeps its shape in each.
std::vector<std::uint32_t> paletteOf(std::uint32_t colour)
{
    std::vector<std::uint32_t> palette;
    for (std::int32_t i = 0; i < kLevels; ++i) {
        palette.push_back(static_cast<std::uint32_t>(i * kAlphaStep) << 24 | (colour & 0xFFFFFF));
    }
    return palette;
}

// Module pixels are the colours of palette 0, one a level.
sprite::Module imageModule(const Glyph& glyph, const std::vector<std::uint32_t>& palette)
{
    sprite::Module module;
    module.width = glyph.width;
    module.height = glyph.height;
    module.pixels = {glyph.width, glyph.height, {}};
    // The entries differ in alpha even for black, so a pixel's colour still identifies its level.
    for (std::uint8_t level : glyph.levels) module.pixels.argb.push_back(palette[level]);
    return module;
}

// The advance, then the picture (when it has pixels, as image module `module`).
sprite::Frame glyphFrame(const Glyph& glyph, const Metrics& metrics, std::int32_t module)
{
    sprite::Frame frame;
    // An empty module draws nothing, so its x offset is free to carry the advance. It comes first
    // in every glyph frame, with or without a picture after it.
    frame.modules.push_back({kEmptyModule, glyph.advance, 0, 0});
    // Frame y runs downward from the baseline while top counts upward, hence the sign: a top of 12
    // puts the picture at y -12.
    if (module >= 0) frame.modules.push_back({module, glyph.left, -glyph.top, 0});
    // Left, top, width and height: the full line height for every glyph, whatever the size of its
    // picture.
    const std::int32_t rect[4] = {0, -metrics.ascent, glyph.advance, metrics.height()};
    std::copy(std::begin(rect), std::end(rect), std::begin(frame.rect));
    return frame;
}

// Same form as a glyph frame, but with an advance and a width of 0, so the character takes no room
// and shows nothing.
sprite::Frame silentFrame(const Metrics& metrics)
{
    sprite::Frame frame;
    frame.modules.push_back({kEmptyModule, 0, 0, 0});
    const std::int32_t rect[4] = {0, -metrics.ascent, 0, metrics.height()};
    std::copy(std::begin(rect), std::end(rect), std::begin(frame.rect));
    return frame;
}

sprite::Frame metricFrame(const Metrics& metrics, std::int32_t lineSpacing)
{
    sprite::Frame frame;
    // The line's measures are stored as the y offsets of three empty modules. Ascent 18, descent 5
    // and spacing 2 give -18, 5 and 7.
    for (std::int32_t y : {-metrics.ascent, metrics.descent, metrics.descent + lineSpacing}) {
        frame.modules.push_back({kEmptyModule, 0, y, 0});
    }
    const std::int32_t rect[4] = {0, -metrics.ascent, 0, metrics.height()};
    std::copy(std::begin(rect), std::end(rect), std::begin(frame.rect));
    return frame;
}

// Modules: the shared empty module, the box, then the glyphs with pixels. Frames: the
// metrics, the box, one a glyph, then one a silent character.
std::string buildSource(const std::vector<Glyph>& glyphs, const Metrics& metrics,
                        const FontSpec& request, std::size_t silentCount,
                        sprite::SpriteSource& source)
{
    for (std::uint32_t colour : request.colours) source.palettes.push_back(paletteOf(colour));
    // The first palette exists because refusal turns away a request without colours.
    const std::vector<std::uint32_t>& levels = source.palettes.front();
    sprite::Module empty;
    empty.kind = sprite::ModuleKind::Empty;
    const Glyph box = missingBox(metrics);
    source.modules = {empty, imageModule(box, levels)};
    source.frames = {metricFrame(metrics, request.lineSpacing),
                     glyphFrame(box, metrics, kBoxModule)};
    for (const Glyph& glyph : glyphs) {
        // Stays -1 for a glyph without pixels, which gets a frame but no module.
        std::int32_t module = -1;
        if (glyph.hasPixels()) {
            module = static_cast<std::int32_t>(source.modules.size());
            source.modules.push_back(imageModule(glyph, levels));
        }
        source.frames.push_back(glyphFrame(glyph, metrics, module));
    }
    // The frames are identical, yet each silent character needs its own, because the map numbers
    // characters one after another.
    source.frames.insert(source.frames.end(), silentCount, silentFrame(metrics));
    // The empty module and the box count too, which leaves 254 for glyphs with pixels.
    if (source.modules.size() > kMaxModules) {
        return "the font needs " + std::to_string(source.modules.size()) +
               " modules; frames reach only 256";
    }
    return "";
}

// The smaller of the packed and the run-length forms.
sprite::SpriteBytes smallestSprite(sprite::SpriteSource& source)
{
    source.encoding = sprite::Encoding::FourBits;
    sprite::SpriteBytes packed = sprite::writeSprite(source);
    // An error here ends the attempt, but one in the run-length form below only means that the
    // packed form is used. At equal size the packed form wins.
    if (!packed.error.empty()) return packed;
    source.encoding = sprite::Encoding::RunsAndLiterals;
    sprite::SpriteBytes runs = sprite::writeSprite(source);
    if (runs.error.empty() && runs.bytes.size() < packed.bytes.size()) return runs;
    return packed;
}

// Bucket count, the first pair of every bucket (character 0 to the missing frame for an
// empty one: 0 is never a font character), then a block for each bucket with more pairs.
std::vector<std::int32_t> charMapValues(const std::u16string& characters, std::int32_t buckets)
{
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    std::vector<Pairs> table(static_cast<std::size_t>(buckets));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::int32_t frame = kFirstGlyphFrame + static_cast<std::int32_t>(i);
        // With 10 buckets, 'A' (65) and 'K' (75) share bucket 5. For the characters space, A and K
        // the pairs are (32, 2), (65, 3) and (75, 4).
        table[static_cast<std::size_t>(characters[i] % buckets)].push_back({characters[i], frame});
    }
    std::vector<std::int32_t> values = {buckets};
    for (const Pairs& pairs : table) {
        // Every bucket fills exactly one pair here, so the first pair of bucket b stands at values
        // 1 + 2b and 2 + 2b.
        const auto first = pairs.empty() ? std::pair{0, kMissingFrame} : pairs.front();
        values.insert(values.end(), {first.first, first.second});
    }
    for (std::size_t b = 0; b < table.size(); ++b) {
        if (table[b].size() < 2) continue;
        // The bucket's number, then how many pairs follow, not counting the one already in the
        // table. In the example above the block is 5, 1, 75, 4.
        values.insert(values.end(), {static_cast<std::int32_t>(b),
                                     static_cast<std::int32_t>(table[b].size() - 1)});
        for (auto pair = table[b].begin() + 1; pair != table[b].end(); ++pair) {
            values.insert(values.end(), {pair->first, pair->second});
        }
    }
    return values;
}

// The glyphs of characters and the face's metrics at the request's size, or the error.
std::string rasterise(const FontSpec& request, const std::u16string& characters,
                      std::vector<Glyph>& glyphs, Metrics& metrics)
{
    FreeTypeLibrary library;
    if (!library.ready()) return "FreeType does not start";
    FreeTypeFace face(library.get(), request.fontPath);
    if (face.error() != 0) return request.fontPath + ": FreeType cannot open it";
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(request.pixelSize)) != 0) {
        return request.fontPath + ": no size of " + std::to_string(request.pixelSize) + " pixels";
    }
    const FT_Size_Metrics& size = face.get()->size->metrics;
    // FreeType gives the descender as negative below the baseline; negated it becomes a depth, so
    // -320 gives a descent of 5.
    metrics = {roundedPixels(size.ascender), roundedPixels(-size.descender)};
    for (char16_t c : characters) {
        Glyph glyph;
        // One character that cannot be rendered fails the whole font, because a skipped glyph
        // would shift the frame of every later one.
        if (std::string error = renderGlyph(face.get(), c, glyph); !error.empty()) {
            return request.fontPath + ": " + error;
        }
        glyphs.push_back(std::move(glyph));
    }
    return "";
}

}  // namespace

FontBytes writeFont(const FontSpec& request)
{
    if (std::string error = refusal(request); !error.empty()) return {{}, {}, error};
    // The space first, always frame 2.
    const std::u16string characters = withDistinct(std::u16string(1, kSpace), request.characters);
    const std::u16string silent = withDistinct({}, request.silentCharacters);
    std::vector<Glyph> glyphs;
    Metrics metrics;
    if (std::string error = rasterise(request, characters, glyphs, metrics); !error.empty()) {
        return {{}, {}, error};
    }
    sprite::SpriteSource source;
    source.paletteFormat = sprite::PaletteFormat::Argb8888;
    // Only the number of silent characters is needed here, as their frames are all alike; which
    // ones they are matters to the map alone.
    if (std::string error = buildSource(glyphs, metrics, request, silent.size(), source);
        !error.empty()) {
        return {{}, {}, error};
    }
    sprite::SpriteBytes sprite = smallestSprite(source);
    if (!sprite.error.empty()) return {{}, {}, "sprite: " + sprite.error};
    pack::TypedArray map;
    map.kind = pack::TypedArray::Kind::Shorts;
    // Glyph characters first, silent ones after, as buildSource ordered their frames. Any other
    // order would point characters to the wrong frames.
    map.values = charMapValues(characters + silent, request.buckets);
    pack::TypedArrayBytes charMap = pack::encodeTypedArray(map);
    if (!charMap.error.empty()) return {{}, {}, "character map: " + charMap.error};
    return {std::move(sprite.bytes), std::move(charMap.bytes), ""};
}

}  // namespace font
