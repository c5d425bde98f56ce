/*
 * Draws small hand-made sprites on an 80 x 80 canvas and checks the result by single pixels, whole
 * pixel copies or bounding boxes. A SpriteBuilder describes modules, frames and animations; the
 * built sprite goes into the fixture's root array and is then painted through the canvas's
 * graphics. The canvas keeps what was drawn, so a test that compares one drawing with another
 * clears it in between. Later tests write a libpng sheet and raw palette blocks into a built
 * sprite's fields, or damage its tables, before painting.
 */
#include "runtime/Exceptions.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/SpriteFixture.h"

#include <png.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace spritefixture;
using Graphics = javax_microedition_lcdui_Graphics;

// Colours that survive the RGB565 target unchanged.
constexpr std::uint32_t kRed = 0xFFF80000, kGreen = 0xFF00FC00, kBlue = 0xFF0000F8;
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kYellow = 0xFFF8FC00, kCyan = 0xFF00FCF8;
// Bit in a frame module's flags that makes its first number a frame instead of a module. The low
// flag bits keep their meaning beside it, so kFrameReference | 1 is a mirrored nested frame.
constexpr std::int32_t kFrameReference = 0x10;

// Slots 0 and 1 of the root array hold the canvas, slot 2 the sprite under test and slot 3 a
// second sprite where a test compares two.
class SpritePaintTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The root array has to exist before the first keep(), which writes straight into it.
        setRoot(newObjectArray(8));
        m_canvas = Canvas::make(80, 80);
        keep(0, m_canvas.target);
        keep(1, m_canvas.graphics);
    }

    // Overwrites the slot, so the object held there before is no longer kept alive by it. The slot
    // must be below 8, the length given in SetUp.
    void keep(int slot, Object* object) { rootAs<ObjectArray>()->data()[slot] = object; }

    // Returns its argument so that a build can be wrapped in one expression. Two sprites needed at
    // the same time must be given different slots, or the second takes the first one's place.
    ASpriteEx* kept(ASpriteEx* sprite, int slot = 2)
    {
        keep(slot, sprite);
        return sprite;
    }

    Graphics* g() { return m_canvas.graphics; }

    Canvas m_canvas;
};

// 3 x 2, every pixel its own colour.
SpriteBuilder asymmetric()
{
    // With unequal sides and six different colours, each of the eight flips and turns gives a
    // different picture, so a wrong orientation cannot pass for the right one.
    SpriteBuilder b;
    b.image(3, 2, {kRed, kGreen, kBlue, kWhite, kYellow, kCyan});
    return b;
}

TEST_F(SpritePaintTest, CachedAndUncachedModulesAgreeUnderEveryFlag)
{
    // The first place is wholly inside, the second loses one column on the left and one row at the
    // top, and the third keeps two columns and one row, as 78 + 2 and 79 + 1 reach the canvas size
    // of 80. Each leaves at least one pixel visible under every flag.
    const struct {
        std::int32_t x, y;
    } places[] = {{5, 4}, {-1, -1}, {78, 79}};
    ASpriteEx* cached = kept(asymmetric().build(Pictures::Cached), 2);
    ASpriteEx* uncached = kept(asymmetric().build(Pictures::Uncached), 3);
    for (const auto& place : places) {
        // Flag 1 mirrors x, flag 2 mirrors y and flag 4 turns by a quarter, so 0 to 7 covers every
        // combination.
        for (std::int32_t flags = 0; flags < 8; ++flags) {
            SCOPED_TRACE("flags " + std::to_string(flags) + " at " + std::to_string(place.x));
            m_canvas.clear();
            cached->paintModule(g(), 0, place.x, place.y, flags);
            // A copy, so it outlives the clear and the second drawing.
            const std::vector<std::uint16_t> expected = m_canvas.pixels();
            m_canvas.clear();
            uncached->paintModule(g(), 0, place.x, place.y, flags);
            EXPECT_EQ(m_canvas.pixels(), expected);
            // Without this, two sprites that both draw nothing would count as agreeing.
            EXPECT_FALSE(m_canvas.blank());
        }
    }
}

TEST_F(SpritePaintTest, UncachedQuarterTurnIsClockwise)
{
    ASpriteEx* sprite = kept(asymmetric().build(Pictures::Uncached));
    sprite->paintModule(g(), 0, 10, 10, 4);
    // Rows of the source become columns, the bottom row on the left.
    EXPECT_EQ(m_canvas.bounds(), "10,10 2x3");
    // Source pixel (x, y) lands at (10 + 1 - y, 10 + x): white (0, 1) at (10, 10), red (0, 0) at
    // (11, 10) and blue (2, 0) at (11, 12). A turn the other way would put blue at (10, 10).
    EXPECT_EQ(m_canvas.at(10, 10), rgb565(kWhite));
    EXPECT_EQ(m_canvas.at(11, 10), rgb565(kRed));
    EXPECT_EQ(m_canvas.at(11, 12), rgb565(kBlue));
}

TEST_F(SpritePaintTest, UncachedModuleIsCutAtTheLeftAndTopEdges)
{
    SpriteBuilder b;
    b.image(5, 2, {kRed, kGreen, kBlue, kWhite, kYellow, kRed, kGreen, kBlue, kWhite, kCyan});
    ASpriteEx* sprite = kept(b.build(Pictures::Uncached));
    // Three columns and one row fall off the canvas, so what shows is columns 3 and 4 of the
    // second row, white and cyan. The cut has to skip source pixels too; moving the module to the
    // edge would show red first.
    sprite->paintModule(g(), 0, -3, -1, 0);
    EXPECT_EQ(m_canvas.bounds(), "0,0 2x1");
    EXPECT_EQ(m_canvas.at(0, 0), rgb565(kWhite));
    EXPECT_EQ(m_canvas.at(1, 0), rgb565(kCyan));
    m_canvas.clear();
    // At x = -5 the module's last column is at -1, just off the canvas, which is the first
    // position where nothing is left to draw.
    sprite->paintModule(g(), 0, -5, 0, 0);
    EXPECT_TRUE(m_canvas.blank());
}

// A 20 x 8 module with a red top-left corner, at (10, 5) in frame 0, drawn at (40, 40).
TEST_F(SpritePaintTest, FrameModulesArePlacedByTheFlags)
{
    // Without the turn, flag 1 gives x = 40 - 10 - 20 = 10 and flag 2 gives y = 40 - 5 - 8 = 27.
    // Flag 4 swaps the offsets and the sides, so the module starts at (40 + 5, 40 + 10). The flips
    // act on the source axes before the turn: with flag 4, flag 1 moves y to 40 - 10 - 20 = 10 and
    // flag 2 moves x to 40 - 5 - 8 = 27.
    const struct {
        std::int32_t flags;
        const char* bounds;
        std::int32_t cornerX, cornerY;
    } cases[] = {
        {0, "50,45 20x8", 50, 45}, {1, "10,45 20x8", 29, 45}, {2, "50,27 20x8", 50, 34},
        {3, "10,27 20x8", 29, 34}, {4, "45,50 8x20", 52, 50}, {5, "45,10 8x20", 52, 29},
        {6, "27,50 8x20", 27, 50}, {7, "27,10 8x20", 27, 29},
    };
    std::vector<std::uint32_t> pixels(20 * 8, kBlue);
    // The box shows where the module went; only this one pixel shows how it was turned within it.
    // For flags 5 it is mirrored to the right end and then turned to the bottom right, (45 + 7, 10
    // + 19).
    pixels[0] = kRed;
    // One table serves both picture modes, so they must agree on placement as well as on pixels.
    for (Pictures pictures : {Pictures::Cached, Pictures::Uncached}) {
        SpriteBuilder b;
        b.frame({{b.image(20, 8, pixels), 10, 5}});
        ASpriteEx* sprite = kept(b.build(pictures));
        for (const auto& c : cases) {
            SCOPED_TRACE("flags " + std::to_string(c.flags));
            m_canvas.clear();
            sprite->paintFrame(g(), 0, 40, 40, c.flags);
            EXPECT_EQ(m_canvas.bounds(), c.bounds);
            EXPECT_EQ(m_canvas.at(c.cornerX, c.cornerY), rgb565(kRed));
        }
    }
}

TEST_F(SpritePaintTest, FrameModuleFlagsCombineWithTheCallersFlags)
{
    SpriteBuilder b;
    const std::int32_t m = b.image(2, 1, {kRed, kGreen});
    // The fourth number is the frame module's own flags; here the module is mirrored inside its
    // frame even when the caller asks for no flip.
    b.frame({{m, 0, 0, 1}});
    ASpriteEx* sprite = kept(b.build());
    sprite->paintFrame(g(), 0, 4, 4, 0);
    EXPECT_EQ(m_canvas.at(4, 4), rgb565(kGreen));
    m_canvas.clear();
    // The two mirrors cancel, so red is on the left again. The position still follows the caller's
    // flag alone: 4 - 0 - 2 = 2.
    sprite->paintFrame(g(), 0, 4, 4, 1);
    EXPECT_EQ(m_canvas.bounds(), "2,4 2x1");
    EXPECT_EQ(m_canvas.at(2, 4), rgb565(kRed));
}

TEST_F(SpritePaintTest, FrameReferencesDrawNestedFrames)
{
    SpriteBuilder b;
    const std::int32_t m = b.image(2, 1, {kRed, kGreen});
    const std::int32_t inner = b.frame({{m, 1, 1}});
    // The nested frame and the plain module stand side by side in one frame, so the test covers
    // both kinds of entry and going on to the next entry after a nested frame returns.
    const std::int32_t middle = b.frame({{inner, 5, 0, kFrameReference}, {m, 0, 0}});
    // The mirror is set on the reference, not by the caller, so it has to be handed down to
    // everything inside middle, including the module of inner two levels below.
    const std::int32_t outer = b.frame({{middle, 0, 3, kFrameReference | 1}});
    ASpriteEx* sprite = kept(b.build());
    sprite->paintFrame(g(), outer, 20, 20, 0);
    // middle at (20, 23) mirrored: inner at (15, 23), its module at (15 - 1 - 2, 24); the
    // module of middle at (20 - 2, 23).
    EXPECT_EQ(m_canvas.at(12, 24), rgb565(kGreen));
    EXPECT_EQ(m_canvas.at(13, 24), rgb565(kRed));
    EXPECT_EQ(m_canvas.at(18, 23), rgb565(kGreen));
    // The modules cover x 12 to 13 and 18 to 19 on rows 24 and 23, which makes the box 8 wide and
    // 2 high. The box also shows that nothing was drawn beyond them.
    EXPECT_EQ(m_canvas.bounds(), "12,23 8x2");
}

TEST_F(SpritePaintTest, AnimationFramesFollowTheFlipsButNotTheTurn)
{
    const struct {
        // Worked out from (30, 20): flag 1 gives 30 - 3 - 2 = 25 and flag 2 gives 20 - 2 - 1 = 17.
        // Under flag 4 the module turns to 1 x 2 but stays at (33, 22); swapping the offset as a
        // frame module does would give (32, 23).
        std::int32_t flags;
        const char* bounds;
    } cases[] = {{0, "33,22 2x1"}, {1, "25,22 2x1"}, {2, "33,17 2x1"}, {4, "33,22 1x2"}};
    SpriteBuilder b;
    const std::int32_t m = b.image(2, 1, {kRed, kGreen});
    b.frame({{m, 0, 0}});
    // Both entries show frame 0, and only the second has an offset. Drawing the wrong entry would
    // therefore put the module at (30, 20) and fail the box.
    b.animation({{0, 0, 0}, {0, 3, 2, 0}});
    ASpriteEx* sprite = kept(b.build());
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        m_canvas.clear();
        // Anchor (0, 0): the frame origin is (30, 20) plus the animation frame's offset (3, 2)
        // with x negated by flag 1 and y by flag 2; the flipped module ends at the origin.
        sprite->paintAFrame(g(), 0, 1, 30, 20, c.flags, 0, 0);
        EXPECT_EQ(m_canvas.bounds(), c.bounds);
    }
}

TEST_F(SpritePaintTest, FrameSizesAndOffsets)
{
    SpriteBuilder b;
    const std::int32_t m = b.solid(1, 1, kRed);
    // 300 does not fit in a byte and 200 turns negative when read as a signed one, while -9 must
    // keep its sign. The values thus tell the possible widths and signs of the stored numbers
    // apart.
    b.frame({{m, 7, -9}}, 300, 200);
    b.animation({{0, -4, 12}});
    ASpriteEx* sprite = kept(b.build());
    EXPECT_EQ(sprite->getFrameWidth(0), 300);
    EXPECT_EQ(sprite->getFrameHeight(0), 200);
    EXPECT_EQ(sprite->getFModuleOffsetX(0), 7);
    EXPECT_EQ(sprite->getFModuleOffsetY(0), -9);
    EXPECT_EQ(sprite->getAFrameOffsetX(0), -4);
    EXPECT_EQ(sprite->getAFrameOffsetY(0), 12);
    // The sprite has one frame and one animation, so 1 is the first number past the end. The
    // largest int would wrap if it were doubled or added to before the range check.
    for (std::int32_t bad : {-1, 1, 0x7FFFFFFF}) {
        EXPECT_EQ(sprite->getFrameWidth(bad), 0);
        EXPECT_EQ(sprite->getFrameHeight(bad), 0);
        EXPECT_EQ(sprite->getFModuleOffsetX(bad), 0);
        EXPECT_EQ(sprite->getAFrameOffsetY(bad), 0);
    }
    // Numbers out of range are answered with 0 and leave no exception for a later call to trip
    // over.
    EXPECT_EQ(getPendingException(), nullptr);
}

// Each shape is drawn twice, first by the plain graphics call and then as a module at the same
// point, and the two canvases must be equal. The expected picture thus follows the rasteriser and
// needs no pixel tables here.
TEST_F(SpritePaintTest, ShapesDrawWhatTheirGraphicsCallDraws)
{
    using Draw = std::function<void(Graphics*)>;
    const struct {
        const char* name;
        ASprite::ModuleKind kind;
        std::int32_t w, h;
        // For arcs these are the start angle and the sweep. For triangles they are the offsets of
        // the second and third corners from the first, which is why the width and height are 0.
        std::vector<std::int32_t> params;
        Draw direct;
    } cases[] = {
        {"rect", ASprite::kRect, 6, 4, {}, [](Graphics* g) { g->drawRect(3, 2, 6, 4); }},
        {"filled rect",
         ASprite::kFilledRect,
         6,
         4,
         {},
         [](Graphics* g) { g->fillRect(3, 2, 6, 4); }},
        {"arc", ASprite::kArc, 9, 7, {0, 180}, [](Graphics* g) { g->drawArc(3, 2, 9, 7, 0, 180); }},
        {"filled arc",
         ASprite::kFilledArc,
         9,
         7,
         {90, 270},
         [](Graphics* g) { g->fillArc(3, 2, 9, 7, 90, 270); }},
        {"triangle",
         ASprite::kTriangle,
         0,
         0,
         {8, 1, 2, 9},
         [](Graphics* g) {
             // The first corner is the paint point (3, 2); the others are (3 + 8, 2 + 1) = (11, 3)
             // and (3 + 2, 2 + 9) = (5, 11).
             g->drawLine(3, 2, 11, 3);
             g->drawLine(11, 3, 5, 11);
             g->drawLine(3, 2, 5, 11);
         }},
        {"filled triangle",
         ASprite::kFilledTriangle,
         0,
         0,
         {8, 1, 2, 9},
         [](Graphics* g) { g->fillTriangle(3, 2, 11, 3, 5, 11); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBuilder b;
        // The colour's alpha byte is 0 here, unlike in kRed, which the direct call uses. The
        // pictures match only if the alpha is not taken as transparency.
        b.shape(c.kind, 0x00F80000, c.w, c.h, c.params);
        ASpriteEx* sprite = kept(b.build());
        m_canvas.clear();
        g()->setColor(static_cast<std::int32_t>(kRed));
        c.direct(g());
        const std::vector<std::uint16_t> expected = m_canvas.pixels();
        m_canvas.clear();
        // The flags do not turn shapes; the colour is drawn opaque.
        sprite->paintModule(g(), 0, 3, 2, 7);
        EXPECT_EQ(m_canvas.pixels(), expected);
        EXPECT_FALSE(m_canvas.blank());
    }
}

TEST_F(SpritePaintTest, EmptyModulesDrawNothing)
{
    SpriteBuilder b;
    // A side of 0 leaves no pixels to give, so the list is empty. Both ways of having no area are
    // covered.
    b.image(0, 3, {});
    b.image(3, 0, {});
    b.shape(ASprite::kEmpty, kRed, 5, 5);
    b.shape(ASprite::kArc, kRed, 5, 5);  // an arc without parameters
    for (Pictures pictures : {Pictures::Cached, Pictures::Uncached}) {
        ASpriteEx* sprite = kept(b.build(pictures));
        // The canvas is not cleared between the calls, so one check at the end catches a pixel
        // drawn by any module in either picture mode.
        for (std::int32_t m = 0; m < 4; ++m) sprite->paintModule(g(), m, 2, 2, 0);
    }
    EXPECT_TRUE(m_canvas.blank());
}

// Whether a module was passed on shows in the shared pixel buffer: only a module that is
// drawn is decoded into it.
TEST_F(SpritePaintTest, ModulesWhollyOutsideTheClipAreSkipped)
{
    SpriteBuilder b;
    b.solid(4, 2, kRed);
    b.solid(4, 2, kGreen);
    ASpriteEx* sprite = kept(b.build(Pictures::Uncached));
    g()->setClip(10, 10, 20, 20);
    // The buffer is looked up anew on each call, since the lambda is made before the first draw of
    // the test. Its first element is the first pixel of the module decoded last.
    auto lastDecoded = [this] {
        return static_cast<std::uint32_t>(statics().ASprite_s_pixelBuffer->data()[0]);
    };
    // The clip covers 10 to 29 both ways and the module is 4 x 2. At x = 5 it ends before the clip
    // and is skipped, but at x = 6 its end, 6 + 4 = 10, equals the clip's left edge and it is
    // still passed on; y = 7 and y = 8 behave alike. On the far side the bound is exact: 30 is
    // skipped, 29 is not.
    const struct {
        std::int32_t x, y;
        bool passedOn;
    } cases[] = {
        {5, 12, false},  {6, 12, true},  {12, 7, false},  {12, 8, true},
        {30, 12, false}, {29, 12, true}, {12, 30, false}, {12, 29, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        sprite->paintModule(g(), 0, 14, 14, 0);
        // Puts a known colour in the buffer before each case. Were it missing, the check after the
        // second module would say nothing, so the test stops here.
        ASSERT_EQ(lastDecoded(), kRed);
        sprite->paintModule(g(), 1, c.x, c.y, 0);
        EXPECT_EQ(lastDecoded(), c.passedOn ? kGreen : kRed);
    }
    m_canvas.clear();
    // Set again after the clear, so that the check does not depend on what clear leaves of the
    // clip.
    g()->setClip(10, 10, 20, 20);
    // The touching case from the table: the module is decoded, yet none of its columns 6 to 9 lies
    // inside the clip, so the clip itself must keep the canvas blank.
    sprite->paintModule(g(), 1, 6, 12, 0);
    EXPECT_TRUE(m_canvas.blank());
}

// An 8-bit indexed PNG of the pixels with palette's colours, written by libpng: PLTE follows
// IHDR directly, tRNS follows PLTE.
std::vector<std::uint8_t> indexedPng(std::int32_t w, std::int32_t h,
                                     const std::vector<std::uint8_t>& indices,
                                     const std::vector<std::uint32_t>& palette)
{
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The vector's address travels as libpng's I/O pointer, because a callback without captures
    // cannot reach bytes directly. Each call appends one piece, so the vector ends up as the whole
    // stream in order.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // Splits each ARGB colour in two, as PNG keeps RGB in PLTE and alpha in tRNS: 0xFFF80000
    // becomes F8 00 00 and FF. The cast keeps only the low eight bits after the shift.
    for (std::uint32_t c : palette) {
        const auto channel = [c](int shift) { return static_cast<png_byte>(c >> shift); };
        colours.push_back({channel(16), channel(8), channel(0)});
        alphas.push_back(static_cast<png_byte>(c >> 24));
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    // Writes the header chunks, so the size, palette and alphas must all be set before this call.
    png_write_info(png, info);
    // At 8 bits a pixel is one index byte, so row y begins at y * w with no padding.
    for (std::int32_t y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(indices.data() + y * w));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

void appendChunkData(std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& data)
{
    // A PNG chunk's CRC covers its type and its data but not its length. The type therefore goes
    // into the sum although only data and CRC are appended.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // High byte first, as PNG stores its numbers.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// A palette's block: PLTE data and CRC, then tRNS data and CRC.
void appendPaletteBlock(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& palette)
{
    // For n colours a block takes 3n + 4 bytes of PLTE and n + 4 of tRNS, so two colours make 10 +
    // 6 = 16 bytes and the second palette starts at byte 16.
    std::vector<std::uint8_t> plte, trns;
    for (std::uint32_t c : palette) {
        plte.insert(plte.end(), {static_cast<std::uint8_t>(c >> 16),
                                 static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
        trns.push_back(static_cast<std::uint8_t>(c >> 24));
    }
    appendChunkData(out, "PLTE", plte);
    appendChunkData(out, "tRNS", trns);
}

ByteArray* arrayOfBytes(const std::vector<std::uint8_t>& bytes)
{
    return byteArrayOf(std::vector<std::int32_t>(bytes.begin(), bytes.end()));
}

// Two 2 x 1 modules side by side in a 4 x 1 sheet of indices 0 1 1 0; palettes red/green and
// blue/white.
ASpriteEx* sheetSprite()
{
    const std::vector<std::uint32_t> first = {kRed, kGreen}, second = {kBlue, kWhite};
    std::vector<std::uint8_t> blocks;
    appendPaletteBlock(blocks, first);
    appendPaletteBlock(blocks, second);
    SpriteBuilder b;
    // The solid modules only supply the sizes, 2 x 1 each; their pixels are replaced by the sheet
    // below.
    b.solid(2, 1, kRed);
    b.solid(2, 1, kRed);
    ASpriteEx* s = b.build();
    s->m_flags = ASprite::kFlagSheetPicture | ASprite::kFlagModulePositions;
    // Module 1 begins at column 2 of the sheet, where the indices run 1 0, the reverse of module
    // 0. Mixing up the two modules would therefore swap the colours.
    s->m_moduleX->data()[1] = 2;
    s->m_moduleData = arrayOfBytes(indexedPng(4, 1, {0, 1, 1, 0}, first));
    // One PNG serves all the modules, so there are no offsets for separate module data.
    s->m_moduleDataOffset = nullptr;
    s->m_paletteBlocks = arrayOfBytes(blocks);
    s->m_paletteCount = 2;
    s->m_colourCount = 2;
    return s;
}

TEST_F(SpritePaintTest, SheetSpriteBuildsThePictureOfItsPaletteOnFirstDraw)
{
    ASpriteEx* sprite = kept(sheetSprite());
    sprite->m_currentPalette = 1;
    sprite->paintModule(g(), 1, 10, 10, 1);
    ASSERT_NE(sprite->m_imageCache, nullptr);
    // The cache is indexed by palette first. Module 1 was drawn, but the picture sits at index 0,
    // since the whole sheet is one picture.
    auto* pictures = static_cast<ObjectArray*>(sprite->m_imageCache->data()[1]);
    ASSERT_NE(pictures, nullptr);
    EXPECT_NE(pictures->data()[0], nullptr);
    // Only the palette in use gets a picture; the draw does not fill in the others.
    EXPECT_EQ(sprite->m_imageCache->data()[0], nullptr);
    // Module 1 is indices 1 0, mirrored: blue then white.
    EXPECT_EQ(m_canvas.bounds(), "10,10 2x1");
    EXPECT_EQ(m_canvas.at(10, 10), rgb565(kBlue));
    EXPECT_EQ(m_canvas.at(11, 10), rgb565(kWhite));
    // Once the raw picture is gone, a palette without a picture draws nothing.
    sprite->freeImageData();
    // No picture was made for palette 0 above, so this draw would need the data that has just been
    // freed.
    sprite->m_currentPalette = 0;
    m_canvas.clear();
    sprite->paintModule(g(), 0, 10, 10, 0);
    EXPECT_TRUE(m_canvas.blank());
    EXPECT_EQ(getPendingException(), nullptr);
}

// Broken or unready sprites: nothing drawn, nothing pending, nothing logged.
TEST_F(SpritePaintTest, BadNumbersAndUnreadySpritesDrawNothing)
{
    using Paint = std::function<void(ASpriteEx*, Graphics*)>;
    // One module, one frame and one animation, so in the cases below 0 is a valid number and 1 is
    // the first invalid one.
    auto built = [] {
        SpriteBuilder b;
        const std::int32_t m = b.solid(2, 2, kRed);
        b.frame({{m, 0, 0}});
        b.animation({{0, 0, 0}});
        return b.build();
    };
    const struct {
        const char* name;
        // A function instead of a sprite, because several cases damage the tables and each needs a
        // sprite of its own.
        std::function<ASpriteEx*()> make;
        Paint paint;
    } cases[] = {
        {"unloaded", [] { return newObject<ASpriteEx>(); },
         [](ASpriteEx* s, Graphics* g) {
             s->paintFrame(g, 0, 5, 5, 0);
             s->paintModule(g, 0, 5, 5, 0);
             s->paintAFrame(g, 0, 0, 5, 5, 0, 0, 0);
             s->paintFModule(g, 0, 0, 5, 5, 0);
         }},
        {"unload()",
         [&] {
             ASpriteEx* s = built();
             s->unload();
             return s;
         },
         [](ASpriteEx* s, Graphics* g) {
             s->paintFrame(g, 0, 5, 5, 0);
             s->paintModule(g, 0, 5, 5, 0);
             s->paintAFrame(g, 0, 0, 5, 5, 0, 0, 0);
         }},
        {"frame numbers", built,
         [](ASpriteEx* s, Graphics* g) {
             for (std::int32_t f : {-1, 1, 255, 0x7FFFFFFF}) s->paintFrame(g, f, 5, 5, 0);
             s->paintFModule(g, 0, 1, 5, 5, 0);
             s->paintFModule(g, 0, -1, 5, 5, 0);
         }},
        {"module numbers", built,
         [](ASpriteEx* s, Graphics* g) {
             for (std::int32_t m : {-1, 1, 0x7FFFFFFF}) s->paintModule(g, m, 5, 5, 0);
         }},
        {"animation numbers", built,
         [](ASpriteEx* s, Graphics* g) {
             s->paintAFrame(g, 1, 0, 5, 5, 0, 0, 0);
             s->paintAFrame(g, -1, 0, 5, 5, 0, 0, 0);
             s->paintAFrame(g, 0, 1, 5, 5, 0, 0, 0);
             s->paintAFrame(g, 0, -1, 5, 5, 0, 0, 0);
         }},
        {"palette", built,
         [](ASpriteEx* s, Graphics* g) {
             for (std::int32_t p : {-1, 1, 16}) {
                 s->m_currentPalette = p;
                 s->paintFrame(g, 0, 5, 5, 0);
             }
         }},
        {"no graphics", built, [](ASpriteEx* s, Graphics*) { s->paintFrame(nullptr, 0, 5, 5, 0); }},
        {"tables shorter than the counts",
         [&] {
             ASpriteEx* s = built();
             // Both numbers are needed: the tables hold one entry, and starting at 1 puts the
             // whole claimed range past the end. Starting at 0 would draw the valid entry first
             // and the canvas would not be blank.
             s->m_frameModuleCount->data()[0] = 5;
             s->m_frameFirstModule->data()[0] = 1;
             // Animation frame 0 passes the check against the count of 3, but its place in the
             // table, 1 + 0, lies past the single entry.
             s->m_animFrameCount->data()[0] = 3;
             s->m_animFirstFrame->data()[0] = 1;
             return s;
         },
         [](ASpriteEx* s, Graphics* g) {
             s->paintFrame(g, 0, 5, 5, 0);
             s->paintAFrame(g, 0, 0, 5, 5, 0, 0, 0);
         }},
        {"frame module naming a missing module",
         [&] {
             ASpriteEx* s = built();
             s->m_fmModule->data()[0] = 9;
             return s;
         },
         [](ASpriteEx* s, Graphics* g) { s->paintFrame(g, 0, 5, 5, 0); }},
        {"frame naming itself",
         [&] {
             ASpriteEx* s = built();
             // The entry's number 0 named module 0; with this bit it names frame 0, the frame that
             // holds it. Painting has to stop following the reference by itself.
             s->m_fmFlags->data()[0] = kFrameReference;
             return s;
         },
         [](ASpriteEx* s, Graphics* g) { s->paintFrame(g, 0, 5, 5, 0); }},
        {"sheet sprite after its data is freed",
         [] {
             ASpriteEx* s = sheetSprite();
             s->freeImageData();
             return s;
         },
         [](ASpriteEx* s, Graphics* g) { s->paintModule(g, 0, 5, 5, 0); }},
        {"sheet module outside the picture",
         [] {
             ASpriteEx* s = sheetSprite();
             // The module would cover columns 3 and 4 of a sheet 4 wide. It is left out as a
             // whole, and column 3 is not drawn either.
             s->m_moduleX->data()[1] = 3;
             return s;
         },
         [](ASpriteEx* s, Graphics* g) { s->paintModule(g, 1, 5, 5, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASpriteEx* sprite = kept(c.make());
        m_canvas.clear();
        // Capturing starts after the sprite is made, so only output from the painting counts.
        testing::internal::CaptureStdout();
        c.paint(sprite, g());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(m_canvas.blank());
        EXPECT_EQ(getPendingException(), nullptr);
    }
}

}  // namespace
