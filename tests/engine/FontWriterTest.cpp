/*
 * Checks fonts made by font::writeFont by using them as the engine does: the sprite and the
 * character map are loaded into an ASprite, then measured, looked up and drawn. Specs with a fault
 * must give an error and no bytes. One line of text is compared pixel by pixel with a stored
 * picture, and the same line serves as the measure for the command-line tool, which is run as a
 * separate process on files in a temporary directory. loadFont has to come before the measuring
 * and drawing helpers, which read the loaded sprite.
 */
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "engine/TypedArray.h"
#include "runtime/StaticClass.h"
#include "tests/engine/EngineFixture.h"
#include "tools/font/FontWriter.h"
#include "tools/sprite/PngFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Image = javax_microedition_lcdui_Image;

// The other settings keep the defaults of FontSpec; tests change the one they are about on the
// returned copy.
font::FontSpec dejaVu(const std::u16string& characters, std::int32_t pixelSize = 16)
{
    font::FontSpec request;
    request.fontPath = CARDORIA_TEST_FONT;
    request.pixelSize = pixelSize;
    request.characters = characters;
    return request;
}

// Latin-1 and Latin Extended-A: more glyphs than one-byte module numbers reach.
std::u16string manyCharacters()
{
    std::u16string characters;
    for (char16_t c = 0x21; c <= 0x17F; ++c) {
        // Leaves out 0x7F to 0xA0, the control characters and the no-break space. Of the 351 codes
        // in the range 317 remain, still more than 256.
        if (c < 0x7F || c > 0xA0) characters += c;
    }
    return characters;
}

struct RefusalCase {
    const char* name;
    // Puts one fault into a spec that is otherwise good, so the error can only come from that
    // fault.
    std::function<void(font::FontSpec&)> change;
    const char* fault;  // found in the error
};

// Where a character is at fault the error must name its code point. U+8000 is one past the highest
// value of a signed 16-bit number, the element type of the character map.
const RefusalCase kRefusals[] = {
    {"MissingFile", [](font::FontSpec& s) { s.fontPath = "/nonexistent/font.ttf"; }, "cannot open"},
    {"MissingCharacter", [](font::FontSpec& s) { s.characters = u"A\u4E00"; }, "U+4E00"},
    {"SeventeenColours", [](font::FontSpec& s) { s.colours.assign(17, 0xFFFFFFFF); }, "colours"},
    {"NoColour", [](font::FontSpec& s) { s.colours.clear(); }, "colours"},
    {"AboveU7FFF", [](font::FontSpec& s) { s.characters = u"A\u8000"; }, "U+8000"},
    {"ControlCharacter", [](font::FontSpec& s) { s.characters = u"A\n"; }, "U+000A"},
    {"NoBucket", [](font::FontSpec& s) { s.buckets = 0; }, "buckets"},
    {"TooManyModules",
     [](font::FontSpec& s) {
         s.characters = manyCharacters();
         s.pixelSize = 8;
     },
     "256"},
};

class FontRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(FontRefusalTest, NamesTheFaultAndWritesNothing)
{
    font::FontSpec request = dejaVu(u"AB");
    GetParam().change(request);
    const font::FontBytes written = font::writeFont(request);
    EXPECT_NE(written.error.find(GetParam().fault), std::string::npos) << written.error;
    EXPECT_TRUE(written.sprite.empty());
    EXPECT_TRUE(written.charMap.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, FontRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

class FontWriterTest : public EngineTest {
protected:
    // The font as the game's font loader leaves it: loaded, images made for every palette,
    // raw data dropped, character map set.
    ASprite* loadFont(const font::FontBytes& font)
    {
        EXPECT_EQ(font.error, "");
        ASprite* s = newObject<ASpriteEx>();
        EXPECT_TRUE(s->load(byteArrayOf(font.sprite), 0));
        // The images have to exist for each palette before freeImageData drops the raw data they
        // are made from.
        for (std::int32_t p = 0; p < s->m_paletteCount; ++p) s->buildCacheImages(p, 0, -1, -1);
        s->freeImageData();
        auto* stream = newObject<java_io_ByteArrayInputStream>(byteArrayOf(font.charMap));
        Object* map = TypedArray::readTypedArray(stream);
        EXPECT_NE(map, nullptr);
        // readTypedArray returns a plain Object, so its class is checked before the cast; a map of
        // another element type would otherwise be read with the wrong layout.
        if (map != nullptr && map->m_classIndex == index(ClassId::ShortArray)) {
            s->setCharMap(static_cast<ShortArray*>(map));
        } else {
            ADD_FAILURE() << "the character map is not a short array";
        }
        return s;
    }

    // The first frame module of a glyph carries the advance as its x offset; the picture, where
    // there is one, is the second module.
    static std::int32_t advance(const ASprite* s, std::int32_t frame)
    {
        return s->m_fmOffsetX->data()[s->m_frameFirstModule->data()[frame]];
    }

    // The frame module of a glyph frame's picture, and its top and bottom from the baseline.
    static std::int32_t pictureModule(const ASprite* s, std::int32_t frame)
    {
        EXPECT_EQ(s->m_frameModuleCount->data()[frame], 2) << frame;
        return s->m_frameFirstModule->data()[frame] + 1;
    }
    static std::int32_t pictureTop(const ASprite* s, std::int32_t frame)
    {
        return s->m_fmOffsetY->data()[pictureModule(s, frame)];
    }
    static std::int32_t pictureBottom(const ASprite* s, std::int32_t frame)
    {
        const std::int32_t fm = pictureModule(s, frame);
        // The module number is a byte that can read as negative, so the mask brings it back to 0
        // to 255: a stored -56 is module 200. Offsets count downwards from the baseline, so top
        // plus height is the bottom.
        return pictureTop(s, frame) + s->getModuleHeight(s->m_fmModule->data()[fm] & 0xFF);
    }

    // text drawn on black at the top left of a picture of its measured size.
    sprite::Picture drawnText(ASprite* s, const std::u16string& units)
    {
        String* text = newStringFromUnits(units.data(), static_cast<std::int32_t>(units.size()));
        // Leaves the measured size in two static fields shared by all sprites, so they are read
        // before anything else is measured.
        s->updateStringSize(text);
        const std::int32_t w = statics().ASprite_s_textWidth;
        const std::int32_t h = statics().ASprite_s_textHeight;
        Image* image = Image::createImage(w, h);
        // The empty picture has width 0, which the golden test checks before it compares pixels.
        if (image == nullptr) return {};
        s->drawString(image->getGraphics(), text, 0, 0, 0, true);
        IntArray* argb = newIntArray(w * h);
        image->getRGB(argb, 0, w, 0, 0, w, h);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(argb->data());
        return {w, h, {pixels, pixels + static_cast<std::size_t>(w) * h}};
    }
};

TEST_F(FontWriterTest, TheGameLoadsItWithItsMetricsAndEveryCharacterMapped)
{
    // The space is always frame 2; a repeated character keeps its first frame.
    const std::u16string characters = u"Klondike AQJgjW10\u2665Kl";
    // 17 characters. With the three frames before them this makes 20: K is frame 3, l is frame 4
    // and the heart is frame 19.
    const std::u16string distinct = u"KlondikeAQJgjW10\u2665";
    // One bucket (every character in one block), a few (blocks and single pairs), more than
    // the characters (empty buckets).
    for (const std::int32_t buckets : {1, 3, 31, 200}) {
        font::FontSpec request = dejaVu(characters);
        request.buckets = buckets;
        request.colours = {0xFFFFFFFF, 0xFFFF0000, 0xFF102030};
        ASprite* s = loadFont(font::writeFont(request));
        EXPECT_EQ(s->m_paletteCount, 3);
        EXPECT_EQ(s->m_charMapSize, buckets);
        EXPECT_EQ(s->m_fontHeight, s->m_fontAscent + s->m_fontDescent);
        EXPECT_GE(s->m_fontAscent, 12);
        EXPECT_LE(s->m_fontAscent, 17);
        EXPECT_GE(s->m_fontDescent, 3);
        EXPECT_LE(s->m_fontDescent, 6);
        EXPECT_EQ(s->m_lineSpacing, request.lineSpacing);
        EXPECT_EQ(s->mapChar(' '), 2);
        EXPECT_GE(s->m_spaceWidth, 4);
        EXPECT_LE(s->m_spaceWidth, 6);
        ASSERT_EQ(s->getFrameCount(), 3 + static_cast<std::int32_t>(distinct.size()));
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(s->mapChar(distinct[i]), 3 + static_cast<std::int32_t>(i))
                << buckets << " " << i;
        }
        // An absent character must give frame 1, the box. With a single bucket it shares that
        // bucket with every mapped character, so the lookup has to compare the character itself
        // and not just find a bucket with something in it.
        for (const char16_t absent : {u'Z', u'\0', u'\u2660'})
            EXPECT_EQ(s->mapChar(absent), 1) << buckets;
    }
}

TEST_F(FontWriterTest, GlyphsStandOnTheBaselineAtTheirAdvance)
{
    ASprite* s = loadFont(font::writeFont(dejaVu(u"KgiW")));
    const std::int32_t k = s->mapChar('K'), g = s->mapChar('g'), i = s->mapChar('i'),
                       w = s->mapChar('W');
    // A capital ends on the baseline; a descender goes below it, no lower than the descent.
    EXPECT_EQ(pictureBottom(s, k), 0);
    // The top of a capital is negative, since it lies above the baseline, so its sign is turned
    // before it is compared with the ascent.
    EXPECT_LE(-pictureTop(s, k), s->m_fontAscent);
    EXPECT_GT(pictureBottom(s, g), 0);
    EXPECT_LE(pictureBottom(s, g), s->m_fontDescent);
    EXPECT_LT(advance(s, i), advance(s, w));
    for (const std::int32_t frame : {1, k, g, i, w}) {
        EXPECT_GT(advance(s, frame), 0) << frame;
        // A frame measures as its advance by the full font height, whatever the size of the
        // picture inside it.
        EXPECT_EQ(s->getFrameWidth(frame), advance(s, frame)) << frame;
        EXPECT_EQ(s->getFrameHeight(frame), s->m_fontHeight) << frame;
    }
    // The space has no picture; the missing-character box has one.
    EXPECT_EQ(s->m_frameModuleCount->data()[s->mapChar(' ')], 1);
    EXPECT_EQ(s->m_frameModuleCount->data()[1], 2);
    // A missing character measures as the box.
    s->updateStringSize(newStringFromAscii("Z"));
    EXPECT_EQ(statics().ASprite_s_textWidth, advance(s, 1));
}

// The line of the golden picture: white DejaVu Sans at 16 pixels on black.
const std::u16string kGoldenLine = u"Klondike 10\u2665";

// The space of the golden line is not requested here, because a font has it in any case.
font::FontSpec goldenFont() { return dejaVu(u"Klondike10\u2665"); }

std::string goldenPath() { return std::string(CARDORIA_GOLDEN_DIR) + "/font-line.png"; }

// Run with CARDORIA_WRITE_GOLDEN=1 to write the golden picture anew from this drawing (after a
// deliberate change to rasterising or drawing); look at it before keeping it.
TEST_F(FontWriterTest, ALineDrawsAsTheGoldenPicture)
{
    ASprite* s = loadFont(font::writeFont(goldenFont()));
    const sprite::Picture drawn = drawnText(s, kGoldenLine);
    ASSERT_GT(drawn.width, 0);
    const char* rewrite = std::getenv("CARDORIA_WRITE_GOLDEN");
    // Only the value 1 rewrites the file. The picture is then read back and compared below, so a
    // fault in writing or reading the PNG would still show.
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        std::filesystem::create_directories(CARDORIA_GOLDEN_DIR);
        ASSERT_EQ(sprite::writePng(goldenPath(), drawn), "");
    }
    const sprite::PictureFile golden = sprite::readPng(goldenPath());
    ASSERT_EQ(golden.error, "");
    ASSERT_EQ(drawn.width, golden.picture.width);
    ASSERT_EQ(drawn.height, golden.picture.height);
    // The sizes were found equal above, which this form of std::mismatch relies on: it takes the
    // second range to be at least as long as the first.
    const auto mine =
        std::mismatch(drawn.argb.begin(), drawn.argb.end(), golden.picture.argb.begin()).first;
    // Turns the index of the first differing pixel into a column and a row: at width 80, index 165
    // is pixel (5, 2).
    const auto at = static_cast<std::int32_t>(mine - drawn.argb.begin());
    EXPECT_TRUE(mine == drawn.argb.end()) << "pixel (" << at % drawn.width << ", "
                                          << at / drawn.width << ") differs from " << goldenPath();
}

// The command, run as a user runs it: its exit status and its standard error.
struct ToolRun {
    int status;
    std::string errors;
};

// The arguments pass through the shell, so a text with spaces needs quotes of its own.
ToolRun runSpritetool(const std::string& arguments)
{
    // The order of the redirections matters: standard error is first joined to the pipe, then
    // standard output alone is dropped. The other way round both would go to /dev/null.
    const std::string command =
        std::string(CARDORIA_SPRITETOOL) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string errors;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) errors += buffer;
    // pclose returns a wait status and not the exit code. A tool ended by a signal has no exit
    // code and is reported as -1, which matches none of the statuses the tests expect.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

class SpritetoolTest : public FontWriterTest {
protected:
    void SetUp() override
    {
        FontWriterTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        m_root =
            std::filesystem::temp_directory_path() / ("spritetool-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root);
    }

    void TearDown() override
    {
        std::filesystem::remove_all(m_root);
        FontWriterTest::TearDown();
    }

    std::string path(const std::string& name) const { return (m_root / name).string(); }

    std::filesystem::path m_root;
};

TEST_F(SpritetoolTest, WritesAFontAndDrawsItsFrameAndText)
{
    const std::string files = path("font.spr") + " " + path("font.map") + " ";
    const std::string ttf = std::string(CARDORIA_TEST_FONT) + " ";
    // An assertion, since the commands after it read the two files made here. The bytes E2 99 A5
    // are the heart, U+2665, in UTF-8.
    ASSERT_EQ(
        runSpritetool("font " + ttf + "16 'Klondike10\xE2\x99\xA5' " + files + "FFFFFF FF0000")
            .status,
        0);
    // Frame 3 is the first requested character, K; its picture is compared below with the same
    // glyph loaded directly.
    EXPECT_EQ(runSpritetool("frame " + path("font.spr") + " 3 " + path("K.png") + " 1").status, 0);
    EXPECT_EQ(
        runSpritetool("text " + files + "'Klondike 10\xE2\x99\xA5' " + path("line.png")).status, 0);

    ASprite* s = loadFont(font::writeFont(goldenFont()));
    const sprite::PictureFile glyph = sprite::readPng(path("K.png"));
    ASSERT_EQ(glyph.error, "");
    EXPECT_EQ(glyph.picture.width, s->getFrameWidth(s->mapChar('K')));
    EXPECT_EQ(glyph.picture.height, s->m_fontHeight);
    // The text on its transparent ground, laid over black, is the golden line within the
    // rounding of taking the ground out.
    const sprite::PictureFile text = sprite::readPng(path("line.png"));
    const sprite::Picture drawn = drawnText(s, kGoldenLine);
    ASSERT_EQ(text.error, "");
    ASSERT_EQ(text.picture.width, drawn.width);
    ASSERT_EQ(text.picture.height, drawn.height);
    for (std::size_t i = 0; i < drawn.argb.size(); ++i) {
        const std::uint32_t alpha = text.picture.argb[i] >> 24;
        // Lays the pixel over black by scaling its green channel by alpha: green 255 at alpha 128
        // gives 128. The line is white on black, so one channel is enough to compare.
        const auto overBlack =
            static_cast<std::int32_t>(alpha * ((text.picture.argb[i] >> 8) & 0xFF) / 255);
        EXPECT_NEAR(overBlack, static_cast<std::int32_t>((drawn.argb[i] >> 8) & 0xFF), 8) << i;
    }
}

TEST_F(SpritetoolTest, BadCommandLinesAndMissingFiles)
{
    // No command, an unknown one, too few or too many arguments, a size or frame that is not a
    // number, and a colour that is not hexadecimal. Each must end with status 2 and a usage text.
    for (const char* bad : {"", "draw a b", "font a 16", "frame a b c", "frame a 1 b c d",
                            "font a x b c d", "font a 16 b c d GGGGGG", "text a b c"}) {
        const ToolRun run = runSpritetool(bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.errors.find("usage"), std::string::npos) << bad;
    }
    const std::string missing = path("missing.spr");
    // These lines are well formed but their input files do not exist, which is told apart from
    // wrong usage by status 1.
    for (const std::string& args : {"frame " + missing + " 0 " + path("out.png"),
                                    "text " + missing + " " + missing + " hi " + path("out.png"),
                                    "font /nonexistent.ttf 16 AB " + path("a") + " " + path("b")}) {
        const ToolRun run = runSpritetool(args);
        EXPECT_EQ(run.status, 1) << args;
        // The error has to be exactly one line, so nothing else may be printed alongside it.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

}  // namespace
