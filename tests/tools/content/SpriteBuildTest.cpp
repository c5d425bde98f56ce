/*
 * Builds sprites from small text descriptions and SVG pictures in a temporary directory, then
 * checks the built source or the written bytes. A description passes through parsing, building of
 * the source and writing; some tests run the stages one by one to see the pixels and the sheet,
 * others go through the fixture's build in one call. For written sprites, readSprite walks the
 * bytes in file order with a Bytes cursor, so each table must be consumed in full before the next
 * can be found. The quantiser tests need no files and work on pixel vectors alone.
 */
#include "tools/content/ColourQuantiser.h"
#include "tools/content/SpriteBuilder.h"
#include "tools/sprite/PngFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

// The sprites built from descriptions, read back from the writer's bytes by a reader of the
// module-pixel form kept here (the game's own reader is the checker's, in another process).
namespace {

// Colours are 0xAARRGGBB, so a pixel whose top byte is 0 is clear.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGold = 0xFFFFC83D,
                        kWhite = 0xFFFFFFFF;

// Red on the left half, a blue 2 x 2 square on the right, pixel-exact.
const char* const kDots =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4"
    shape-rendering="crispEdges"><rect width="4" height="4" fill="#FF0000"/>
    <rect x="5" y="1" width="2" height="2" fill="#0000FF"/></svg>)";
// The same shapes as kDots with red turned to gold and blue to white. Pixels must match one to
// one, since a further palette is found by looking at what stands where each base colour stood.
const char* const kDotsLit =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4"
    shape-rendering="crispEdges"><rect width="4" height="4" fill="#FFC83D"/>
    <rect x="5" y="1" width="2" height="2" fill="#FFFFFF"/></svg>)";
// Opaque magenta over the whole picture, for the cases where that colour is refused as the picture
// and as a palette.
const char* const kMagenta =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4"
    shape-rendering="crispEdges"><rect width="8" height="4" fill="#FF00FF"/></svg>)";

// A cursor over bytes it does not own: the vector must outlive it. Reading past the end throws
// through at(), so a sprite that is too short fails the test instead of yielding stray values.
// Skipping is not checked itself; the next read is.
class Bytes {
public:
    explicit Bytes(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    std::int32_t u8() { return m_bytes.at(m_at++); }
    // The narrowing cast brings back the sign: 0xFC is read as 252 and becomes -4.
    std::int32_t s8() { return static_cast<std::int8_t>(u8()); }
    std::int32_t u16() { return u8() | u8() << 8; }
    std::int32_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        return static_cast<std::uint32_t>(u16()) | static_cast<std::uint32_t>(u16()) << 16;
    }
    // The sprite's flags choose the width for a whole table, so callers pass the same wide for all
    // its values. Sizes are read unsigned and offsets signed.
    std::int32_t value(bool wide, bool isSigned)
    {
        return wide ? (isSigned ? s16() : u16()) : (isSigned ? s8() : u8());
    }
    void skip(std::size_t n) { m_at += n; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

// The tables of a module-pixel sprite of image modules, as the writer lays them out.
struct ReadSprite {
    std::vector<std::pair<std::int32_t, std::int32_t>> moduleSizes;
    std::vector<std::vector<std::int32_t>> frames;  // per frame: module, x, y, flags ...
    std::vector<std::vector<std::int32_t>>
        animations;  // per animation: frame, ticks, x, y, flags ...
    std::vector<std::vector<std::uint32_t>> palettes;
};

// Reads one shared list of entries, then records that each name a run in it by count and first
// index. With 4 fields, a record of 1 entry starting at entry 2 takes the integers 8 to 11. A
// count of 0 gives an empty record, which is how a skipped frame number appears.
std::vector<std::vector<std::int32_t>> readRecords(Bytes& in, std::int32_t fields, bool wide)
{
    std::vector<std::int32_t> entries;
    const std::int32_t count = in.u16();
    for (std::int32_t i = 0; i < count; ++i) {
        entries.push_back(in.u8());
        // Animation entries have one more byte than frame entries, the ticks, between the index
        // and the offsets.
        if (fields == 5) entries.push_back(in.u8());
        entries.push_back(in.value(wide, true));
        entries.push_back(in.value(wide, true));
        entries.push_back(in.u8());
    }
    std::vector<std::vector<std::int32_t>> records(static_cast<std::size_t>(in.u16()));
    for (auto& record : records) {
        const std::int32_t n = in.u8();
        // This byte is not kept, but it has to be consumed for the first index to be read from the
        // right place.
        in.u8();
        const std::int32_t first = in.s16();
        record.assign(entries.begin() + first * fields, entries.begin() + (first + n) * fields);
    }
    return records;
}

// Follows the writer's order: version word, flags, modules, frames, animations, palettes. What
// comes after the palettes is not read. The checks are EXPECT because the function returns a
// value.
ReadSprite readSprite(const std::vector<std::uint8_t>& bytes)
{
    Bytes in(bytes);
    ReadSprite sprite;
    EXPECT_EQ(in.u16(), 1);
    const std::uint32_t flags = in.u32();
    EXPECT_NE(flags & 0x1000000, 0u) << "module pixels";
    const std::int32_t modules = in.u16();
    for (std::int32_t m = 0; m < modules; ++m) {
        EXPECT_EQ(in.u8(), 0) << "an image module";
        const std::int32_t w = in.value((flags & 0x10) != 0, false);
        // The width was read into a local beforehand because the order in which arguments are
        // evaluated is not fixed; two reads in one call could swap width and height.
        sprite.moduleSizes.emplace_back(w, in.value((flags & 0x10) != 0, false));
    }
    sprite.frames = readRecords(in, 4, (flags & 0x400) != 0);
    // Each frame has four more values after the records, as wide as the frame offsets. They are
    // passed over to reach the animations: three frames take 12 bytes, or 24 when wide.
    in.skip(sprite.frames.size() * 4 * ((flags & 0x400) != 0 ? 2 : 1));
    sprite.animations = readRecords(in, 5, (flags & 0x40000) != 0);
    EXPECT_EQ(in.u16(), 0x8888);
    sprite.palettes.resize(static_cast<std::size_t>(in.u8()));
    std::int32_t colours = in.u8();
    // One byte cannot hold 256, so a full palette is written as 0.
    if (colours == 0) colours = 256;
    for (auto& palette : sprite.palettes) {
        for (std::int32_t i = 0; i < colours; ++i) palette.push_back(in.u32());
    }
    return sprite;
}

class SpriteBuildTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the path in turn, each creating and removing it.
        m_root = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root / "art");
        write("art/dots.svg", kDots);
        write("art/dots-lit.svg", kDotsLit);
        write("art/magenta.svg", kMagenta);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    void write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // the next call can read it.
        std::ofstream(m_root / name, std::ios::binary) << text;
    }

    // Overwrites the same description at each call, so a loop of cases can share one fixture. The
    // path is given relative to the root, which is why the expected errors start with art/d.txt.
    content::SpriteFile build(const std::string& description) const
    {
        write("art/d.txt", description);
        return content::buildSpriteFile(m_root, "art/d.txt");
    }

    std::filesystem::path m_root;
};

TEST_F(SpriteBuildTest, ADescriptionComesOutAsDescribed)
{
    // The grid cuts two 4 x 4 cells side by side. Frame 1 is left out on purpose and must come
    // back as an empty record, so that frame 2 keeps its number. The first show gives no offset or
    // flag and must get zeros.
    const content::SpriteFile file = build(
        "picture dots.svg 8 4   # two cells\n"
        "palette dots-lit.svg\n"
        "grid 0 0 4 4 2 1\n"
        "frame 0\nput 0 -4 -2\nput 1 0 -2 flipx\n"
        "frame 2\nput 1 1 1\n"
        "animation 0\nshow 0 2\nshow 2 1 -3 4 flipy\n");
    ASSERT_EQ(file.error, "");
    const ReadSprite sprite = readSprite(file.bytes);
    using Pair = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(sprite.moduleSizes, (std::vector<Pair>{{4, 4}, {4, 4}}));
    using Table = std::vector<std::vector<std::int32_t>>;
    EXPECT_EQ(sprite.frames, (Table{{0, -4, -2, 0, 1, 0, -2, 1}, {}, {1, 1, 1, 0}}));
    EXPECT_EQ(sprite.animations, (Table{{0, 2, 0, 0, 0, 2, 1, -3, 4, 2}}));
    ASSERT_EQ(sprite.palettes.size(), 2u);
    // Palette 0 in order of first use over the modules: the red cell, then the clear and blue one.
    EXPECT_EQ(sprite.palettes[0], (std::vector<std::uint32_t>{kRed, 0, kBlue}));
    // Entry by entry the recoloured picture of palette 0: gold where red was, white where blue
    // was. The clear entry stays 0, so the same pixel indices serve both palettes.
    EXPECT_EQ(sprite.palettes[1], (std::vector<std::uint32_t>{kGold, 0, kWhite}));
}

TEST_F(SpriteBuildTest, TheModulesHoldTheirRectanglesOfThePicture)
{
    const content::SpriteDescription description =
        content::parseSpriteDescription("picture dots.svg 8 4\nmodule 4 0 4 4\n", "d.txt");
    ASSERT_EQ(description.error, "");
    const content::SpriteSourceBuild build =
        content::buildSpriteSource(description, m_root / "art", "d.txt");
    ASSERT_EQ(build.error, "");
    const std::vector<std::uint32_t>& pixels = build.source.modules.at(0).pixels.argb;
    ASSERT_EQ(pixels.size(), 16u);
    // The module starts at x 4 and the blue square at x 5, y 1, so inside the module blue covers
    // columns and rows 1 to 2. The index is row * 4 + column: 5 and 10 are blue, while 0 and 11
    // are clear.
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[1 * 4 + 1], kBlue);
    EXPECT_EQ(pixels[2 * 4 + 2], kBlue);
    EXPECT_EQ(pixels[2 * 4 + 3], 0u);
}

TEST_F(SpriteBuildTest, ASheetKeepsTheWholePictureWithTheModulesPlacesInIt)
{
    const content::SpriteDescription description = content::parseSpriteDescription(
        "picture dots.svg 8 4\npalette dots-lit.svg\nform sheet\ngrid 0 0 4 4 2 1\n", "d.txt");
    ASSERT_EQ(description.error, "");
    const content::SpriteSourceBuild build =
        content::buildSpriteSource(description, m_root / "art", "d.txt");
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.source.form, sprite::PictureForm::SheetPicture);
    // The sheet keeps all 8 x 4 pixels, not just those of one module; the second grid cell then
    // starts at x 4 in it.
    EXPECT_EQ(build.source.sheet.argb.size(), 32u);
    ASSERT_EQ(build.source.modules.size(), 2u);
    EXPECT_EQ(build.source.modules[1].sheetX, 4);
    EXPECT_EQ(build.source.palettes.at(1), (std::vector<std::uint32_t>{kGold, 0, kWhite}));
    const content::SpriteFile file = content::writeSpriteItem(build.source, "d.txt", 3);
    ASSERT_EQ(file.error, "");
    // The flags follow the two-byte version word, low byte first. The top byte is widened to
    // unsigned before the shift, since a set high bit would not fit a signed int.
    const std::uint32_t flags = file.bytes.at(2) | file.bytes.at(3) << 8 | file.bytes.at(4) << 16 |
                                static_cast<std::uint32_t>(file.bytes.at(5)) << 24;
    // Comparing with the mask demands both bits; a test against 0 would pass with one.
    EXPECT_EQ(flags & 0x20000020, 0x20000020u) << "a sheet with module places";
}

TEST_F(SpriteBuildTest, WhatTheGameCannotHoldIsRefusedAtItsLine)
{
    std::string palettes = "picture dots.svg 8 4\n";
    for (int i = 0; i < 16; ++i) palettes += "palette dots-lit.svg\n";
    struct Case {
        std::string description;
        const char* error;
    };
    // Each description has its fault at a known line, and the error must name that line even when
    // the trouble lies in a picture. Counts sit just past their limits: 200 x 181 is 36200 pixels,
    // over 36000, and module 1 of 1 fails because numbering starts at 0. Frame numbers end at 255
    // as an animation entry holds them in one byte.
    const Case cases[] = {
        {"picture dots.svg\n", "art/d.txt:1: an SVG picture needs its WIDTH and HEIGHT"},
        {"picture none.svg 8 4\n", "art/d.txt:1: none.svg: cannot be read"},
        {"module 0 0 4 4\n", "art/d.txt:1: no picture"},
        {"picture dots.svg 8 4\n\nmodule 4 0 8 4\n",
         "art/d.txt:3: a module outside the picture of 8 x 4"},
        {"picture dots.svg 8 4\nmodule 0 0 200 181\n",
         "art/d.txt:2: a module of more than 36000 pixels"},
        {"picture dots.svg 8 4\nmodule 0 0 4 4\nframe 0\nput 1 0 0\n",
         "art/d.txt:4: module 1 of 1"},
        {"picture dots.svg 8 4\nframe 0\nanimation 0\nshow 3 1\n", "art/d.txt:4: frame 3 of 1"},
        {"picture dots.svg 8 4\nframe 256\n", "art/d.txt:2: frame 256 is outside 0..255"},
        {"picture dots.svg 8 4\nframe 2\nframe 1\n", "art/d.txt:3: frame 1 comes after frame 2"},
        {"picture dots.svg 8 4\nput 0 0 0\n", "art/d.txt:2: put outside a frame"},
        {"picture dots.svg 8 4\nanimation 1\n", "art/d.txt:2: the next animation is 0"},
        {"picture dots.svg 8 4\nframe 0\nput 0 0 0 flipz\n", "art/d.txt:3: unknown flag \"flipz\""},
        {palettes, "art/d.txt:17: more than 16 palettes"},
        {"picture dots.svg 8 4\ncolours 257\n", "art/d.txt:2: colours 257 is outside 2..256"},
        {"picture magenta.svg 8 4\nmodule 0 0 4 4\n",
         "art/d.txt:1: colour 0xFFFF00FF is the transparent magenta of the game's 16-bit pictures"},
        {"picture dots.svg 8 4\nmodule 0 0 4 4\npalette magenta.svg\n",
         "art/d.txt:3: colour 0xFFFF00FF is the transparent magenta of the game's 16-bit pictures"},
        {"picture dots.svg 8 4\npalette small.png\n",
         "art/d.txt:2: small.png: 2 x 2, not the picture's size"},
        {"picture noise.png\nform sheet\nmodule 0 0 300 300\n",
         "art/d.txt:2: the sheet PNG has more than 65535 bytes"},
        {"picture dots.svg 8 4\nsprite\n", "art/d.txt:2: unknown statement \"sprite\""},
    };
    // Both PNGs must exist before the loop below, as two of its cases name them.
    ASSERT_EQ(
        sprite::writePng((m_root / "art/small.png").string(), {2, 2, {kRed, kRed, kRed, kRed}}),
        "");
    // Noise barely compresses: 90000 pixels with about a byte of grey each stay well above 65535
    // bytes as a PNG. The seed is fixed and unsigned arithmetic wraps, so the picture is the same
    // in each run.
    sprite::Picture noise{300, 300, {}};
    std::uint32_t seed = 1;
    for (int i = 0; i < 300 * 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Multiplying by 0x010101 copies the byte into red, green and blue, 0xAB to 0xABABAB, so
        // there are at most 256 different colours.
        noise.argb.push_back(0xFF000000 | ((seed >> 16) & 0xFF) * 0x010101u);
    }
    ASSERT_EQ(sprite::writePng((m_root / "art/noise.png").string(), noise), "");
    for (const Case& c : cases) EXPECT_EQ(build(c.description).error, c.error) << c.description;
}

// A picture of 4096 colours and a clear border, as median cut reduces it.
std::vector<std::uint32_t> gradient()
{
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 66; ++y) {
        for (std::uint32_t x = 0; x < 66; ++x) {
            // A border one pixel wide leaves 64 x 64 inner pixels, each with its own red and green
            // in steps of 4 up to 252; blue is the same throughout. The clear border has colour
            // bits that are not zero, so clearness must be judged by alpha.
            const bool border = x == 0 || y == 0 || x == 65 || y == 65;
            pixels.push_back(border ? 0x00123456
                                    : 0xFF000040 | ((x - 1) * 4) << 16 | ((y - 1) * 4) << 8);
        }
    }
    return pixels;
}

TEST(ColourQuantiserTest, ManyColoursBecomeAtMostTheLimitTheSameWayEachTime)
{
    const std::vector<std::uint32_t> pixels = gradient();
    // The clear entry counts towards the limit, so with 2 at most one entry is left for all 4096
    // colours.
    for (std::int32_t limit : {256, 16, 2}) {
        const content::QuantisedColours q = content::quantiseColours(pixels, limit);
        ASSERT_LE(q.palette.size(), static_cast<std::size_t>(limit)) << limit;
        // A set drops duplicates, so equal sizes mean that no palette place is spent twice on one
        // colour.
        EXPECT_EQ(std::set<std::uint32_t>(q.palette.begin(), q.palette.end()).size(),
                  q.palette.size())
            << "distinct entries, " << limit;
        ASSERT_EQ(q.indices.size(), pixels.size());
        EXPECT_EQ(q.palette[q.indices[0]], 0u) << "every clear pixel is the one clear entry";
        const content::QuantisedColours again = content::quantiseColours(pixels, limit);
        EXPECT_EQ(again.palette, q.palette);
        EXPECT_EQ(again.indices, q.indices);
    }
    const content::QuantisedColours q = content::quantiseColours(pixels, 256);
    // With one entry clear, 255 share 4096 colours, about 16 each. A block of 4 x 4 neighbours
    // spans 12 in red and in green, so a good split stays within 16. Blue is constant and is not
    // compared; clear pixels are skipped because their colour bits are dropped.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if ((pixels[i] >> 24) == 0) continue;
        for (int shift : {16, 8}) {
            const int want = static_cast<int>((pixels[i] >> shift) & 0xFF);
            const int got = static_cast<int>((q.palette[q.indices[i]] >> shift) & 0xFF);
            ASSERT_LE(std::abs(want - got), 16) << "pixel " << i;
        }
    }
}

TEST(ColourQuantiserTest, FewColoursKeepTheirOwnInOrderOfFirstUse)
{
    // The two clear pixels differ in their colour bits but must share entry 1, placed where the
    // first of them appeared.
    const content::QuantisedColours q =
        content::quantiseColours({kBlue, 0x00FFFFFF, kRed, kBlue, 0x00000000}, 256);
    EXPECT_EQ(q.palette, (std::vector<std::uint32_t>{kBlue, 0, kRed}));
    EXPECT_EQ(q.indices, (std::vector<std::uint8_t>{0, 1, 2, 0, 1}));
}

TEST(ColourQuantiserTest, ARecolouredEntryIsItsMostFrequentColour)
{
    // Entry 0 covers the first three pixels, which are gold, white and gold, so gold wins by two
    // to one. Entry 1 covers one white and one red: the tie must go to red.
    const content::QuantisedColours q{{kRed, kBlue}, {0, 0, 0, 1, 1}};
    EXPECT_EQ(content::recolouredPalette(q, {kGold, kWhite, kGold, kWhite, kRed}),
              (std::vector<std::uint32_t>{kGold, kRed}));
}

}  // namespace
