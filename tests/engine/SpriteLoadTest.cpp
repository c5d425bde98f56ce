/*
 * Checks that sprite bytes load into the expected tables, pixels and images, and that damaged
 * bytes are refused with the sprite left empty. Many tests describe a sprite as a SpriteSource,
 * turn it into bytes with the writer, load those and compare the result with the source, so writer
 * and reader test each other. Hand-built byte lists cover layouts and damage that the writer would
 * not produce. Pixels are decoded into one static buffer of 36000 values, which is why the sizes
 * 179 x 201 and 200 x 181 recur. Images are cached after a load and before freeImageData, which
 * drops the packed pixels but leaves the images built from them.
 */
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "tests/engine/EngineFixture.h"
#include "tools/sprite/SpriteWriter.h"

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using sprite::Encoding;
using sprite::ModuleKind;
using sprite::PaletteFormat;

// Colour i of a palette that format holds exactly; colour 0 is transparent.
std::uint32_t exactColour(PaletteFormat format, std::uint32_t i)
{
    // The multipliers spread neighbouring indexes over the channel range. The cases below then cut
    // each channel down to bits that the format stores, so that a colour survives writing and
    // loading without rounding.
    const std::uint32_t r = (i * 37) & 0xFF, g = (i * 91 + 40) & 0xFF, b = (i * 53 + 7) & 0xFF;
    switch (format) {
    case PaletteFormat::Argb4444:
        // Four-bit channels are widened by repeating the nibble, hence the factors of 0x11. For i
        // = 1, r = 0x25, g = 0x83 and b = 0x3C keep 5, 3 and C, giving 0xFF5533CC. Entry 0 gets
        // alpha 0x77, a partial alpha that this format can hold. The nibbles repeat every 16
        // indexes, so entry 17 equals entry 1; comparing colours instead of indexes keeps that
        // harmless.
        return (i == 0 ? 0x77u : 0xFFu) << 24 | (r & 0xF) * 0x110000 | (g & 0xF) * 0x1100 |
               (b & 0xF) * 0x11;
    case PaletteFormat::Argb1555:
        // The format has a single alpha bit, so alpha is 0 or 0xFF. The low three bits of a
        // channel are zero because loading does not fill them in.
        return (i == 0 ? 0u : 0xFF000000u) | (r & 0xF8) << 16 | (g & 0xF8) << 8 | (b & 0xF8);
    case PaletteFormat::Rgb565:
        // This format has no alpha bit: the stored value 0xF81F stands for transparent and loads
        // as 0x00F800F8. Setting 0x80 in green keeps the other entries away from that key,
        // whatever their red and blue.
        return i == 0 ? 0x00F800F8u
                      : 0xFF000000u | (r & 0xF8) << 16 | ((g & 0xFC) | 0x80) << 8 | (b & 0xF8);
    // Eight bits per channel need no rounding. Entry 0 is 0x80402010, so alpha is partial here
    // too.
    default: return (i * 0x01020304u) ^ 0x80402010u;
    }
}

// Builds the palette by index. Entry 0 ignores the salt, so the entry with special alpha stays
// first; the others are shifted by it to give a different palette of the same format.
std::vector<std::uint32_t> exactPalette(PaletteFormat format, std::size_t colours,
                                        std::uint32_t salt = 0)
{
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < colours; ++i)
        palette.push_back(exactColour(format, i == 0 ? 0 : i + salt));
    return palette;
}

// A picture of palette colours in runs of random length, so that run encodings make real runs.
sprite::Picture runsPicture(std::int32_t w, std::int32_t h,
                            const std::vector<std::uint32_t>& palette, std::mt19937& random)
{
    // Pixels are appended until width times height is reached, so runs pass freely from one row
    // into the next.
    sprite::Picture picture{w, h, {}};
    while (picture.argb.size() < static_cast<std::size_t>(w) * h) {
        const std::uint32_t colour = palette[random() % palette.size()];
        // About one run in three has up to 300 pixels and the others have 1 to 3. Long ones exceed
        // what one run code can hold, for example 127 where seven bits count the run, so the
        // writer has to split them; short ones exercise single pixels and literals.
        const std::size_t run = random() % 3 == 0 ? 1 + random() % 300 : 1 + random() % 3;
        // The last run is clipped to the space left, so the picture ends with exactly w * h
        // pixels.
        picture.argb.insert(picture.argb.end(),
                            std::min(run, static_cast<std::size_t>(w) * h - picture.argb.size()),
                            colour);
    }
    return picture;
}

// Wraps a picture as a module of the default kind and takes the size from it. An empty picture
// gives size 0 x 0, which the sheet tests then overwrite because their pixels lie in the shared
// sheet.
sprite::Module imageModule(sprite::Picture picture)
{
    sprite::Module module;
    module.width = picture.width;
    module.height = picture.height;
    module.pixels = std::move(picture);
    return module;
}

// Sets the fields that the shape kinds share. Angles and triangle corners keep their defaults
// until a test assigns them.
sprite::Module shapeModule(ModuleKind kind, std::int32_t w, std::int32_t h, std::uint32_t colour)
{
    sprite::Module module;
    module.kind = kind;
    module.width = w;
    module.height = h;
    module.colour = colour;
    return module;
}

// A source of modules in the given picture form, encoding, palette format and palettes.
sprite::SpriteSource sourceOf(std::vector<sprite::Module> modules,
                              Encoding encoding = Encoding::Byte,
                              PaletteFormat format = PaletteFormat::Argb8888,
                              std::vector<std::vector<std::uint32_t>> palettes = {},
                              sprite::PictureForm form = sprite::PictureForm::ModulePixels)
{
    sprite::SpriteSource source;
    source.modules = std::move(modules);
    source.encoding = encoding;
    source.paletteFormat = format;
    source.palettes = std::move(palettes);
    source.form = form;
    return source;
}

// Writes the source and reports a writer error without stopping, so a failing caller goes on with
// whatever bytes came back.
std::vector<std::uint8_t> written(const sprite::SpriteSource& source)
{
    sprite::SpriteBytes bytes = sprite::writeSprite(source);
    EXPECT_EQ(bytes.error, "");
    return bytes.bytes;
}

// Copies the first count values out of an engine array. Null gives an empty vector, so a missing
// result fails the comparison instead of being dereferenced. The length is not checked: count must
// not exceed that of the array.
std::vector<std::int32_t> pixelsOf(const IntArray* pixels, std::size_t count)
{
    if (pixels == nullptr) return {};
    return {pixels->data(), pixels->data() + count};
}

// Engine arrays hold signed values. The conversion keeps the bits, so 0xFF112233 compares equal to
// the negative number that the engine stores.
std::vector<std::int32_t> asInts(const std::vector<std::uint32_t>& argb)
{
    return {argb.begin(), argb.end()};
}

// An opaque colour as an RGB565 image gives it back: each channel's top bits repeated below.
std::int32_t through565(std::uint32_t c)
{
    // Red and blue keep five bits and green six. For 0xFFF80000 red becomes 31, which widens to 31
    // << 3 | 31 >> 2 = 255, so the image gives back 0xFFFF0000. This differs from palette loading,
    // which leaves the low bits zero.
    const std::uint32_t r = (c >> 19) & 0x1F, g = (c >> 10) & 0x3F, b = (c >> 3) & 0x1F;
    return static_cast<std::int32_t>(0xFF000000u | (r << 3 | r >> 2) << 16 |
                                     (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2));
}

std::vector<std::int32_t> through565(const std::vector<std::uint32_t>& colours)
{
    std::vector<std::int32_t> out;
    for (std::uint32_t c : colours) out.push_back(through565(c));
    return out;
}

// Shared steps for the tests that load sprites: loaded creates and fills one, and expectEmpty
// states what a refused load must leave behind.
class SpriteTest : public EngineTest {
protected:
    // Loads from offset 0 and checks the outcome. A refusal has to come back as false without a
    // pending engine exception, so the same check serves good and damaged bytes. The sprite is
    // returned in both cases, letting callers inspect what a refusal left.
    ASprite* loaded(const std::vector<std::uint8_t>& bytes, bool expectLoaded = true)
    {
        ASprite* s = newObject<ASpriteEx>();
        EXPECT_EQ(s->load(byteArrayOf(bytes), 0), expectLoaded);
        EXPECT_EQ(getPendingException(), nullptr);
        return s;
    }

    // After a refused load the counts must be zero and the tables listed here null. A table left
    // from a half-finished load would let later calls index data that was never checked.
    static void expectEmpty(const ASprite* s)
    {
        EXPECT_EQ(s->m_moduleCount, 0);
        EXPECT_EQ(s->getFrameCount(), 0);
        EXPECT_EQ(s->m_paletteCount, 0);
        const Object* tables[] = {s->m_moduleX,          s->m_moduleWidth,      s->m_moduleKind,
                                  s->m_moduleColour,     s->m_shapeParams,      s->m_shapeIndex,
                                  s->m_frameModuleCount, s->m_frameRects,       s->m_fmModule,
                                  s->m_fmFlags,          s->m_animFrameCount,   s->m_afFrame,
                                  s->m_moduleData,       s->m_moduleDataOffset, s->m_palettes,
                                  s->m_paletteBlocks,    s->m_imageCache};
        for (const Object* table : tables) EXPECT_EQ(table, nullptr);
    }
};

// --- Palettes and pixel encodings ---

struct ColourCase {
    // One stored colour and what loading makes of it. For Argb4444, 0x8F0A has the nibbles 8, F, 0
    // and A and becomes 0x88FF00AA.
    PaletteFormat format;
    std::uint32_t stored;
    std::uint32_t argb;
    // Whether the palette must be reported as having alpha: true for colours whose alpha is below
    // 0xFF, including the key colour of Rgb565.
    bool alpha;
};

const ColourCase kColourCases[] = {
    {PaletteFormat::Argb4444, 0x8F0A, 0x88FF00AA, true},
    {PaletteFormat::Argb4444, 0xF123, 0xFF112233, false},
    {PaletteFormat::Argb1555, 0x7C00, 0x00F80000, true},
    {PaletteFormat::Argb1555, 0xFC00, 0xFFF80000, false},
    {PaletteFormat::Argb1555, 0x83E0, 0xFF00F800, false},
    {PaletteFormat::Rgb565, 0xF81F, 0x00F800F8, true},
    {PaletteFormat::Rgb565, 0x07E0, 0xFF00FC00, false},
    {PaletteFormat::Rgb565, 0x001F, 0xFF0000F8, false},
    {PaletteFormat::Argb8888, 0x12345678, 0x12345678, true},
    {PaletteFormat::Argb8888, 0xFF345678, 0xFF345678, false},
};

TEST_F(SpriteTest, StoredColoursBecomeArgb)
{
    for (const ColourCase& c : kColourCases) {
        const bool wide = c.format == PaletteFormat::Argb8888;
        // The leading 0x55 is not part of the colour. Conversion starts at offset 1, so a reader
        // that ignored the offset would give a wrong colour. Colours are stored low byte first.
        std::vector<std::uint8_t> bytes = {0x55, static_cast<std::uint8_t>(c.stored),
                                           static_cast<std::uint8_t>(c.stored >> 8)};
        // Argb8888 takes four bytes per colour, the other formats two.
        if (wide)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c.stored >> 16),
                                       static_cast<std::uint8_t>(c.stored >> 24)});
        bool alpha = false;
        IntArray* palette = ASprite::convertPalette(static_cast<std::int32_t>(c.format), 1,
                                                    byteArrayOf(bytes), 1, alpha);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(palette->data()[0]), c.argb) << std::hex << c.stored;
        EXPECT_EQ(alpha, c.alpha) << std::hex << c.stored;
    }
}

TEST_F(SpriteTest, ConvertPaletteRefusesUnknownFormatsAndShortData)
{
    // Starts as true so that the final check can show that a refused conversion clears it.
    bool alpha = true;
    EXPECT_EQ(ASprite::convertPalette(0x1234, 1, byteArrayOf({1, 2, 3, 4}), 0, alpha), nullptr);
    // Two wide colours need eight bytes and seven are given.
    EXPECT_EQ(ASprite::convertPalette(0x8888, 2, byteArrayOf({1, 2, 3, 4, 5, 6, 7}), 0, alpha),
              nullptr);
    // Two colours need four bytes, but only three remain after offset 1, so the length check has
    // to take the start into account.
    EXPECT_EQ(ASprite::convertPalette(0x6505, 2, byteArrayOf({1, 2, 3, 4}), 1, alpha), nullptr);
    EXPECT_EQ(ASprite::convertPalette(0x6505, 1, nullptr, 0, alpha), nullptr);
    EXPECT_FALSE(alpha);
}

TEST_F(SpriteTest, IndexBitsHoldTheLargestIndex)
{
    // Each row gives colours, bits and mask. The bits must hold colours - 1: 16 colours end at
    // index 15 and need four bits, while 17 end at 16 and need five. A single colour needs no
    // bits, which leaves the whole byte for the run length.
    const std::int32_t cases[][3] = {{1, 0, 0},   {2, 1, 1},   {3, 2, 3},    {4, 2, 3},
                                     {16, 4, 15}, {17, 5, 31}, {256, 8, 255}};
    for (const auto& [colours, bits, mask] : cases) {
        std::int32_t gotBits = -1, gotMask = -1;
        ASprite::indexBitsFor(colours, gotBits, gotMask);
        EXPECT_EQ(gotBits, bits) << colours;
        EXPECT_EQ(gotMask, mask) << colours;
    }
}

// One encoded picture and its expected palette indexes. The cases fix how codes are read: with
// four index bits, 0x35 is index 5 repeated 3 + 1 times; in 0x27F1, 0x83 0x07 is three times 7; in
// 0x56F2, 0x82 introduces two literals while 0x03 0x09 is a run of three. Packed indexes are read
// from the high bits down, so 0x1B gives 0, 1, 2, 3.
struct DecodeCase {
    const char* name;
    std::int32_t encoding;
    std::vector<std::uint8_t> bytes;
    std::int32_t w, h;
    // Matters for 0x64F0, where it splits a byte into run and index. With 8 no run bits are left
    // and each byte is one pixel. The cases of other encodings pass 0.
    std::int32_t indexBits;
    // Pixels that the data does not reach, or whose index is past the palette, are expected to be
    // 0. In DataEndsEarly, 0x85 promises five literals but one follows, so three of the six pixels
    // stay transparent.
    std::vector<std::int32_t> indices;  // -1: a transparent 0
};

// Palette colour of index i is 0x1000 + i; the palette has 12 entries.
const DecodeCase kDecodeCases[] = {
    {"RunInByte", 0x64F0, {0x35}, 4, 1, 4, {5, 5, 5, 5}},
    {"RunOrSingle", 0x27F1, {0x83, 0x07, 0x02}, 2, 2, 0, {7, 7, 7, 2}},
    {"LiteralsThenRun", 0x56F2, {0x82, 0x01, 0x02, 0x03, 0x09}, 5, 1, 0, {1, 2, 9, 9, 9}},
    {"FourBits", 0x1600, {0xA5}, 2, 1, 0, {10, 5}},
    {"TwoBits", 0x0400, {0x1B}, 4, 1, 0, {0, 1, 2, 3}},
    {"OneBit", 0x0200, {0x81}, 8, 1, 0, {1, 0, 0, 0, 0, 0, 0, 1}},
    {"Byte", 0x5602, {3, 0, 11}, 3, 1, 0, {3, 0, 11}},
    {"IndexPastPalette", 0x5602, {12, 200, 1}, 3, 1, 0, {-1, -1, 1}},
    {"RunStopsAtPicture", 0x27F1, {0xFF, 0x04}, 3, 1, 0, {4, 4, 4}},
    {"PackedStopsAtPicture", 0x1600, {0x12, 0x34}, 3, 1, 0, {1, 2, 3}},
    {"DataEndsEarly", 0x56F2, {0x02, 0x06, 0x85, 0x01}, 3, 2, 0, {6, 6, 1, -1, -1, -1}},
    {"RunWithoutIndex", 0x27F1, {0x05, 0x90}, 3, 1, 0, {5, -1, -1}},
    {"EightIndexBits", 0x64F0, {0x07, 0x0B}, 2, 1, 8, {7, 11}},
};

// Runs one test per entry of kDecodeCases, with the engine set up by SpriteTest.
class DecodeTest : public SpriteTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTest, BytesGiveTheirPixels)
{
    const DecodeCase& c = GetParam();
    IntArray* palette = newIntArray(12);
    // Each index has its own non-zero colour, so a wrong index cannot be mistaken for another one
    // or for a transparent pixel.
    for (std::int32_t i = 0; i < 12; ++i) palette->data()[i] = 0x1000 + i;
    ByteArray* data = byteArrayOf(c.bytes);
    ASprite::decodePixels(c.encoding, data, 0, c.w, c.h, palette, c.indexBits,
                          (1 << c.indexBits) - 1);
    std::vector<std::int32_t> expected;
    for (std::int32_t i : c.indices) expected.push_back(i < 0 ? 0 : 0x1000 + i);
    EXPECT_EQ(pixelsOf(statics().ASprite_s_pixelBuffer, expected.size()), expected);
    // Decoding must keep the buffer at its full size instead of fitting it to the picture.
    EXPECT_EQ(statics().ASprite_s_pixelBuffer->m_length, 36000);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpriteTest, DecodeLeavesTheBufferForPicturesItCannotHold)
{
    IntArray* palette = fillIntArray(newIntArray(2), {0x11, 0x22});
    // Index 1 throughout, so a decode that goes ahead writes 0x22.
    ByteArray* ones = byteArrayOf(std::vector<std::uint8_t>(40000, 1));
    // This one is valid and marks the first two pixels. The calls after it must leave the buffer
    // as it is.
    ASprite::decodePixels(0x5602, ones, 0, 2, 1, palette, 0, 0);
    // 200 * 181 = 36200 is above the 36000 values of the buffer. Had it been decoded, the third
    // pixel would be 0x22 as well.
    ASprite::decodePixels(0x5602, ones, 0, 200, 181, palette, 0, 0);
    ASprite::decodePixels(0x7777, ones, 0, 2, 1, palette, 0, 0);
    // Both sizes are negative but their product is 2, so checking the product alone would let this
    // through.
    ASprite::decodePixels(0x5602, ones, 0, -2, -1, palette, 0, 0);
    // 40 index bits cannot be taken from a byte, and shifting a 32-bit value that far is
    // undefined.
    ASprite::decodePixels(0x64F0, ones, 0, 2, 1, palette, 40, 0);
    EXPECT_EQ(pixelsOf(statics().ASprite_s_pixelBuffer, 3),
              (std::vector<std::int32_t>{0x22, 0x22, 0}));
    // A start past the data decodes no index: the picture is transparent.
    ASprite::decodePixels(0x5602, ones, 40001, 1, 1, palette, 0, 0);
    // The one-pixel picture was cleared to 0, while the pixel after it keeps 0x22: clearing covers
    // the area of the picture and not the rest of the buffer.
    EXPECT_EQ(pixelsOf(statics().ASprite_s_pixelBuffer, 2), (std::vector<std::int32_t>{0, 0x22}));
}

// --- Round trips through the writer ---

class RoundTripTest : public SpriteTest,
                      public testing::WithParamInterface<std::tuple<Encoding, PaletteFormat>> {};

// For each encoding and palette format, writes pictures of several sizes and palette lengths and
// expects the same pixels back.
TEST_P(RoundTripTest, EveryModuleDecodesToItsPixels)
{
    const auto [encoding, format] = GetParam();
    // The seed depends on the parameters alone, so a failing combination produces the same
    // pictures again.
    std::mt19937 random(static_cast<std::uint32_t>(encoding) * 7 +
                        static_cast<std::uint32_t>(format));
    for (std::size_t colours :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{16}, std::size_t{200}}) {
        // Packed encodings hold 2, 4 or 16 different indexes; longer palettes are skipped for them
        // because the writer refuses such sources.
        if (static_cast<std::int32_t>(colours) > (encoding == Encoding::OneBit     ? 2
                                                  : encoding == Encoding::TwoBits  ? 4
                                                  : encoding == Encoding::FourBits ? 16
                                                                                   : 256))
            continue;
        const std::vector<std::uint32_t> palette = exactPalette(format, colours);
        sprite::SpriteSource source = sourceOf({}, encoding, format, {palette});
        // 7 x 3 and 13 x 5 have odd pixel counts, so packed pictures end inside a byte. 179 x 201
        // = 35979 comes just under the buffer limit of 36000.
        for (auto [w, h] : {std::pair{7, 3}, {1, 1}, {13, 5}, {31, 9}, {179, 201}}) {
            source.modules.push_back(imageModule(runsPicture(w, h, palette, random)));
            // A shape after each picture puts the images at even indexes. The pixel data of an
            // image must then be found although the modules between them have none.
            source.modules.push_back(shapeModule(ModuleKind::FilledRect, 3, 4, 0xFF00FF00));
        }
        ASprite* s = loaded(written(source));
        ASSERT_EQ(s->m_moduleCount, 10);
        EXPECT_EQ(s->m_colourCount, static_cast<std::int32_t>(colours));
        for (std::int32_t m = 0; m < 10; m += 2) {
            const sprite::Picture& picture = source.modules[m].pixels;
            EXPECT_EQ(pixelsOf(s->decodeModulePixels(m), picture.argb.size()), asInts(picture.argb))
                << "module " << m << " of " << colours << " colours";
        }
        // Module 1 is a filled rectangle and has no pixels to decode.
        EXPECT_EQ(s->decodeModulePixels(1), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndFormats, RoundTripTest,
    testing::Combine(testing::Values(Encoding::RunsInByte, Encoding::RunOrSingle,
                                     Encoding::RunsAndLiterals, Encoding::FourBits,
                                     Encoding::TwoBits, Encoding::OneBit, Encoding::Byte),
                     testing::Values(PaletteFormat::Argb8888, PaletteFormat::Argb4444,
                                     PaletteFormat::Argb1555, PaletteFormat::Rgb565)));

TEST_F(SpriteTest, RunEncodingsWriteFewerBytesThanPixels)
{
    const std::vector<std::uint32_t> palette = exactPalette(PaletteFormat::Argb8888, 4);
    // A single colour over 1000 pixels is the best case for runs. With four colours RunsInByte has
    // six bits left for the run, so 64 pixels fit in a byte and 16 bytes are enough; the limit of
    // 200 leaves room for the header, palette and tables.
    const sprite::Picture flat{50, 20, std::vector<std::uint32_t>(1000, palette[2])};
    for (Encoding encoding :
         {Encoding::RunsInByte, Encoding::RunOrSingle, Encoding::RunsAndLiterals}) {
        const sprite::SpriteSource source =
            sourceOf({imageModule(flat)}, encoding, PaletteFormat::Argb8888, {palette});
        EXPECT_LT(written(source).size(), 200u) << static_cast<int>(encoding);
    }
}

TEST_F(SpriteTest, PaletteComesFromThePicturesInOrderOfFirstUse)
{
    const sprite::Picture a{2, 1, {0xFF112233, 0xFF445566}};
    const sprite::Picture b{2, 1, {0xFF445566, 0x00000000}};
    // No palettes are given, so the writer collects them from the pictures. 0xFF445566 occurs in
    // both and must be stored once, which leaves three entries. The transparent 0 is what sets
    // m_hasAlpha.
    const sprite::SpriteSource source = sourceOf({imageModule(a), imageModule(b)});
    ASprite* s = loaded(written(source));
    auto* palette = static_cast<IntArray*>(s->m_palettes->data()[0]);
    EXPECT_EQ(pixelsOf(palette, 3),
              (std::vector<std::int32_t>{static_cast<std::int32_t>(0xFF112233),
                                         static_cast<std::int32_t>(0xFF445566), 0}));
    EXPECT_EQ(s->m_hasAlpha, 1);
    EXPECT_EQ(s->m_paletteCount, 1);
}

TEST_F(SpriteTest, AColourCountByteOfZeroMeans256)
{
    const std::vector<std::uint32_t> palette = exactPalette(PaletteFormat::Argb8888, 256);
    sprite::Picture picture{16, 16, {}};
    // Reverse order uses each of the 256 indexes once and makes index and position differ. The
    // count does not fit in a byte and is stored as 0; reading that as no colours would lose the
    // palette.
    for (std::uint32_t i = 0; i < 256; ++i) picture.argb.push_back(palette[255 - i]);
    const sprite::SpriteSource source =
        sourceOf({imageModule(picture)}, Encoding::RunsInByte, PaletteFormat::Argb8888, {palette});
    ASprite* s = loaded(written(source));
    EXPECT_EQ(s->m_colourCount, 256);
    EXPECT_EQ(s->m_indexBits, 8);
    EXPECT_EQ(s->m_indexMask, 255);
    EXPECT_EQ(pixelsOf(s->decodeModulePixels(0), 256), asInts(picture.argb));
}

TEST_F(SpriteTest, EveryModuleKindKeepsItsFields)
{
    sprite::SpriteSource source =
        sourceOf({}, Encoding::Byte, PaletteFormat::Argb8888, {}, sprite::PictureForm::None);
    // The modules are listed in the order of their kind numbers, so the loop below can expect
    // module m to have kind m. Module 0 is an image, but with PictureForm::None its pixels are not
    // written.
    source.modules = {imageModule({2, 3, std::vector<std::uint32_t>(6, 0xFF000000)}),
                      shapeModule(ModuleKind::Rect, 300, 4, 0x80112233),
                      shapeModule(ModuleKind::FilledRect, 5, 6, 0xFF445566),
                      shapeModule(ModuleKind::Arc, 7, 8, 0x01020304),
                      shapeModule(ModuleKind::FilledArc, 9, 65535, 0xFFFFFFFF),
                      shapeModule(ModuleKind::Empty, 11, 12, 0),
                      shapeModule(ModuleKind::Triangle, 0, 0, 0x10203040),
                      shapeModule(ModuleKind::FilledTriangle, 0, 0, 0x50607080)};
    // Arcs add two values and triangles four. Negative values and the limit -32768 check that they
    // are read back as signed 16-bit numbers.
    source.modules[3].startAngle = -90;
    source.modules[3].arcAngle = 270;
    source.modules[4].startAngle = 10;
    source.modules[4].arcAngle = 20;
    source.modules[6].x2 = -5, source.modules[6].y2 = 6, source.modules[6].x3 = 7,
    source.modules[6].y3 = -8;
    source.modules[7].x2 = 1000, source.modules[7].y2 = 2, source.modules[7].x3 = 3,
    source.modules[7].y3 = -32768;
    ASprite* s = loaded(written(source));
    ASSERT_EQ(s->m_moduleCount, 8);
    // The width 300 does not fit in a byte, so sizes must be stored as shorts. The height 65535
    // further shows that they are read unsigned.
    EXPECT_NE(s->m_flags & ASprite::kFlagSizesShort, 0);
    const std::int32_t widths[] = {2, 300, 5, 7, 9, 11, 0, 0};
    const std::int32_t heights[] = {3, 4, 6, 8, 65535, 12, 0, 0};
    for (std::int32_t m = 0; m < 8; ++m) {
        EXPECT_EQ(s->m_moduleKind->data()[m], m);
        EXPECT_EQ(s->getModuleWidth(m), widths[m]);
        EXPECT_EQ(s->getModuleHeight(m), heights[m]);
        // An image record carries no colour, so its entry is 0.
        EXPECT_EQ(static_cast<std::uint32_t>(s->m_moduleColour->data()[m]),
                  m == 0 ? 0 : source.modules[m].colour);
    }
    // The extra values of modules 3, 4, 6 and 7 lie one after another: two, two, four and four,
    // twelve in all.
    EXPECT_EQ(std::vector<std::int16_t>(s->m_shapeParams->data(), s->m_shapeParams->data() + 12),
              (std::vector<std::int16_t>{-90, 270, 10, 20, -5, 6, 7, -8, 1000, 2, 3, -32768}));
    // Pairs of module number and position of its first value in m_shapeParams. Module 6 starts at
    // 4 because the two arcs before it use two values each; module 7 follows at 8.
    EXPECT_EQ(std::vector<std::int16_t>(s->m_shapeIndex->data(), s->m_shapeIndex->data() + 8),
              (std::vector<std::int16_t>{3, 0, 4, 2, 6, 4, 7, 8}));
    EXPECT_EQ(s->m_moduleData, nullptr);
    EXPECT_EQ(s->getModuleWidth(8), 0);
    EXPECT_EQ(s->getModuleWidth(-1), 0);
}

// A sprite with two shapes, three frames and two animations, shared by many tests. Its offsets
// stay within -128 to 127, so the same values can be written as bytes or, with wide set, as
// shorts. Tests that append a module find it at index 2.
sprite::SpriteSource framedSprite(bool wide)
{
    sprite::SpriteSource source =
        sourceOf({}, Encoding::Byte, PaletteFormat::Argb8888, {}, sprite::PictureForm::None);
    source.wideOffsets = wide;
    source.modules = {shapeModule(ModuleKind::FilledRect, 4, 5, 0xFF0000FF),
                      shapeModule(ModuleKind::Rect, 20, 2, 0xFF00FF00)};
    source.frames.resize(3);
    // A frame module is the module number, the x and y offsets and the flags.
    source.frames[0].modules = {{0, -3, 7, 1}, {1, 100, -128, 4}};
    source.frames[0].rect[2] = 105;
    source.frames[0].rect[3] = 140;
    // The first entry refers to frame 0 instead of a module. No rectangle is given for this frame,
    // so its bounds have to be worked out from its contents.
    source.frames[1].modules = {{0, 0, 0, sprite::kFrameReference}, {1, 110, 3, 0}};
    source.frames[2].rect[2] = 200;
    source.frames[2].rect[3] = 250;
    source.animations.resize(2);
    // An animation frame is the frame number, time, x and y offsets and flags. Animation 0 is left
    // empty to check that animation 1 still starts at record 0.
    source.animations[1].frames = {{2, 255, -7, 127, 3}, {1, 0, 5, -128, 0}, {0, 9, 0, 0, 0}};
    return source;
}

// Compares the loaded tables with framedSprite, picking values at the limits of a byte. The
// assertion leaves just this helper, so the calling test goes on after it.
void expectFramesOf(const ASprite* s)
{
    ASSERT_EQ(s->getFrameCount(), 3);
    EXPECT_EQ(s->m_fmModule->m_length, 4);
    EXPECT_EQ(s->m_fmOffsetX->data()[0], -3);
    EXPECT_EQ(s->m_fmOffsetY->data()[1], -128);
    EXPECT_EQ(s->m_fmOffsetX->data()[1], 100);
    EXPECT_EQ(s->m_fmFlags->data()[2], sprite::kFrameReference);
    // Frame 0 owns the first two frame modules, so frame 1 starts at 2.
    EXPECT_EQ(s->m_frameFirstModule->data()[1], 2);
    EXPECT_EQ(s->m_frameModuleCount->data()[2], 0);
    // Rectangles take four values per frame: x, y, width and height. The width of frame 2 is
    // therefore at 4 * 2 + 2, and 200 must not come back as a negative byte.
    EXPECT_EQ(s->m_frameRects->data()[4 * 2 + 2], 200);
    EXPECT_EQ(s->m_frameRects->data()[4 * 2 + 3], 250);
    EXPECT_EQ(s->m_animFrameCount->data()[1], 3);
    EXPECT_EQ(s->m_animFirstFrame->data()[1], 0);
    // The mask compares the time as an unsigned byte, whatever the sign it is held with.
    EXPECT_EQ(s->m_afTime->data()[0] & 0xFF, 255);
    EXPECT_EQ(s->m_afOffsetX->data()[0], -7);
    EXPECT_EQ(s->m_afOffsetY->data()[1], -128);
    EXPECT_EQ(s->m_afFlags->data()[0], 3);
    EXPECT_EQ(s->m_afFrame->data()[2], 0);
}

TEST_F(SpriteTest, FramesAndAnimationsReadBackNarrowAndWide)
{
    for (bool wide : {false, true}) {
        ASprite* s = loaded(written(framedSprite(wide)));
        EXPECT_EQ((s->m_flags & ASprite::kFlagFrameOffsetsShort) != 0, wide);
        EXPECT_EQ((s->m_flags & ASprite::kFlagAnimOffsetsShort) != 0, wide);
        expectFramesOf(s);
        // Frame 1's bounds: frame 0's rectangle at (0, 0) and a 20 x 2 module at (110, 3).
        EXPECT_EQ(s->m_frameRects->data()[4 + 2], 130);
        // The module reaches down to 3 + 2 = 5, less than the 140 of the reference, which decides
        // the height. For the width the module wins with 110 + 20 = 130.
        EXPECT_EQ(s->m_frameRects->data()[4 + 3], 140);
    }
}

// --- Data from outside ---

std::vector<std::uint8_t> le16(std::int32_t v)
{
    // Low byte first. Negative values keep their low 16 bits, so -1 becomes 0xFF 0xFF.
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

void append(std::vector<std::uint8_t>& to, std::initializer_list<std::vector<std::uint8_t>> parts)
{
    for (const auto& part : parts) to.insert(to.end(), part.begin(), part.end());
}

// A header with flags, one module record, and the four sections given.
std::vector<std::uint8_t> handMade(std::uint32_t flags, std::vector<std::uint8_t> module,
                                   std::vector<std::uint8_t> frameModules,
                                   std::vector<std::uint8_t> frames,
                                   std::vector<std::uint8_t> animationFrames,
                                   std::vector<std::uint8_t> animations,
                                   std::vector<std::uint8_t> pictures = {})
{
    std::vector<std::uint8_t> bytes = {1,
                                       0,
                                       static_cast<std::uint8_t>(flags),
                                       static_cast<std::uint8_t>(flags >> 8),
                                       static_cast<std::uint8_t>(flags >> 16),
                                       static_cast<std::uint8_t>(flags >> 24)};
    // The order of the sections is fixed. Each one passed in brings its own count, while the
    // module count is 0 or 1 depending on whether a record is given.
    append(bytes, {le16(module.empty() ? 0 : 1), module, frameModules, frames, animationFrames,
                   animations, pictures});
    return bytes;
}

// A rectangle record of seven bytes: kind, four colour bytes and two size bytes.
const std::vector<std::uint8_t> kRectModule = {0xFE, 1, 2, 3, 4, 5, 6};
// A section whose count is zero, which is all that an empty section needs.
const std::vector<std::uint8_t> kNone = {0, 0};

// One frame of `count` frame modules from `first`, with a byte rectangle.
std::vector<std::uint8_t> oneFrame(std::int32_t count, std::int32_t first)
{
    std::vector<std::uint8_t> bytes = le16(1);
    // The count and the first frame module take two bytes each, followed by the rectangle. Neither
    // value is checked here, so tests can point past the table or below zero.
    append(bytes, {{static_cast<std::uint8_t>(count), 0}, le16(first), {0, 0, 8, 8}});
    return bytes;
}

// Frame modules, 4 bytes each: (module, flags).
std::vector<std::uint8_t> frameModules(
    std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> records)
{
    std::vector<std::uint8_t> bytes = le16(static_cast<std::int32_t>(records.size()));
    for (auto [module, flags] : records) append(bytes, {{module, 0, 0, flags}});
    return bytes;
}

// Builds palettes and encoding by hand; rest holds, for each image, a 16-bit length and then its
// pixel bytes. {1, 0, 0} is one byte with index 0, whereas {5, 0, 0} promises five bytes and
// brings one.
std::vector<std::uint8_t> pixelSection(std::int32_t format, std::int32_t palettes,
                                       std::int32_t colours, std::int32_t encoding,
                                       std::vector<std::uint8_t> rest)
{
    std::vector<std::uint8_t> bytes = le16(format);
    append(bytes, {{static_cast<std::uint8_t>(palettes), static_cast<std::uint8_t>(colours)}});
    // Palette bytes are all 0xFF, since these tests are about sizes and not colours. A colour
    // count of 0 means 256 here as well, and Argb8888 takes four bytes instead of two.
    bytes.insert(bytes.end(),
                 static_cast<std::size_t>(palettes) * (colours == 0 ? 256 : colours) *
                     (format == 0x8888 ? 4 : 2),
                 0xFF);
    append(bytes, {le16(encoding), rest});
    return bytes;
}

// Offsets of the frame-module, frame, animation-frame and animation counts of a sprite with
// no modules and empty sections.
TEST_F(SpriteTest, ACountWithItsTopBitSetIsAnEmptySection)
{
    const sprite::SpriteSource source =
        sourceOf({}, Encoding::Byte, PaletteFormat::Argb8888, {}, sprite::PictureForm::None);
    const std::vector<std::uint8_t> base = written(source);
    // Six header bytes, the module count and four section counts of two bytes each make 16. The
    // positions 8, 10, 12 and 14 used below depend on this.
    ASSERT_EQ(base.size(), 6u + 2 + 4 * 2);
    for (std::size_t at : {8u, 10u, 12u, 14u}) {
        std::vector<std::uint8_t> bytes = base;
        // Gives the count 0x8000, which is negative as a signed 16-bit number. It must count as
        // zero and not as 32768 records.
        bytes[at] = 0x00;
        bytes[at + 1] = 0x80;
        ASprite* s = loaded(bytes);
        EXPECT_EQ(s->getFrameCount(), 0);
        EXPECT_EQ(s->m_fmModule, nullptr);
    }
    // The sections after a top-bit count are read from two bytes later.
    ASprite* s =
        loaded(handMade(0, kRectModule, {0x00, 0x80}, oneFrame(0, 0), {0x01, 0x80}, {0xFF, 0xFF}));
    EXPECT_EQ(s->getFrameCount(), 1);
    EXPECT_EQ(s->m_fmModule, nullptr);
    EXPECT_EQ(s->m_afFrame, nullptr);
    EXPECT_EQ(s->m_animFrameCount, nullptr);
}

// --- Caches ---

TEST_F(SpriteTest, CachesAreBuiltSharedAndFreed)
{
    const std::vector<std::uint32_t> palette = {0xFFF80000, 0xFF00FC00, 0x00F800F8};
    const std::vector<std::uint32_t> second = {0xFF0000F8, 0xFFF8FC00, 0x00F800F8};
    // Palettes 0, 2 and 3 are alike and palette 1 differs, so sharing between 0 and 3 gives the
    // right colours.
    sprite::SpriteSource source =
        sourceOf({}, Encoding::Byte, PaletteFormat::Rgb565, {palette, second, palette, palette});
    source.modules = {imageModule({3, 1, {palette[0], palette[2], palette[1]}}),
                      imageModule({2, 2, {palette[1], palette[0], palette[0], palette[1]}}),
                      shapeModule(ModuleKind::Rect, 3, 3, 0xFF000000)};
    ASprite* s = loaded(written(source));
    ASSERT_EQ(s->m_paletteCount, 4);
    // Building caches for other palettes switches the current one for a while; this value lets the
    // test see that it is restored.
    s->m_currentPalette = 2;
    // The arguments are palette, first module, last module and the palette to share with. -1 as
    // the last module means up to the end, and -1 at the end means no sharing.
    for (std::int32_t p = 0; p < 2; ++p) s->buildCacheImages(p, 0, -1, -1);
    // Palette 3 takes over the images of palette 0 instead of building its own.
    s->buildCacheImages(3, 0, -1, 0);
    EXPECT_EQ(s->m_currentPalette, 2);
    auto* cache0 = static_cast<ObjectArray*>(s->m_imageCache->data()[0]);
    auto* cache1 = static_cast<ObjectArray*>(s->m_imageCache->data()[1]);
    auto* cache3 = static_cast<ObjectArray*>(s->m_imageCache->data()[3]);
    ASSERT_NE(cache0, nullptr);
    ASSERT_NE(cache1, nullptr);
    ASSERT_NE(cache3, nullptr);
    EXPECT_EQ(s->m_imageCache->data()[2], nullptr);
    auto* keyed = static_cast<javax_microedition_lcdui_Image*>(cache0->data()[0]);
    auto* opaque = static_cast<javax_microedition_lcdui_Image*>(cache0->data()[1]);
    ASSERT_NE(keyed, nullptr);
    ASSERT_NE(opaque, nullptr);
    // Module 0 uses the transparent entry and needs a keyed image. Module 1 uses the same palette
    // but no transparent pixel, so the choice depends on the pixels and not on the palette.
    EXPECT_EQ(keyed->m_pixelType, kPixelRgb565Keyed);
    EXPECT_EQ(opaque->m_pixelType, kPixelRgb565);
    // Module 2 is a rectangle, for which no image is cached.
    EXPECT_EQ(cache0->data()[2], nullptr);
    // The pointers are compared: sharing means the same image objects, not equal copies. Both are
    // null for the shape.
    for (std::int32_t m = 0; m < 3; ++m) EXPECT_EQ(cache3->data()[m], cache0->data()[m]);
    IntArray* argb = newIntArray(4);
    static_cast<javax_microedition_lcdui_Image*>(cache1->data()[1])->getRGB(argb, 0, 2, 0, 0, 2, 2);
    // Module 1 was written with entries 1, 0, 0, 1, so palette 1 must show the colours of second
    // in that order.
    EXPECT_EQ(pixelsOf(argb, 4), through565({second[1], second[0], second[0], second[1]}));

    ASSERT_NE(s->decodeModulePixels(0), nullptr);
    // The sprite has four palettes, so 4 is one past the last and decoding must give null.
    s->m_currentPalette = 4;
    EXPECT_EQ(s->decodeModulePixels(0), nullptr);
    s->m_currentPalette = 0;
    s->freeImageData();
    EXPECT_EQ(s->decodeModulePixels(0), nullptr);
    EXPECT_EQ(s->m_moduleData, nullptr);
    // Images already built outlive the packed pixels, which is what allows freeing those after
    // caching.
    EXPECT_NE(cache0->data()[0], nullptr);
}

TEST_F(SpriteTest, CacheBuildingIgnoresNumbersOutOfRange)
{
    const std::vector<std::uint32_t> palette = {0xFFF80000};
    const sprite::SpriteSource source = sourceOf(
        {imageModule({1, 1, {palette[0]}})}, Encoding::Byte, PaletteFormat::Argb8888, {palette});
    ASprite* s = loaded(written(source));
    // The sprite has one palette and one module. Each call has one number out of range in turn:
    // the palette twice, the last module, the first module and the palette to share with. None may
    // build anything, so the entry checked below stays null.
    s->buildCacheImages(1, 0, -1, -1);
    s->buildCacheImages(-1, 0, -1, -1);
    s->buildCacheImages(0, 0, 5, -1);
    s->buildCacheImages(0, -3, 0, -1);
    s->buildCacheImages(0, 0, 0, 9);
    ASSERT_EQ(s->m_imageCache->m_length, 1);
    EXPECT_EQ(s->m_imageCache->data()[0], nullptr);
    EXPECT_EQ(s->decodeModulePixels(1), nullptr);
    EXPECT_EQ(s->decodeModulePixels(-1), nullptr);
}

TEST_F(SpriteTest, SheetSpriteGivesEachPaletteItsColours)
{
    // The green 0xFF00FC00 is entry 1 here and entry 0 in second, so matching by colour instead of
    // by index would show up in the result.
    const std::vector<std::uint32_t> first = {0xFFF80000, 0xFF00FC00, 0xFF0000F8};
    const std::vector<std::uint32_t> second = {0xFF00FC00, 0xFFF8FCF8, 0xFF000000};
    sprite::SpriteSource source = sourceOf({}, Encoding::Byte, PaletteFormat::Argb8888,
                                           {first, second}, sprite::PictureForm::SheetPicture);
    source.sheet = {5,
                    2,
                    {first[0], first[1], first[2], first[0], first[0], first[2], first[2], first[1],
                     first[1], first[0]}};
    sprite::Module left = imageModule({});
    // The modules cover columns 0 to 1 and 3 to 4 of the 5 x 2 sheet. They have a size and a
    // position but no pixels of their own.
    left.width = 2, left.height = 2;
    sprite::Module right = left;
    right.sheetX = 3, right.width = 2;
    source.modules = {left, right};
    ASprite* s = loaded(written(source));
    ASSERT_EQ(s->m_paletteCount, 2);
    EXPECT_EQ(s->m_colourCount, 3);
    EXPECT_EQ(s->m_moduleX->data()[1], 3);
    // The pixels are inside the sheet picture, so there is nothing to decode for a single module.
    EXPECT_EQ(s->decodeModulePixels(0), nullptr);
    // The last palette is built first, so building palette 0 afterwards must still give its own
    // colours.
    for (std::int32_t p = 1; p >= 0; --p) s->buildCacheImages(p, 0, -1, -1);
    for (std::int32_t p = 0; p < 2; ++p) {
        // With a sheet, entry 0 of a cache is the image of the whole sheet and not of module 0.
        auto* image = static_cast<javax_microedition_lcdui_Image*>(
            static_cast<ObjectArray*>(s->m_imageCache->data()[p])->data()[0]);
        ASSERT_NE(image, nullptr) << p;
        IntArray* argb = newIntArray(10);
        image->getRGB(argb, 0, 5, 0, 0, 5, 2);
        const std::vector<std::uint32_t>& colours = p == 0 ? first : second;
        std::vector<std::uint32_t> expected;
        for (std::uint32_t c : source.sheet.argb)
            expected.push_back(colours[c == first[0] ? 0 : c == first[1] ? 1 : 2]);
        EXPECT_EQ(pixelsOf(argb, 10), through565(expected)) << p;
    }
    s->freeImageData();
    EXPECT_EQ(s->m_paletteBlocks, nullptr);
    EXPECT_EQ(s->m_moduleData, nullptr);
}

TEST_F(SpriteTest, UnloadDropsTheTables)
{
    sprite::SpriteSource source = framedSprite(false);
    source.form = sprite::PictureForm::ModulePixels;
    source.modules.push_back(imageModule({1, 2, {0xFF000000, 0xFFFFFFFF}}));
    ASprite* s = loaded(written(source));
    s->buildCacheImages(0, 0, -1, -1);
    s->unload();
    EXPECT_EQ(s->getFrameCount(), 0);
    EXPECT_EQ(s->getModuleWidth(2), 0);
    EXPECT_EQ(s->m_moduleData, nullptr);
    EXPECT_EQ(s->decodeModulePixels(2), nullptr);
    // The arrays for palettes and images remain after unloading, but their entries are cleared.
    EXPECT_EQ(s->m_palettes->data()[0], nullptr);
    EXPECT_EQ(s->m_imageCache->data()[0], nullptr);
    // The module count is kept although the tables are gone, so a lookup cannot rely on the count
    // alone: module 2 is below 3 and must still report width 0.
    EXPECT_EQ(s->m_moduleCount, 3);
}

struct CorruptCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Builds a sheet section: the picture with its length, the two counts and the palette blocks. A
// block has 4 * colours + 8 bytes, which is room for three colour bytes and one alpha byte per
// entry and a four-byte checksum after each part; with two colours that is 16.
std::vector<std::uint8_t> sheetWithPicture(const std::vector<std::uint8_t>& png,
                                           std::int32_t palettes, std::int32_t colours)
{
    std::vector<std::uint8_t> section = le16(static_cast<std::int32_t>(png.size()));
    append(section,
           {png, {static_cast<std::uint8_t>(palettes), static_cast<std::uint8_t>(colours)}});
    section.insert(section.end(), static_cast<std::size_t>(palettes) * (4 * colours + 8), 0);
    return handMade(ASprite::kFlagSheetPicture, {0, 2, 2}, kNone, kNone, kNone, kNone, section);
}

// A stand-in PNG of `colours` palette entries: PLTE at 33 and tRNS after it, lengths as given.
std::vector<std::uint8_t> chunkedPicture(std::uint32_t plteLength, const char* trnsType,
                                         std::int32_t colours)
{
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so the next chunk begins at
    // 33. These bytes are left zero.
    std::vector<std::uint8_t> png(33, 0);
    auto chunk = [&png](std::uint32_t length, const char* type, std::size_t dataBytes) {
        // PNG lengths are stored high byte first, unlike the numbers of the sprite around it.
        append(png,
               {{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                 static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)}});
        png.insert(png.end(), type, type + 4);
        // The four further bytes are the place of the checksum, left zero. The length written
        // above is independent of the bytes added here, so a test can state 9 for a PLTE chunk
        // that holds 6.
        png.insert(png.end(), dataBytes + 4, 0);
    };
    chunk(plteLength, "PLTE", 3 * static_cast<std::size_t>(colours));
    chunk(static_cast<std::uint32_t>(colours), trnsType, static_cast<std::size_t>(colours));
    return png;
}

// Each case damages one thing, such as a section cut short, a number past its table, a frame that
// contains itself or a picture form that does not add up. UnownedModulePastTable has its bad entry
// where no frame uses it, so the whole table has to be checked and not just the parts that frames
// reach.
std::vector<CorruptCase> corruptCases()
{
    const std::uint32_t pixels = ASprite::kFlagModulePixels;
    // The flag 0x10 in a frame module makes its number a frame. In ImageAboveBuffer the sizes are
    // 0xC8 = 200 and 0xB5 = 181, whose 36200 pixels exceed the buffer of 36000.
    return {
        {"CutHeader", {1, 0, 0, 0}},
        {"CutModules", handMade(0, {0xFE, 1, 2, 3}, kNone, kNone, kNone, kNone)},
        {"UnknownKind", handMade(0, {0x42, 1, 1}, kNone, kNone, kNone, kNone)},
        {"CutFrameModules", handMade(0, kRectModule, {2, 0, 0, 0, 0, 0}, kNone, kNone, kNone)},
        {"CutFrames", handMade(0, kRectModule, kNone, {1, 0, 0, 0, 0, 0, 1, 2}, kNone, kNone)},
        {"CutAnimationFrames", handMade(0, kRectModule, kNone, kNone, {1, 0, 1, 2}, kNone)},
        {"CutAnimations", handMade(0, kRectModule, kNone, kNone, kNone, {1, 0, 1})},
        {"ModulePastTable",
         handMade(0, kRectModule, frameModules({{1, 0}}), oneFrame(1, 0), kNone, kNone)},
        {"FramePastTable",
         handMade(0, kRectModule, frameModules({{1, 0x10}}), oneFrame(1, 0), kNone, kNone)},
        {"FrameWithoutFrames",
         handMade(0, kRectModule, frameModules({{0, 0x10}}), kNone, kNone, kNone)},
        {"UnownedModulePastTable",
         handMade(0, kRectModule, frameModules({{0, 0}, {9, 0}}), oneFrame(1, 0), kNone, kNone)},
        {"FrameModulesPastTable",
         handMade(0, kRectModule, frameModules({{0, 0}}), oneFrame(2, 0), kNone, kNone)},
        {"NegativeFirstModule",
         handMade(0, kRectModule, frameModules({{0, 0}}), oneFrame(1, -1), kNone, kNone)},
        {"FrameLeadsToItself",
         handMade(0, kRectModule, frameModules({{0, 0x10}}), oneFrame(1, 0), kNone, kNone)},
        {"AnimationFramePastTable",
         handMade(0, kRectModule, kNone, oneFrame(0, 0), {1, 0, 1, 1, 0, 0, 0}, kNone)},
        {"AnimationFramesPastTable", handMade(0, kRectModule, kNone, oneFrame(0, 0),
                                              {1, 0, 0, 1, 0, 0, 0}, {1, 0, 2, 0, 0, 0})},
        {"UnknownPaletteFormat", handMade(pixels, {0, 1, 1}, kNone, kNone, kNone, kNone,
                                          pixelSection(0x1234, 1, 1, 0x5602, {0, 0}))},
        {"TooManyPalettes", handMade(pixels, {0, 1, 1}, kNone, kNone, kNone, kNone,
                                     pixelSection(0x6505, 17, 1, 0x5602, {1, 0, 0}))},
        {"UnknownEncoding", handMade(pixels, {0, 1, 1}, kNone, kNone, kNone, kNone,
                                     pixelSection(0x6505, 1, 1, 0x9999, {1, 0, 0}))},
        {"CutPalettes",
         handMade(pixels, {0, 1, 1}, kNone, kNone, kNone, kNone, {0x05, 0x65, 2, 0, 1, 2, 3})},
        {"CutModulePixels", handMade(pixels, {0, 1, 1}, kNone, kNone, kNone, kNone,
                                     pixelSection(0x6505, 1, 1, 0x5602, {5, 0, 0}))},
        {"ImageAboveBuffer",
         handMade(pixels | ASprite::kFlagSizesShort, {0, 0xC8, 0, 0xB5, 0}, kNone, kNone, kNone,
                  kNone, pixelSection(0x6505, 1, 1, 0x5602, {0, 0}))},
        {"BothPictureForms", handMade(pixels | ASprite::kFlagSheetPicture, {0, 1, 1}, kNone, kNone,
                                      kNone, kNone, pixelSection(0x6505, 1, 1, 0x5602, {0, 0}))},
        {"SheetTooShort", sheetWithPicture(std::vector<std::uint8_t>(40, 0), 1, 2)},
        {"SheetPlteLength", sheetWithPicture(chunkedPicture(9, "tRNS", 2), 1, 2)},
        {"SheetNoTrns", sheetWithPicture(chunkedPicture(6, "IDAT", 2), 1, 2)},
        {"SheetPalettesMissing",
         [] {
             std::vector<std::uint8_t> bytes = sheetWithPicture(chunkedPicture(6, "tRNS", 2), 2, 2);
             // Cuts into the second palette block, leaving the picture and the first block whole.
             bytes.resize(bytes.size() - 3);
             return bytes;
         }()},
        {"SheetTooManyPalettes", sheetWithPicture(chunkedPicture(6, "tRNS", 2), 17, 2)},
    };
}

// Runs one test per entry of corruptCases.
class CorruptSpriteTest : public SpriteTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSpriteTest, IsRefusedAndLeftEmpty)
{
    ASprite* s = loaded(GetParam().bytes, false);
    expectEmpty(s);
    // A refused sprite may still be used by its caller, so these calls must cope with missing
    // tables.
    s->buildCacheImages(0, 0, -1, -1);
    EXPECT_EQ(s->decodeModulePixels(0), nullptr);
    EXPECT_EQ(s->getModuleWidth(0), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, CorruptSpriteTest, testing::ValuesIn(corruptCases()),
                         [](const testing::TestParamInfo<CorruptCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpriteTest, AGoodSheetChunkLayoutIsAccepted)
{
    // The same builders as in the refused sheet cases, here with matching numbers. It shows that
    // those are refused for their damage and not for the zero bytes of the made-up picture.
    ASprite* s = loaded(sheetWithPicture(chunkedPicture(6, "tRNS", 2), 2, 2));
    EXPECT_EQ(s->m_paletteCount, 2);
    EXPECT_EQ(s->m_paletteBlocks->m_length, 2 * 16);
}

TEST_F(SpriteTest, ACycleThroughSeveralFramesIsRefused)
{
    sprite::SpriteSource source = framedSprite(false);
    // The undamaged sprite loads, so the refusal at the end is due to the two changed bytes.
    ASprite* good = loaded(written(source));
    EXPECT_EQ(good->getFrameCount(), 3);
    std::vector<std::uint8_t> bytes = written(source);
    // Frame module 0 (module 0 of frame 0) becomes a reference to frame 1, which refers to 0.
    const std::size_t fm0 = 6 + 2 + 2 * 7 + 2;
    bytes[fm0] = 1;
    bytes[fm0 + 3] = sprite::kFrameReference;
    expectEmpty(loaded(bytes, false));
}

// levels frames, each referring refs times to the next; the last holds one module.
std::vector<std::uint8_t> nestedFrames(std::int32_t levels, std::int32_t refs)
{
    std::vector<std::uint8_t> fms = le16(levels * refs + 1);
    std::vector<std::uint8_t> frames = le16(levels + 1);
    for (std::int32_t f = 0; f < levels; ++f) {
        for (std::int32_t r = 0; r < refs; ++r)
            append(fms, {{static_cast<std::uint8_t>(f + 1), 0, 0, 0x10}});
        append(frames, {{static_cast<std::uint8_t>(refs), 0}, le16(refs * f)});
    }
    append(fms, {{0, 0, 0, 0}});
    append(frames, {{1, 0}, le16(levels * refs)});
    // The rectangles come after all the frame records, four bytes each, and not inside them.
    frames.insert(frames.end(), 4 * static_cast<std::size_t>(levels + 1), 0);
    return handMade(0, kRectModule, fms, frames, kNone, kNone);
}

TEST_F(SpriteTest, DeepOrWideFrameNestingIsRefused)
{
    // 31 references in a row are accepted, as are 15 doubled levels, which reach the module 2^15 =
    // 32768 times. The refused cases go 40 deep or reach it 2^20 times, about a million, with just
    // 41 entries; without a limit such a small sprite would take very long to draw.
    EXPECT_EQ(loaded(nestedFrames(31, 1))->getFrameCount(), 32);
    EXPECT_EQ(loaded(nestedFrames(15, 2))->getFrameCount(), 16);
    expectEmpty(loaded(nestedFrames(40, 1), false));
    expectEmpty(loaded(nestedFrames(20, 2), false));
}

// Every cut of a written sprite, and every byte flipped: loads or is refused cleanly.
TEST_F(SpriteTest, CutAndFlippedSpritesNeverBreakTheReader)
{
    // Wide offsets, a two-byte palette format and runs with literals bring many different fields
    // into one sprite, so that cuts and flips land in all of them.
    sprite::SpriteSource source = framedSprite(true);
    source.paletteFormat = PaletteFormat::Argb4444;
    source.encoding = Encoding::RunsAndLiterals;
    source.modules.push_back(
        imageModule({5,
                     3,
                     {0xFF112233, 0xFF112233, 0x00000000, 0xFF112233, 0xFF445566, 0xFF445566,
                      0xFF445566, 0xFF445566, 0x00000000, 0x00000000, 0xFF112233, 0xFF112233,
                      0xFF112233, 0xFF112233, 0xFF112233}}));
    const std::vector<std::uint8_t> bytes = written(source);
    std::vector<std::vector<std::uint8_t>> variants;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        variants.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // One low bit, the top bit, which turns counts and offsets negative, and all bits at once.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            variants.push_back(bytes);
            variants.back()[at] ^= mask;
        }
    }
    std::size_t refused = 0;
    for (const std::vector<std::uint8_t>& variant : variants) {
        // The sprite is made without the loaded helper, because it is not known beforehand whether
        // a variant is accepted.
        ASprite* s = newObject<ASpriteEx>();
        if (!s->load(byteArrayOf(variant), 0)) {
            ++refused;
            expectEmpty(s);
            continue;
        }
        // An accepted variant may hold odd but allowed numbers, so everything built on its tables
        // is run as well, in the usual order of decoding, caching, freeing and unloading.
        for (std::int32_t m = 0; m < s->m_moduleCount; ++m) s->decodeModulePixels(m);
        for (std::int32_t p = 0; p < s->m_paletteCount; ++p) s->buildCacheImages(p, 0, -1, -1);
        s->freeImageData();
        s->unload();
    }
    // For n bytes there are n cuts and 3n flips. Asking for more than n / 2 refusals keeps the
    // test from passing with a reader that accepts whatever it is given.
    EXPECT_GT(refused, bytes.size() / 2);
    EXPECT_EQ(getPendingException(), nullptr);
}

// --- The writer's refusals ---

struct RefusalCase {
    const char* name;
    sprite::SpriteSource source;
};

std::vector<RefusalCase> refusalCases()
{
    const sprite::Picture one{1, 1, {0xFF000000}};
    std::vector<RefusalCase> cases;
    // Starts each case from a good sprite with module pixels and applies one change, so that the
    // change alone explains the refusal.
    auto add = [&cases](const char* name, auto change) {
        sprite::SpriteSource source = framedSprite(false);
        source.form = sprite::PictureForm::ModulePixels;
        change(source);
        cases.push_back({name, source});
    };
    // There are two modules, so 2 is the first number past the table; likewise 3 for the three
    // frames below.
    add("ModulePastTable", [](auto& s) { s.frames[0].modules[0].module = 2; });
    add("FramePastTable", [](auto& s) { s.frames[1].modules[0].module = 3; });
    add("FrameCycle", [](auto& s) {
        // Frame 1 already refers to frame 0. With these two references the path goes 0, 2, 1 and
        // back to 0.
        s.frames[2].modules = {{1, 0, 0, sprite::kFrameReference}},
        s.frames[0].modules[0] = {2, 0, 0, sprite::kFrameReference};
    });
    add("AnimationFramePastTable", [](auto& s) { s.animations[0].frames = {{3, 1, 0, 0, 0}}; });
    // The module claims 2 x 1 pixels while its picture holds one.
    add("PixelsMismatch",
        [&one](auto& s) { s.modules.push_back(imageModule(one)), s.modules.back().width = 2; });
    add("TooManyPixels", [](auto& s) {
        s.modules.push_back(
            imageModule({200, 181, std::vector<std::uint32_t>(200 * 181, 0xFF000000)}));
    });
    add("TooManyColoursForTwoBits", [](auto& s) {
        // Two bits can number four colours and the picture has five.
        s.encoding = Encoding::TwoBits, s.modules.push_back(imageModule({5, 1, {1, 2, 3, 4, 5}}));
    });
    add("PalettesDiffer", [](auto& s) { s.palettes = {{0xFF000000, 0xFF111111}, {0xFF000000}}; });
    add("TooManyPalettes", [](auto& s) { s.palettes.assign(17, {0xFF000000}); });
    // One alpha bit cannot express the alpha 0x80.
    add("HalfAlphaIn5515",
        [](auto& s) { s.paletteFormat = PaletteFormat::Argb1555, s.palettes = {{0x80000000}}; });
    // Opaque 0xFFFF00FF would be stored as 0xF81F, the value that loads as transparent.
    add("OpaqueKeyIn6505",
        [](auto& s) { s.paletteFormat = PaletteFormat::Rgb565, s.palettes = {{0xFFFF00FF}}; });
    add("ColourNotInPalette",
        [&one](auto& s) { s.palettes = {{0xFF123456}}, s.modules.push_back(imageModule(one)); });
    // 256 is one more than the largest number that fits in a byte.
    add("TooManyModulesInFrame", [](auto& s) { s.frames[0].modules.assign(256, {0, 0, 0, 0}); });
    add("ModuleOutsideSheet", [](auto& s) {
        s.form = sprite::PictureForm::SheetPicture,
        s.sheet = {2, 2, std::vector<std::uint32_t>(4, 0xFF000000)};
        // The module is 3 wide from column 0 and the sheet has 2 columns.
        s.modules.push_back(imageModule({})), s.modules.back().width = 3,
                                              s.modules.back().height = 1;
    });
    return cases;
}

// The writer needs no engine objects, so this class does without the engine fixture.
class WriterRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(WriterRefusalTest, NamesTheFault)
{
    const sprite::SpriteBytes bytes = sprite::writeSprite(GetParam().source);
    EXPECT_NE(bytes.error, "");
    // A refusal must not hand out half-written bytes that a caller could save by mistake.
    EXPECT_TRUE(bytes.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, WriterRefusalTest, testing::ValuesIn(refusalCases()),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Under stress ---

class StressedSpriteTest : public StressedEngineTest {};

TEST_P(StressedSpriteTest, SpritesLoadAndCacheWhileBuffersMoveAndObjectsGo)
{
    const std::vector<std::uint32_t> palette = {0xFFF80000, 0xFF00FC00, 0x00F800F8, 0xFF0000F8};
    sprite::SpriteSource source = framedSprite(false);
    source.form = sprite::PictureForm::ModulePixels;
    source.encoding = Encoding::RunsInByte;
    source.paletteFormat = PaletteFormat::Rgb565;
    source.palettes = {palette, {palette[3], palette[2], palette[1], palette[0]}};
    std::mt19937 random(5);
    source.modules.push_back(imageModule(runsPicture(9, 7, palette, random)));
    // The pictures are random, so the first pixel is set to entry 0 to make the last colour check
    // predictable.
    source.modules.back().pixels.argb[0] = palette[0];
    source.modules.push_back(shapeModule(ModuleKind::Arc, 5, 5, 0xFF000000));
    ASprite* s = newObject<ASpriteEx>();
    ASSERT_TRUE(s->load(byteArrayOf(written(source)), 0));
    EXPECT_EQ(pixelsOf(s->decodeModulePixels(2), 63), asInts(source.modules[2].pixels.argb));
    s->buildCacheImages(0, 0, -1, -1);
    s->buildCacheImages(1, 0, -1, -1);
    // Done before the image is read, so the check below also covers an image that outlives the
    // packed pixels.
    s->freeImageData();
    auto* image = static_cast<javax_microedition_lcdui_Image*>(
        static_cast<ObjectArray*>(s->m_imageCache->data()[1])->data()[2]);
    ASSERT_NE(image, nullptr);
    IntArray* argb = newIntArray(1);
    image->getRGB(argb, 0, 1, 0, 0, 1, 1);
    // Palette 1 is palette 0 reversed, so entry 0 shows as palette[3], 0xFF0000F8, which the image
    // returns as 0xFF0000FF.
    EXPECT_EQ(argb->data()[0], through565(palette[3]));
    // A header, a module count of 1 and the unknown kind 0x42, loaded into a sprite that already
    // has tables and images. Refusing it must not raise an exception here either.
    EXPECT_FALSE(s->load(byteArrayOf({1, 0, 0, 0, 0, 0, 1, 0, 0x42}), 0));
    EXPECT_EQ(getPendingException(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedSpriteTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
