/*
 * Takes a small font sprite through character mapping, measuring, wrapping and drawing. Much of
 * the traffic runs through shared state: updateStringSize leaves its result in statics, other
 * statics choose the range of text, and palette, bold and underline are fields of the font that
 * can outlast a call. wrapText returns a line table that drawPageLines later reads along with the
 * same string. The glyphs have different colours, so a test finds a glyph on the canvas by the box
 * of its colour. A last test repeats mapping, drawing and wrapping while the collector is under
 * stress.
 */
#include "runtime/Exceptions.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/SpriteFixture.h"

#include <string>
#include <vector>

namespace {

using namespace spritefixture;

constexpr std::uint32_t kRed = 0xFFF80000, kGreen = 0xFF00FC00, kBlue = 0xFF0000F8;
constexpr std::uint32_t kYellow = 0xFFF8FC00, kCyan = 0xFF00FCF8, kWhite = 0xFFFFFFFF;
// Above 0x7FFF, so it is negative when held in a 16-bit short, as in the character map. A lookup
// that compares it without care for the sign would miss it.
constexpr char16_t kHigh = 0x8001;

// Ascent 4, descent 1, line spacing 2: lines 5 high, 7 apart. Advances: a 3, b 4, c 2, space 2,
// the high character 5, a missing character 4; the underscore is a row below the origin.
FontLayout font()
{
    FontLayout f;
    // Six glyphs in three buckets must share, so the map needs overflow blocks and a lookup cannot
    // stop at a bucket's first pair.
    f.buckets = 3;
    // After the character come the advance and the width of the ink, so 'a' moves the pen 3 but
    // paints 2 columns. The space has no ink, only an advance.
    f.glyphs = {{u'a', 3, 2, kRed}, {u'b', 4, 3, kGreen},     {u'c', 2, 1, kBlue},
                {u' ', 2, 0, 0},    {u'_', 3, 3, kYellow, 1}, {kHigh, 5, 1, kBlue}};
    // Adds palette 1, in which red becomes cyan. An 'a' thus shows by its colour which palette
    // drew it.
    f.palettes = {{{kRed, kCyan}}};
    return f;
}

String* text(const std::u16string& units)
{
    return newStringFromUnits(units.data(), static_cast<std::int32_t>(units.size()));
}

// Writes the table as end:width for each line. Element 0 is the number of lines, and line j,
// counted from 1, has its end index at 2j - 1 and its width at 2j. A missing table reads "null",
// which keeps it apart from a table without lines.
std::string lines(const ShortArray* table)
{
    if (table == nullptr) return "null";
    std::string out;
    for (std::int32_t j = 1; j <= table->data()[0]; ++j) {
        if (j > 1) out += " ";
        out +=
            std::to_string(table->data()[2 * j - 1]) + ":" + std::to_string(table->data()[2 * j]);
    }
    return out;
}

class SpriteTextTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        setRoot(newObjectArray(6));
        m_canvas = Canvas::make(48, 40);
        keep(0, m_canvas.target);
        keep(1, m_canvas.graphics);
        m_font = buildFont(font());
        keep(2, m_font);
    }

    void keep(int slot, Object* object) { rootAs<ObjectArray>()->data()[slot] = object; }
    // There is one slot for strings, so each call lets go of the string before it.
    String* kept(String* s)
    {
        keep(3, s);
        return s;
    }

    // The pixels of one colour as a bounding box.
    std::string boundsOf(std::uint32_t colour)
    {
        // Copies the matching pixels as 1 to a second canvas of the same size and lets its
        // bounds() do the work. A pixel painted over by another colour counts for the later colour
        // only, and a colour that is absent gives "none".
        Canvas only = Canvas::make(m_canvas.target->m_width, m_canvas.target->m_height);
        keep(4, only.target);
        for (std::int32_t y = 0; y < only.target->m_height; ++y) {
            for (std::int32_t x = 0; x < only.target->m_width; ++x) {
                const bool match = m_canvas.at(x, y) == rgb565(colour);
                // Rows are rowPixels() apart, which need not be the width.
                only.target->pixels()[y * only.target->rowPixels() + x] = match ? 1 : 0;
            }
        }
        return only.bounds();
    }

    Canvas m_canvas;
    ASpriteEx* m_font = nullptr;
};

TEST_F(SpriteTextTest, CharacterMapAndMetrics)
{
    EXPECT_EQ(m_font->m_fontAscent, 4);
    EXPECT_EQ(m_font->m_fontDescent, 1);
    EXPECT_EQ(m_font->m_fontHeight, 5);
    EXPECT_EQ(m_font->m_lineSpacing, 2);
    EXPECT_EQ(m_font->m_spaceWidth, 2);
    EXPECT_EQ(m_font->mapChar(u'a'), kFirstGlyphFrame);
    // Glyph frames follow the order of the layout, so the fifth glyph is four after the first.
    EXPECT_EQ(m_font->mapChar(u'_'), kFirstGlyphFrame + 4);
    EXPECT_EQ(m_font->mapChar(kHigh), kFirstGlyphFrame + 5);
    // Characters without a glyph map to frame 1, whether they are merely missing, 0 or negative.
    EXPECT_EQ(m_font->mapChar(u'z'), 1);
    EXPECT_EQ(m_font->mapChar(0), 1);
    EXPECT_EQ(m_font->mapChar(-1), 1);
}

// Measuring and breaking agree on every control: each case gives the line table at maxWidth
// and the measured size of the whole text.
TEST_F(SpriteTextTest, WrappingAndMeasuring)
{
    // Lines break after a space: "aa bb" at 10 ends its first line at 3 with width 6, leaving out
    // the space. Trailing spaces never start a line but are measured, so "ab   " is 7 in the table
    // and 7 + 3 * 2 = 13 in all. A word with no space runs over, as five b's make 20. Bold adds 1
    // to each advance, 2 * (3 + 1) = 8. Palette and underline controls take no width, and a
    // control cut off by the end of the text adds only to the end index.
    const struct {
        // Some literals are split because a hex escape takes in every hex digit after it: written
        // together, \x01 and a would be one unit.
        std::u16string text;
        std::int32_t maxWidth;
        const char* lines;
        // The widest line and the full height when breaking only at newlines; maxWidth has no part
        // in it. Two lines are 5 + 2 + 5 = 12 high, and empty text still counts as one line of 5.
        std::int32_t width, height;
    } cases[] = {
        {u"", 100, "", 0, 5},
        {u"ab\nc", 100, "2:7 4:2", 7, 12},
        {u"aa bb", 10, "3:6 5:8", 16, 5},
        {u"ab   ", 8, "5:7", 13, 5},
        {u"a a\nbbbbb", 10, "3:8 9:20", 20, 12},
        {u"bbbbbb", 10, "6:24", 24, 5},
        {u"\\^aa", 100, "4:8", 8, 5},
        {u"aa \\^aa", 10, "3:6 7:8", 16, 5},
        {u"\\_a\\1a", 100, "6:6", 6, 5},
        {u"\x01\x01"
         u"a\x01\xff"
         u"b",
         100, "6:7", 7, 5},
        {u"\x02\x03"
         u"a",
         100, "3:7", 7, 5},
        {u"za", 100, "2:7", 7, 5},
        {u"a\x05\x1f"
         u"a",
         100, "4:6", 6, 5},
        {std::u16string(u"a") + kHigh, 100, "2:8", 8, 5},
        {u"a\x02\x63", 100, "3:3", 3, 5},
        {u"a\x01", 100, "2:3", 3, 5},
        {u"a\x02", 100, "2:3", 3, 5},
        {u"a\\", 100, "2:3", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        String* s = kept(text(c.text));
        EXPECT_EQ(lines(m_font->wrapText(s, c.maxWidth)), c.lines);
        m_font->updateStringSize(s);
        EXPECT_EQ(statics().ASprite_s_textWidth, c.width);
        EXPECT_EQ(statics().ASprite_s_textHeight, c.height);
        EXPECT_EQ(getPendingException(), nullptr);
    }
}

TEST_F(SpriteTextTest, LineTableHoldsAtMost149Lines)
{
    std::u16string many;
    for (int i = 0; i < 200; ++i) many += u"a\n";
    ShortArray* table = m_font->wrapText(kept(text(many)), 100);
    ASSERT_NE(table, nullptr);
    // One count and 149 pairs take 299 elements, so the last one is never written and stays 0.
    EXPECT_EQ(table->m_length, 300);
    EXPECT_EQ(table->data()[0], 149);
    EXPECT_EQ(table->data()[297], 2 * 149 - 1);
    EXPECT_EQ(table->data()[299], 0);
}

TEST_F(SpriteTextTest, RangeIsCutToTheText)
{
    // An end of -1 means the end of the text, and a negative start means its beginning; ends past
    // the text are cut. A reversed range such as 3 to 1, or one wholly past the text, is empty.
    // The full width is 3 + 4 + 2 = 9.
    const struct {
        std::int32_t start, end, width;
    } cases[] = {{-1, -1, 9}, {-7, 1000, 9}, {1, 2, 4}, {2, -1, 2}, {3, 1, 0}, {50, 60, 0}};
    String* s = kept(text(u"abc"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        statics().ASprite_s_textStart = c.start;
        statics().ASprite_s_textEnd = c.end;
        m_font->updateStringSize(s);
        EXPECT_EQ(statics().ASprite_s_textWidth, c.width);
        m_font->drawString(m_canvas.graphics, s, 0, 0, 0, true);
    }
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(SpriteTextTest, NullTextMeasuresAndDrawsNothing)
{
    m_font->updateStringSize(nullptr);
    EXPECT_EQ(statics().ASprite_s_textWidth, 0);
    // Null is measured like empty text, one line high.
    EXPECT_EQ(statics().ASprite_s_textHeight, 5);
    EXPECT_EQ(lines(m_font->wrapText(nullptr, 10)), "");
    m_font->drawString(m_canvas.graphics, nullptr, 5, 5, 0, true);
    // The table is valid and names two characters, but the page is then drawn with a null string,
    // so the table alone must not lead to a read.
    ShortArray* table = m_font->wrapText(kept(text(u"ab")), 10);
    m_font->drawPageLines(m_canvas.graphics, nullptr, table, 5, 5, 0, -1, 0);
    EXPECT_TRUE(m_canvas.blank());
}

// "ab" is 7 wide and 5 high; the case gives where 'a' lands for the point (20, 20).
TEST_F(SpriteTextTest, AnchorsPlaceTheText)
{
    // 8 moves left by the whole width, 20 - 7 = 13, and 1 by half of it rounded down, 20 - 3 = 17.
    // 32 moves up by the height, 20 - 5 = 15, and 2 by half, 20 - 2 = 18. 4 and 16 are the same as
    // no anchor at all.
    const struct {
        std::int32_t anchor;
        const char* aBounds;
    } cases[] = {
        {0, "20,20 2x4"},  {4 | 16, "20,20 2x4"}, {8, "13,20 2x4"},  {1, "17,20 2x4"},
        {32, "20,15 2x4"}, {2, "20,18 2x4"},      {24, "13,20 2x4"}, {33, "17,15 2x4"},
        {3, "17,18 2x4"},  {17, "17,20 2x4"},
    };
    String* s = kept(text(u"ab"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        m_canvas.clear();
        m_font->drawStringAnchored(m_canvas.graphics, s, 20, 20, c.anchor);
        EXPECT_EQ(boundsOf(kRed), c.aBounds);
    }
}

TEST_F(SpriteTextTest, GlyphsNewlinesAndMissingCharacters)
{
    // The second line starts at 3 + 7 = 10. Character 2 takes the next unit as a frame number
    // instead of a character, and the pen stands at 2 + 4 = 6 after the missing 'z'.
    m_font->drawStringAnchored(m_canvas.graphics, kept(text(u"ab\nz\x02\x04")), 2, 3, 0);
    EXPECT_EQ(boundsOf(kRed), "2,3 2x4");
    EXPECT_EQ(boundsOf(kGreen), "5,3 3x4");
    // The missing 'z' is frame 1, a white box; frame 4 after character 2 is 'c'.
    EXPECT_EQ(boundsOf(kWhite), "2,10 3x4");
    EXPECT_EQ(boundsOf(kBlue), "6,10 1x4");
}

TEST_F(SpriteTextTest, PaletteChanges)
{
    const struct {
        std::u16string text;
        // Whether the palette from before the call is put back afterwards; with false the last one
        // chosen in the text stays. Palettes 7 and 9 do not exist in the font, so those controls
        // are swallowed without effect, and 0xff goes back to palette 0.
        bool keep;
        const char* red;
        const char* cyan;
        std::int32_t paletteAfter;
    } cases[] = {
        {u"\x01\x01"
         u"a",
         true, "none", "0,0 2x4", 0},
        {u"\x01\x01"
         u"a",
         false, "none", "0,0 2x4", 1},
        {u"\\1a", true, "none", "0,0 2x4", 0},
        {u"\\7a\x01\x09"
         u"a",
         true, "0,0 5x4", "none", 0},
        {u"\x01\x01"
         u"a\x01\xff"
         u"a",
         true, "3,0 2x4", "0,0 2x4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        m_canvas.clear();
        // Needed because the case with keep false leaves palette 1 behind.
        m_font->m_currentPalette = 0;
        m_font->drawString(m_canvas.graphics, kept(text(c.text)), 0, 0, 0, c.keep);
        EXPECT_EQ(boundsOf(kRed), c.red);
        EXPECT_EQ(boundsOf(kCyan), c.cyan);
        EXPECT_EQ(m_font->m_currentPalette, c.paletteAfter);
    }
}

TEST_F(SpriteTextTest, BoldDrawsTwiceAndStaysOn)
{
    // The second pass is one pixel to the right, which widens the red ink from 2 to 3.
    m_font->drawStringAnchored(m_canvas.graphics, kept(text(u"\\^ab")), 0, 0, 0);
    EXPECT_EQ(boundsOf(kRed), "0,0 3x4");
    // 'a' advances 3 + 1; 'b' is drawn at 4 and 5.
    EXPECT_EQ(boundsOf(kGreen), "4,0 4x4");
    EXPECT_EQ(m_font->m_bold, 1);
    m_canvas.clear();
    // The text has no control of its own; the bold comes from the field left set by the string
    // before.
    m_font->drawStringAnchored(m_canvas.graphics, kept(text(u"a")), 0, 0, 0);
    EXPECT_EQ(boundsOf(kRed), "0,0 3x4");
}

TEST_F(SpriteTextTest, UnderlineCentresTheUnderscore)
{
    // Underscores 3 wide at 10, 13 and 16 join into one row from 10 to 18. Halving -1 by division
    // would give 0 and leave a gap at 13.
    m_font->drawStringAnchored(m_canvas.graphics, kept(text(u"\\_b a")), 10, 0, 0);
    // Under 'b' (advance 4) at 10 + (4 - 3) / 2; under the space (2) at 14 + (2 - 3) >> 1,
    // one to the left; under 'a' (3) at 16.
    EXPECT_EQ(boundsOf(kYellow), "10,4 9x1");
    EXPECT_EQ(boundsOf(kGreen), "10,0 3x4");
    EXPECT_EQ(boundsOf(kRed), "16,0 2x4");
    EXPECT_EQ(m_font->m_underline, 1);
}

// "a bb" at width 5 breaks into "a " (3 wide) and "bb" (8 wide).
TEST_F(SpriteTextTest, PageLinesAnchoredAtBottomCentre)
{
    String* s = kept(text(u"a bb"));
    ShortArray* table = m_font->wrapText(s, 5);
    ASSERT_EQ(lines(table), "2:3 4:8");
    m_font->m_currentPalette = 0;
    // Anchor 33 is bottom and centre: the page is 12 high, so it starts at 30 - 12 = 18 and its
    // second line at 25. Each line is centred by its own width from the table, 20 - 1 = 19 and 20
    // - 4 = 16.
    m_font->drawPageLines(m_canvas.graphics, s, table, 20, 30, 0, -1, 33);
    EXPECT_EQ(boundsOf(kRed), "19,18 2x4");
    EXPECT_EQ(boundsOf(kGreen), "16,25 7x4");
    // The page is drawn by setting the text range for each line, so it has to be put back to the
    // whole text, or the next string would be cut.
    EXPECT_EQ(statics().ASprite_s_textStart, -1);
    EXPECT_EQ(statics().ASprite_s_textEnd, -1);
    m_canvas.clear();
    // Lines are counted from 0 here, so this draws only "bb", and at the point itself with no room
    // left for the skipped line.
    m_font->drawPageLines(m_canvas.graphics, s, table, 0, 0, 1, 1, 0);
    EXPECT_EQ(boundsOf(kRed), "none");
    EXPECT_EQ(boundsOf(kGreen), "0,0 7x4");
}

TEST_F(SpriteTextTest, PalettesCarryOverLinesUntilThePageEnds)
{
    String* s =
        kept(text(u"\x01\x01"
                  u"a\na"));
    ShortArray* table = m_font->wrapText(s, 100);
    // The second 'a' has no control, yet it is cyan down to row 7 + 4 = 11. Putting the palette
    // back after each line instead of after the page would turn it red.
    m_font->drawPageLines(m_canvas.graphics, s, table, 0, 0, 0, -1, 0);
    EXPECT_EQ(boundsOf(kCyan), "0,0 2x11");
    EXPECT_EQ(m_font->m_currentPalette, 0);
}

TEST_F(SpriteTextTest, BrokenCharacterMapsMeanNoMapOrIgnoredBlocks)
{
    // A map is a bucket count, one character and frame pair for each bucket, then blocks of
    // bucket, pair count and pairs. In the sound map 98 % 2 = 0 and 97 % 2 = 1 choose the places.
    // Damage to the first part means no map at all, so everything is frame 1; a damaged block is
    // dropped whole and the pairs before it still work.
    const struct {
        const char* name;
        std::vector<std::int32_t> map;
        std::int32_t aFrame, bFrame;
        int logLines;
    } cases[] = {
        {"no buckets", {0}, 1, 1, 1},
        {"negative bucket count", {-2, 97, 7}, 1, 1, 1},
        {"shorter than its header", {2, 97, 7, 98}, 1, 1, 1},
        {"empty", {}, 1, 1, 1},
        {"block naming a bucket past the map", {1, 97, 7, 5, 1, 98, 8}, 7, 1, 1},
        {"block with pairs past the end", {1, 97, 7, 0, 2, 98, 8}, 7, 1, 1},
        {"block without its count", {1, 97, 7, 0}, 7, 1, 1},
        {"sound blocks", {2, 98, 8, 97, 7, 0, 1, 100, 9}, 7, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only setCharMap is captured, so the single log line comes from reading the map and not
        // from looking characters up.
        testing::internal::CaptureStdout();
        m_font->setCharMap(shortArrayOf(c.map));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.logLines) << log;
        EXPECT_EQ(m_font->mapChar(u'a'), c.aFrame);
        EXPECT_EQ(m_font->mapChar(u'b'), c.bFrame);
        EXPECT_EQ(getPendingException(), nullptr);
    }
    m_font->setCharMap(nullptr);
    EXPECT_EQ(m_font->mapChar(u'a'), 1);
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(SpriteTextTest, FramesPastTheFontAreFrameZero)
{
    m_font->setCharMap(shortArrayOf({1, u'q', 99}));
    // The lookup returns what the map says, even past the last frame. The number is dealt with
    // where it is used: it has no width and no ink, just like frame 255 named directly in the
    // text.
    EXPECT_EQ(m_font->mapChar(u'q'), 99);
    String* s = kept(text(u"q\x02\xff"));
    m_font->updateStringSize(s);
    EXPECT_EQ(statics().ASprite_s_textWidth, 0);
    m_font->drawStringAnchored(m_canvas.graphics, s, 4, 4, 0);
    EXPECT_TRUE(m_canvas.blank());
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(SpriteTextTest, MetricsWithoutThreeFrameModulesAreZero)
{
    SpriteBuilder b = fontBuilder(font());
    ASpriteEx* broken = b.build();
    keep(5, broken);
    // Ascent, descent and line spacing need three modules in frame 0, and claiming two makes them
    // all 0. The space width does not depend on them and stays 2.
    broken->m_frameModuleCount->data()[0] = 2;
    broken->setCharMap(shortArrayOf(charMapOf(font())));
    EXPECT_EQ(broken->m_fontAscent, 0);
    EXPECT_EQ(broken->m_fontHeight, 0);
    EXPECT_EQ(broken->m_lineSpacing, 0);
    EXPECT_EQ(broken->m_spaceWidth, 2);
    broken->m_frameModuleCount = nullptr;
    // The metrics are worked out while the map is set, so it has to be set again after each change
    // to the tables. This time the count table is missing altogether.
    broken->setCharMap(shortArrayOf(charMapOf(font())));
    EXPECT_EQ(broken->m_fontDescent, 0);
    EXPECT_EQ(getPendingException(), nullptr);
}

}  // namespace

// Buffers that move at every allocation and objects collected at every allocation: building
// the map and a first draw that makes the shared buffers keep no stale pointer.
class StressedSpriteTextTest : public StressedEngineTest {};

TEST_P(StressedSpriteTextTest, MapAndFirstDrawSurviveTheCollector)
{
    setRoot(newObjectArray(3));
    Canvas canvas = Canvas::make(64, 16);
    // The canvas must be in the root array before the font is built, since building allocates.
    rootAs<ObjectArray>()->data()[0] = canvas.target;
    rootAs<ObjectArray>()->data()[1] = canvas.graphics;
    // Uncached, so that the first draw has to decode glyphs through the shared buffers.
    ASpriteEx* uncached = buildFont(font(), Pictures::Uncached);
    rootAs<ObjectArray>()->data()[2] = uncached;
    const std::u16string units = u"ab ab ab ab ab ab ab";
    uncached->drawStringAnchored(canvas.graphics, text(units), 0, 0, 0);
    // Seven words of 7 and six spaces of 2 advance by 61, but the last 'b' has only 3 columns of
    // ink in its advance of 4, so the ink ends after 60.
    EXPECT_EQ(canvas.bounds(), "0,0 60x4");
    // Two words and a space are 16 wide and a third would make 25, so each line takes two and the
    // last word stands alone.
    EXPECT_EQ(lines(uncached->wrapText(text(units), 20)), "6:16 12:16 18:16 20:7");
    EXPECT_EQ(getPendingException(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedSpriteTextTest, testing::ValuesIn(kEveryStress),
                         stressName);
