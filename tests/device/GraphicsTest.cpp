/*
 * Draws on a small image through Graphics and compares every pixel with a result worked out
 * independently. In the GraphicsTest fixture a Model holds the expected pixels: reset() gives
 * image and model the same background, the test draws on one and marks the covered pixels in the
 * other, and differences() must then be empty. Drawing calls take translated coordinates while the
 * model takes absolute ones, so tests add the translation themselves. Arc tests use a larger image
 * of their own and compare sets of drawn pixels instead. Colours are RGB565 values unless an image
 * type says otherwise.
 */
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"

#include "../runtime/RuntimeFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// The target is 17 x 13 (an odd width: each row carries a spare pixel that nothing may
// touch). Every test draws with a translation and a clip that cuts into the target.
constexpr int kWidth = 17;
constexpr int kHeight = 13;
// The distance between rows in the pixel array: pixel (x, y) is at y * 18 + x, and column 17 is
// the spare one.
constexpr int kRowPixels = 18;
// With this translation, a call at (3, 4) reaches the absolute pixel (5, 5), the spot that several
// tests below inspect.
constexpr int kTranslateX = 2;
constexpr int kTranslateY = 1;
// setClip(1, 0, 12, 10) under the translation: absolute [3, 15) x [1, 11).
constexpr int kClipLeft = 3, kClipTop = 1, kClipRight = 15, kClipBottom = 11;

// Neighbouring pixels differ, so a pixel copied from the wrong place or left undrawn is noticed.
// For example, (0, 0) is 5, (1, 0) is 0x0846 and (0, 1) is 0x18C8; larger products are cut to 16
// bits.
std::uint16_t background(int x, int y)
{
    return static_cast<std::uint16_t>(0x0841 * (x + 3 * y) + 5);
}

// What the target should hold: the background, with the pixels a primitive covers (in
// absolute coordinates) set where they lie inside the clip.
struct Model {
    std::vector<std::uint16_t> pixels;

    // The spare column stays 0 here and is copied to the image along with the rest, so a stray
    // write into it shows up as a difference.
    Model() : pixels(kRowPixels * kHeight, 0)
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels[y * kRowPixels + x] = background(x, y);
        }
    }
    // The right and bottom bounds are exclusive. The wide type takes coordinates far outside the
    // image without narrowing them first.
    static bool inClip(std::int64_t x, std::int64_t y)
    {
        return x >= kClipLeft && x < kClipRight && y >= kClipTop && y < kClipBottom;
    }
    // Pixels outside the clip are dropped, so a test can walk a whole shape without cutting it
    // first, and the index stays inside the array.
    void set(std::int64_t x, std::int64_t y, std::uint16_t value)
    {
        if (inClip(x, y)) pixels[y * kRowPixels + x] = value;
    }
    // Has no clip or range check: the caller must pass x below 18 and y below 13. It serves to
    // read the model or to change its background.
    std::uint16_t& at(int x, int y) { return pixels[y * kRowPixels + x]; }
};

// Pixels of the target that differ from the model, as text.
std::string differences(Image* image, const Model& model)
{
    // An empty text means that the two are equal. Positions are absolute: index 95 is reported as
    // (5,5), since 95 = 5 * 18 + 5. The spare column is compared too.
    std::string text;
    const std::uint16_t* pixels = image->pixels();
    for (int i = 0; i < kRowPixels * kHeight; ++i) {
        if (pixels[i] == model.pixels[i]) continue;
        text += "(" + std::to_string(i % kRowPixels) + "," + std::to_string(i / kRowPixels) + ") ";
    }
    return text;
}

class GraphicsTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The root array holds the objects a test goes on using: slot 0 the target, 1 its
        // graphics, 2 a source image, and 3 an array or second image.
        setRoot(newObjectArray(4));
        m_image = Image::createImage(kWidth, kHeight);
        keep(0, m_image);
        m_graphics = m_image->getGraphics();
        keep(1, m_graphics);
        // The translation has to come first, because setClip reads its arguments in translated
        // coordinates: x from 1 + 2 = 3 to 15 and y from 0 + 1 = 1 to 11.
        m_graphics->translate(kTranslateX, kTranslateY);
        m_graphics->setClip(1, 0, 12, 10);
        reset();
    }

    void keep(int slot, Object* object) { rootAs<ObjectArray>()->data()[slot] = object; }

    // Target and model back to the background.
    void reset()
    {
        // Needed before each case in a loop, or pixels of the previous shape would hide missing
        // ones in the next.
        m_model = Model();
        std::copy(m_model.pixels.begin(), m_model.pixels.end(), m_image->pixels());
    }

    // An image of the given type whose pixel (x, y) is value(x, y).
    template <class Value>
    Image* sourceImage(int width, int height, std::int32_t type, Value value)
    {
        // Rows are addressed through rowPixels(), which may be larger than the width. Slot 2 holds
        // just the latest source, so a new call releases the earlier one from the root.
        Image* image = newObject<Image>();
        EXPECT_TRUE(image->init(width, height, type, 0));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image->pixels()[y * image->rowPixels() + x] = value(x, y);
        }
        keep(2, image);
        return image;
    }

    Image* m_image = nullptr;
    Graphics* m_graphics = nullptr;
    Model m_model;
};

// Pure red as RGB565: the five red bits set, green and blue zero. setColor(0xFF0000) must produce
// it.
constexpr std::uint16_t kRed = 0xF800;

TEST_F(GraphicsTest, ClipIsTranslatedAndCutToTheTarget)
{
    // The getters answer in translated coordinates, so they return what setClip was given.
    EXPECT_EQ(m_graphics->getClipX(), 1);
    EXPECT_EQ(m_graphics->getClipY(), 0);
    EXPECT_EQ(m_graphics->getClipWidth(), 12);
    EXPECT_EQ(m_graphics->getClipHeight(), 10);
    // Translations add up, so the opposite one brings the origin back to the corner of the image.
    m_graphics->translate(-kTranslateX, -kTranslateY);
    // The span from -10 to 10 is cut at 0, which leaves 10 of the 20 columns and rows. The next
    // clip loses its far side: 17 - 10 = 7 columns and 13 - 10 = 3 rows remain.
    m_graphics->setClip(-10, -10, 20, 20);
    EXPECT_EQ(m_graphics->getClipX(), 0);
    EXPECT_EQ(m_graphics->getClipWidth(), 10);
    EXPECT_EQ(m_graphics->getClipHeight(), 10);
    m_graphics->setClip(10, 10, 100, 100);
    EXPECT_EQ(m_graphics->getClipWidth(), kWidth - 10);
    EXPECT_EQ(m_graphics->getClipHeight(), kHeight - 10);
    // A negative width makes the clip empty, so a fill of the whole image must change nothing.
    m_graphics->setClip(4, 4, -3, 2);
    EXPECT_EQ(m_graphics->getClipWidth(), 0);
    m_graphics->setColor(0xFFFFFF);
    m_graphics->fillRect(0, 0, kWidth, kHeight);
    EXPECT_EQ(differences(m_image, Model()), "");
}

TEST_F(GraphicsTest, ColourIsOpaqueAndAFreshGraphicsFillsNothing)
{
    // Comes before any setColor: the rectangle covers the entire clip, and still no pixel may
    // change.
    m_graphics->fillRect(-5, -5, 40, 40);
    EXPECT_EQ(differences(m_image, m_model), "");
    // The top byte 0x12 is not taken as alpha; setColor replaces it with 0xFF.
    m_graphics->setColor(0x12345678);
    EXPECT_EQ(static_cast<std::uint32_t>(m_graphics->getColor()), 0xFF345678u);
}

struct Rect {
    int x, y, w, h;
};
// Inside, cut on each side, wholly outside, empty, negative and single-pixel rectangles.
constexpr Rect kRects[] = {{2, 2, 5, 4},  {-4, 3, 8, 3}, {9, -3, 6, 6}, {-10, -10, 40, 40},
                           {11, 8, 9, 9}, {20, 2, 3, 3}, {2, 20, 3, 3}, {-9, 2, 6, 3},
                           {0, 0, 0, 5},  {3, 3, 4, 0},  {5, 5, -2, 3}, {0, 0, 0, 0},
                           {1, 0, 1, 1},  {4, 4, 1, 7}};

TEST_F(GraphicsTest, FillRectAndDrawRectMatchTheModel)
{
    m_graphics->setColor(0xFF0000);
    for (const Rect& r : kRects) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        const int x0 = r.x + kTranslateX, y0 = r.y + kTranslateY;
        reset();
        m_graphics->fillRect(r.x, r.y, r.w, r.h);
        // A fill covers w by h pixels: (2, 2, 5, 4) gives columns 4 to 8 and rows 3 to 6. For zero
        // or negative sizes the loops do not run, so nothing is expected.
        for (int y = y0; y < y0 + r.h; ++y) {
            for (int x = x0; x < x0 + r.w; ++x) m_model.set(x, y, kRed);
        }
        EXPECT_EQ(differences(m_image, m_model), "") << "fill";
        reset();
        m_graphics->drawRect(r.x, r.y, r.w, r.h);
        // An outline includes its far edges, so it is w + 1 by h + 1 pixels. A negative size
        // reaches the other way, hence the min and max; a zero one collapses to a line, as (3, 3,
        // 4, 0) gives five pixels in row 4.
        const int left = std::min(x0, x0 + r.w), right = std::max(x0, x0 + r.w);
        const int top = std::min(y0, y0 + r.h), bottom = std::max(y0, y0 + r.h);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (x == left || x == right || y == top || y == bottom) m_model.set(x, y, kRed);
            }
        }
        EXPECT_EQ(differences(m_image, m_model), "") << "outline";
    }
}

TEST_F(GraphicsTest, TranslucentFillsBlendAndAlphaZeroLeavesPixels)
{
    struct Case {
        std::uint32_t colour;
        std::uint16_t before, after;
    };
    // Worked by hand: red 255 at alpha 128 over black gives red 15; black at alpha 128 over
    // white halves every channel.
    constexpr Case kCases[] = {{0x80FF0000, 0x0000, 0x7800},
                               {0x80000000, 0xFFFF, 0x7BEF},
                               {0x00FFFFFF, 0x1234, 0x1234},
                               {0xFF00FF00, 0x1234, 0x07E0}};
    for (const Case& c : kCases) {
        m_image->pixels()[5 * kRowPixels + 5] = c.before;
        // Written straight to the field because setColor would force the alpha to 255 and the
        // translucent cases could not be set up.
        m_graphics->m_color = c.colour;
        m_graphics->fillRect(3, 4, 1, 1);
        EXPECT_EQ(m_image->pixels()[5 * kRowPixels + 5], c.after) << std::hex << c.colour;
        // Lines blend per RGB565 channel towards the colour's RGB565 value: the same here.
        m_image->pixels()[5 * kRowPixels + 5] = c.before;
        // A line with equal ends covers exactly one pixel, the same one as the fill above.
        m_graphics->drawLine(3, 4, 3, 4);
        EXPECT_EQ(m_image->pixels()[5 * kRowPixels + 5], c.after)
            << "line " << std::hex << c.colour;
    }
}

// Odd majors with minors prime to them: no pixel centre lies half-way, so the nearest pixel
// along the minor axis is the one a line must set.
struct Line {
    int x1, y1, x2, y2;
};
// Slanted lines come with their reverse, which must set the same pixels. The horizontal one spans
// the full width of the clip, absolute columns 3 to 14, and the last is a single point.
constexpr Line kInsideLines[] = {{1, 1, 8, 4},  {8, 4, 1, 1}, {1, 8, 8, 5},  {8, 5, 1, 8},
                                 {2, 0, 5, 7},  {5, 7, 2, 0}, {5, 0, 2, 7},  {2, 7, 5, 0},
                                 {1, 3, 12, 3}, {4, 0, 4, 9}, {1, 0, 10, 9}, {6, 6, 6, 6}};

TEST_F(GraphicsTest, LinesInsideTheClipSetTheNearestPixels)
{
    m_graphics->setColor(0xFF0000);
    for (const Line& l : kInsideLines) {
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2);
        reset();
        m_graphics->drawLine(l.x1, l.y1, l.x2, l.y2);
        const int dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        // The longer axis sets the number of steps, and both ends are drawn. On the line from (1,
        // 1) to (8, 4), step 1 has y = 1.43 and sets row 1, while step 2 has y = 1.86 and sets row
        // 2. A single point has no steps, so t is fixed at 0 to avoid dividing by zero.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            const long x = std::lround(l.x1 + dx * t), y = std::lround(l.y1 + dy * t);
            m_model.set(x + kTranslateX, y + kTranslateY, kRed);
        }
        EXPECT_EQ(differences(m_image, m_model), "");
    }
}

TEST_F(GraphicsTest, LinesCrossingTheClipDrawOnlyInsideIt)
{
    m_graphics->setColor(0xFF0000);
    // Axis-aligned ones are exact; the others must stay inside and reach the clip's edges.
    constexpr Line kAxisLines[] = {
        {-20, 4, 40, 4}, {40, 5, -20, 5}, {6, -30, 6, 30}, {-9, -9, -9, 9}, {-5, 30, 30, 30}};
    for (const Line& l : kAxisLines) {
        reset();
        m_graphics->drawLine(l.x1, l.y1, l.x2, l.y2);
        // One of the two loops has a single turn, since the lines are horizontal or vertical.
        // Model::set cuts the long ends, and the last two lines lie wholly outside the clip, so
        // they expect no change.
        for (int x = std::min(l.x1, l.x2); x <= std::max(l.x1, l.x2); ++x) {
            for (int y = std::min(l.y1, l.y2); y <= std::max(l.y1, l.y2); ++y) {
                m_model.set(x + kTranslateX, y + kTranslateY, kRed);
            }
        }
        EXPECT_EQ(differences(m_image, m_model), "") << l.x1 << "," << l.y1;
    }
    constexpr Line kSlantedLines[] = {{-30, -20, 40, 25}, {40, -7, -25, 19}, {3, -100, 9, 100}};
    for (const Line& l : kSlantedLines) {
        reset();
        m_graphics->drawLine(l.x1, l.y1, l.x2, l.y2);
        int drawn = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kRowPixels; ++x) {
                // A pixel counts as drawn when it no longer matches the background. The scan
                // includes the spare column, where inClip is false, so a write there fails as
                // well.
                if (m_image->pixels()[y * kRowPixels + x] == m_model.at(x, y)) continue;
                EXPECT_TRUE(Model::inClip(x, y)) << x << "," << y;
                ++drawn;
            }
        }
        // The clip has 10 rows and each of these lines passes through it, so at least 11 - 1 - 1 =
        // 9 pixels are required. This catches a line cut too short without fixing its exact
        // pixels.
        EXPECT_GE(drawn, kClipBottom - kClipTop - 1) << l.x1 << "," << l.y1;
    }
}

TEST_F(GraphicsTest, TrianglesFillTheirInteriorUnderClipAndTranslation)
{
    m_graphics->setColor(0xFF0000);
    // Two right triangles of legs 8 whose pixels have a closed form: x + y < 8 (legs up and
    // left) and x < y <= 8 (legs left and down), placed across the clip's edges.
    constexpr int kOffsets[][2] = {{2, 2}, {-3, -2}, {8, 5}, {-20, -20}};
    for (const auto& offset : kOffsets) {
        const int ox = offset[0], oy = offset[1];
        SCOPED_TRACE(testing::Message() << ox << "," << oy);
        reset();
        // Row 0 holds the 8 pixels x = 0 to 7, each further row one fewer, and row 8 none: the top
        // and left edges are filled, the slanted edge is not.
        m_graphics->fillTriangle(ox, oy, ox + 8, oy, ox, oy + 8);
        for (int y = 0; y <= 8; ++y) {
            for (int x = 0; x + y < 8; ++x)
                m_model.set(ox + x + kTranslateX, oy + y + kTranslateY, kRed);
        }
        EXPECT_EQ(differences(m_image, m_model), "") << "upper";
        reset();
        // The corners run in the opposite turning direction to the first triangle, so the fill may
        // not depend on their order. Here row 0 is empty and row 8 holds 8 pixels.
        m_graphics->fillTriangle(ox + 8, oy + 8, ox, oy, ox, oy + 8);
        for (int y = 0; y <= 8; ++y) {
            for (int x = 0; x < y; ++x)
                m_model.set(ox + x + kTranslateX, oy + y + kTranslateY, kRed);
        }
        EXPECT_EQ(differences(m_image, m_model), "") << "lower";
    }
}

// Arcs draw whole quadrants of a midpoint ellipse; the target here is large enough to hold a
// whole 20 x 20 circle.
class GraphicsArcTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        m_image = Image::createImage(32, 32);
        setRoot(m_image);
        m_graphics = newObject<Graphics>(m_image);
        // White on an image of zeros: take() recognises a drawn pixel by its being non-zero.
        m_graphics->setColor(0xFFFFFF);
    }

    // The set pixels, cleared afterwards.
    std::vector<std::pair<int, int>> take()
    {
        // Pixels are collected row by row, so two drawings of the same shape give equal vectors.
        // Clearing them on the way means the next drawing needs no reset.
        std::vector<std::pair<int, int>> set;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                std::uint16_t& pixel = m_image->pixels()[y * m_image->rowPixels() + x];
                if (pixel != 0) set.emplace_back(x, y);
                pixel = 0;
            }
        }
        return set;
    }

    Image* m_image = nullptr;
    Graphics* m_graphics = nullptr;
};

TEST_F(GraphicsArcTest, FullOutlineIsASymmetricRingThroughTheAxisPoints)
{
    m_graphics->drawArc(0, 0, 20, 20, 0, 360);
    const auto ring = take();
    auto has = [&](int x, int y) {
        return std::find(ring.begin(), ring.end(), std::pair{x, y}) != ring.end();
    };
    // A size of 20 spans pixels 0 to 20, with the centre at (10, 10) and a radius of 10. The
    // mirror image of x is therefore 20 - x.
    EXPECT_TRUE(has(10, 0) && has(10, 20) && has(0, 10) && has(20, 10));
    for (const auto& [x, y] : ring) {
        EXPECT_TRUE(has(20 - x, y) && has(x, 20 - y)) << x << "," << y;
        // Rounding to whole pixels moves a point slightly off the circle; 0.8 pixel either way of
        // the radius is allowed.
        const double distance = std::hypot(x - 10, y - 10);
        EXPECT_GT(distance, 9.2) << x << "," << y;
        EXPECT_LT(distance, 10.8) << x << "," << y;
    }
}

TEST_F(GraphicsArcTest, OnlyWholeQuadrantsInsideTheAngleRangeAreDrawn)
{
    // The full ring is the reference from which each case picks the quadrants it expects.
    m_graphics->drawArc(0, 0, 20, 20, 0, 360);
    const auto ring = take();
    struct Case {
        int start, arc;
        bool right, upper, left,
            lower;  // quadrants: upper right, upper left, lower left, lower right
    };
    // An end past 360 wraps to ((end - 361) mod 360) + 1: 180 + 270 ends at 90 and draws nothing.
    constexpr Case kCases[] = {
        {0, 45, false, false, false, false}, {90, 90, false, true, false, false},
        {0, 90, true, false, false, false},  {400, 90, false, false, false, false},
        {90, 270, false, true, true, true},  {180, 270, false, false, false, false}};
    // A quadrant counts only if the range holds all of it, so 0 to 45 draws none. For start 400
    // and arc 90 the end 490 wraps to ((490 - 361) mod 360) + 1 = 130, which lies before the
    // start, so nothing is drawn.
    for (const Case& c : kCases) {
        m_graphics->drawArc(0, 0, 20, 20, c.start, c.arc);
        std::vector<std::pair<int, int>> expected;
        for (const auto& [x, y] : ring) {
            // The limits include the axes, so an axis point such as (10, 0) belongs to both
            // quadrants beside it.
            const bool inQuadrant =
                (c.right && x >= 10 && y <= 10) || (c.upper && x <= 10 && y <= 10) ||
                (c.left && x <= 10 && y >= 10) || (c.lower && x >= 10 && y >= 10);
            if (inQuadrant) expected.emplace_back(x, y);
        }
        // Filtering keeps the ring's row order, which is also the order of take(), so the vectors
        // can be compared directly.
        EXPECT_EQ(take(), expected) << c.start << " " << c.arc;
    }
}

TEST_F(GraphicsArcTest, FilledArcSpansEachRowOfTheOutline)
{
    m_graphics->drawArc(3, 2, 20, 14, 0, 360);
    const auto ring = take();
    m_graphics->fillArc(3, 2, 20, 14, 0, 360);
    const auto disc = take();
    for (int y = 0; y < 32; ++y) {
        // The starting values lie outside the 32 columns and mark a row without outline; such a
        // row must have no filled pixels either.
        int low = 99, high = -1, count = 0;
        for (const auto& [x, py] : ring) {
            if (py == y) low = std::min(low, x), high = std::max(high, x);
        }
        for (const auto& [x, py] : disc) {
            if (py != y) continue;
            ++count;
            EXPECT_TRUE(x >= low && x <= high) << x << "," << y;
        }
        // The fill includes the outline's own pixels. In the middle row 9 the outline runs from
        // column 3 to 23, so 23 - 3 + 1 = 21 pixels are due, and a gap would lower the count.
        EXPECT_EQ(count, high < 0 ? 0 : high - low + 1) << "row " << y;
    }
}

TEST_F(GraphicsArcTest, RoundRectanglesWithoutArcsAreRectanglesAndRoundedOnesSkipTheCorners)
{
    m_graphics->drawRect(2, 3, 12, 9);
    const auto outline = take();
    // With arc sizes of zero the result must equal the plain rectangle pixel for pixel.
    m_graphics->drawRoundRect(2, 3, 12, 9, 0, 0);
    EXPECT_EQ(take(), outline);
    m_graphics->fillRect(2, 3, 12, 9);
    const auto filled = take();
    m_graphics->fillRoundRect(2, 3, 12, 9, 0, 0);
    EXPECT_EQ(take(), filled);
    for (bool fill : {false, true}) {
        if (fill) {
            m_graphics->fillRoundRect(2, 3, 12, 9, 6, 4);
        } else {
            m_graphics->drawRoundRect(2, 3, 12, 9, 6, 4);
        }
        const auto rounded = take();
        // Inside the bounding box: w + 1 by h + 1 for the outline, w by h for the fill.
        for (const auto& [x, y] : rounded) {
            // Here fill counts as 0 or 1: the outline reaches column 2 + 12 = 14 and row 3 + 9 =
            // 12, the fill one less each way.
            EXPECT_TRUE(x >= 2 && y >= 3 && x <= 14 - fill && y <= 12 - fill) << x << "," << y;
        }
        // The corner (2, 3) must be cut away, while (8, 3), the middle of the top edge, must still
        // be there.
        EXPECT_EQ(std::find(rounded.begin(), rounded.end(), std::pair{2, 3}), rounded.end());
        EXPECT_NE(std::find(rounded.begin(), rounded.end(), std::pair{8, 3}), rounded.end());
    }
}

// A source pixel (sx, sy) of a w x h region lands, under each transform, at this offset
// inside the drawn rectangle (MIDP's definitions of the eight transforms).
std::pair<int, int> transformed(int transform, int sx, int sy, int w, int h)
{
    // Transforms 4 to 7 exchange the axes, so the drawn rectangle is h wide and w high. For a 5 x
    // 3 region, source pixel (0, 0) lands at (2, 0) under transform 5 and at (0, 4) under
    // transform 6.
    switch (transform) {
    case 0: return {sx, sy};
    case 1: return {sx, h - 1 - sy};
    case 2: return {w - 1 - sx, sy};
    case 3: return {w - 1 - sx, h - 1 - sy};
    case 4: return {sy, sx};
    case 5: return {h - 1 - sy, sx};
    case 6: return {sy, w - 1 - sx};
    default: return {h - 1 - sy, w - 1 - sx};
    }
}

TEST_F(GraphicsTest, DrawRegionMatchesTheModelForEveryTransformAnchorAndCut)
{
    // Each value encodes its own position, for example 0x1011 at (1, 1), so a misplaced pixel can
    // be recognised.
    Image* source =
        sourceImage(7, 5, kPixelRgb565, [](int x, int y) { return 0x1000 + 16 * y + x; });
    // The region leaves a border of one source pixel on every side; reading one too far brings in
    // a value that the model does not expect.
    constexpr int kSx = 1, kSy = 1, kW = 5, kH = 3;
    constexpr int kAnchors[] = {
        Graphics::TOP | Graphics::LEFT, Graphics::HCENTER | Graphics::VCENTER,
        Graphics::RIGHT | Graphics::BOTTOM, Graphics::BASELINE | Graphics::HCENTER};
    // Inside the clip, cut on the left and top, cut on the right and bottom, wholly outside.
    constexpr int kPlaces[][2] = {{4, 3}, {-1, -2}, {10, 8}, {0, 9}, {30, 30}};
    for (int transform = 0; transform < 8; ++transform) {
        for (int anchor : kAnchors) {
            for (const auto& place : kPlaces) {
                SCOPED_TRACE(testing::Message() << "transform " << transform << " anchor " << anchor
                                                << " at " << place[0] << "," << place[1]);
                reset();
                m_graphics->drawRegion(source, kSx, kSy, kW, kH, transform, place[0], place[1],
                                       anchor);
                const bool swap = transform >= 4;
                // Anchors work on the size as drawn, after the exchange of axes. HCENTER moves by
                // 5 / 2 = 2 columns untransformed but by 3 / 2 = 1 under transforms 4 to 7.
                // BASELINE has no branch here, so it places the image like TOP.
                const int drawnW = swap ? kH : kW, drawnH = swap ? kW : kH;
                int x = place[0] + kTranslateX, y = place[1] + kTranslateY;
                if (anchor & Graphics::HCENTER) x -= drawnW / 2;
                if (anchor & Graphics::RIGHT) x -= drawnW;
                if (anchor & Graphics::VCENTER) y -= drawnH / 2;
                if (anchor & Graphics::BOTTOM) y -= drawnH;
                for (int sy = 0; sy < kH; ++sy) {
                    for (int sx = 0; sx < kW; ++sx) {
                        const auto [dx, dy] = transformed(transform, sx, sy, kW, kH);
                        // The value comes from the source position and the place from the
                        // transform; Model::set then applies the clip.
                        m_model.set(
                            x + dx, y + dy,
                            static_cast<std::uint16_t>(0x1000 + 16 * (kSy + sy) + kSx + sx));
                    }
                }
                EXPECT_EQ(differences(m_image, m_model), "");
            }
        }
    }
}

// Regions of more than one tile each way, not a whole number of tiles, under every transform:
// each pixel lands where the transform says, and nothing around the drawn rectangle changes.
TEST_F(GraphicsTest, EveryPixelOfARegionOfManyTilesLandsWhereTheTransformSays)
{
    // The target has room on all sides: the region ends at column 73 or, with axes exchanged, at
    // row 72 of 80. Pixels around it can thus be checked too.
    constexpr int kW = 70, kH = 45, kSide = 80, kX = 3, kY = 2;
    // The row is in the high byte and the column plus one in the low byte. Values are unique and
    // not 0, so they differ from the untouched target.
    auto value = [](int x, int y) { return static_cast<std::uint16_t>(0x100 * y + x + 1); };
    for (int transform = 0; transform < 8; ++transform) {
        SCOPED_TRACE(transform);
        Image* source = Image::createImage(kW, kH);
        keep(2, source);
        Image* target = Image::createImage(kSide, kSide);
        keep(3, target);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                source->pixels()[y * source->rowPixels() + x] = value(x, y);
        }
        target->getGraphics()->drawRegion(source, 0, 0, kW, kH, transform, kX, kY, 0);
        std::vector<std::uint16_t> expected(kSide * kSide, 0);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const auto [dx, dy] = transformed(transform, x, y, kW, kH);
                expected[(kY + dy) * kSide + kX + dx] = value(x, y);
            }
        }
        // Reads the target as one block, which works because its rows of 80 pixels are expected
        // without a spare pixel.
        const std::vector<std::uint16_t> drawn(target->pixels(), target->pixels() + kSide * kSide);
        EXPECT_TRUE(drawn == expected);
    }
}

TEST_F(GraphicsTest, DrawImageIsTheWholeImageUntransformed)
{
    Image* source =
        sourceImage(5, 3, kPixelRgb565, [](int x, int y) { return 0x2000 + 16 * y + x; });
    m_graphics->drawImage(source, 12, 9, Graphics::RIGHT | Graphics::BOTTOM);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The anchor puts the image's right and bottom edges at (12, 9), so its top left
            // corner is at (12 - 5, 9 - 3) = (7, 6) before translation.
            m_model.set(12 - 5 + kTranslateX + x, 9 - 3 + kTranslateY + y,
                        static_cast<std::uint16_t>(0x2000 + 16 * y + x));
        }
    }
    EXPECT_EQ(differences(m_image, m_model), "");
}

TEST_F(GraphicsTest, KeyedAndArgb4444SourcesBlendAsTheirTypeSays)
{
    struct Case {
        std::int32_t type;
        std::uint16_t source, before, after;
    };
    // ARGB4444 alpha 15 moves 255/256 of the way: white over black gives 29, 59, 29.
    constexpr Case kCases[] = {{kPixelRgb565Keyed, 0xF81F, 0x1234, 0x1234},
                               {kPixelRgb565Keyed, 0xF81E, 0x1234, 0xF81E},
                               {kPixelRgb565, 0xF81F, 0x1234, 0xF81F},
                               {kPixelArgb4444, 0x0FFF, 0x1234, 0x1234},
                               {kPixelArgb4444, 0xFFFF, 0x0000, (29 << 11) | (59 << 5) | 29}};
    // The keyed type leaves the target for 0xF81F but stores 0xF81E, one step away, and the plain
    // type stores 0xF81F like any colour. The ARGB4444 figures fit a nibble of 15 widened to 30
    // and 60: 30 * 255 / 256 gives 29 and 60 * 255 / 256 gives 59, rounded down.
    for (const Case& c : kCases) {
        Image* source = sourceImage(1, 1, c.type, [&](int, int) { return c.source; });
        m_image->pixels()[5 * kRowPixels + 5] = c.before;
        m_graphics->drawImage(source, 3, 4, 0);
        EXPECT_EQ(m_image->pixels()[5 * kRowPixels + 5], c.after)
            << c.type << " " << std::hex << c.source;
    }
}

TEST_F(GraphicsTest, BadRegionArgumentsLogAndDrawNothing)
{
    Image* source = sourceImage(7, 5, kPixelRgb565, [](int, int) { return 0x1111; });
    struct Case {
        Image* image;
        int xSrc, ySrc, w, h, transform;
        const char* line;
    };
    // The source is 7 x 5. From x = 4 a width of 4 needs column 7, and from y = 3 a height of 4
    // needs row 6, both outside it. At (4, 4) the clip does not remove those parts, so the calls
    // are refused.
    const Case kCases[] = {{nullptr, 0, 0, 4, 4, 0, "drawRegion pSrc"},
                           {source, -1, 0, 4, 4, 0, "drawRegion x_src"},
                           {source, 4, 0, 4, 4, 0, "drawRegion x_src"},
                           {source, 0, 3, 4, 4, 5, "drawRegion y_src"},
                           {source, 0, 0, 4, 4, 8, "drawRegion transform"},
                           {source, 0, 0, 4, 4, -1, "drawRegion transform"}};
    for (const Case& c : kCases) {
        testing::internal::CaptureStdout();
        m_graphics->drawRegion(c.image, c.xSrc, c.ySrc, c.w, c.h, c.transform, 4, 4, 0);
        // rfind with position 0 tests for a prefix: the named line must be the first output.
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind(std::string(c.line) + "\n", 0), 0u)
            << c.line;
        EXPECT_EQ(differences(m_image, m_model), "") << c.line;
    }
    // Where the clip takes away the part outside the source, what remains draws.
    m_graphics->drawRegion(source, 4, 0, 4, 4, 0, 10, 4, 0);
    // Drawn at absolute column 12, the region would fill columns 12 to 15. The clip ends before 15
    // and removes just the column that lay outside the source; column 14 shows source column 6.
    EXPECT_EQ(m_image->pixels()[5 * kRowPixels + 14], 0x1111);
}

TEST_F(GraphicsTest, DrawRGBStoresBlendsAndKeepsToTheArray)
{
    IntArray* rgb = newIntArray(6);
    keep(3, rgb);
    fillIntArray(rgb, {static_cast<std::int32_t>(0xFFFF0000), 0x00FFFFFF,
                       static_cast<std::int32_t>(0x80FF0000), static_cast<std::int32_t>(0xFF00FF00),
                       0x12000000, 0x000000FF});
    // With processAlpha: opaque pixels are stored, alpha 0 leaves the target, partial alpha
    // blends (worked by hand: red at 128 over black gives red 15; black at 0x12 over white
    // gives 28, 58, 28).
    m_model.at(5, 4) = m_image->pixels()[4 * kRowPixels + 5] = 0x0000;
    // The same value goes into model and image, so that these two pixels have a simple background
    // to blend with and still compare equal if left alone.
    m_model.at(4, 5) = m_image->pixels()[5 * kRowPixels + 4] = 0xFFFF;
    // Two rows of three pixels start at absolute (3, 4). The entries with alpha 0, at (4, 4) and
    // (5, 5), are not set in the model because the target must keep its value there.
    m_graphics->drawRGB(rgb, 0, 3, 1, 3, 3, 2, true);
    m_model.set(3, 4, 0xF800), m_model.set(5, 4, 0x7800);
    m_model.set(3, 5, 0x07E0), m_model.set(4, 5, (28 << 11) | (58 << 5) | 28);
    EXPECT_EQ(differences(m_image, m_model), "");
    // Without it every pixel is stored opaque.
    reset();
    m_graphics->drawRGB(rgb, 0, 3, 3, 3, 3, 2, false);
    m_model.set(5, 4, 0xF800), m_model.set(6, 4, 0xFFFF), m_model.set(7, 4, 0xF800);
    m_model.set(5, 5, 0x07E0), m_model.set(6, 5, 0x0000), m_model.set(7, 5, 0x001F);
    EXPECT_EQ(differences(m_image, m_model), "");
    // A negative scan length walks the rows upwards.
    reset();
    // Row 0 reads entries 3 to 5 and row 1 starts at 3 - 3 = 0, so the rows appear swapped and
    // every index stays in the array.
    m_graphics->drawRGB(rgb, 3, -3, 3, 3, 3, 2, false);
    m_model.set(5, 4, 0x07E0), m_model.set(6, 4, 0x0000), m_model.set(7, 4, 0x001F);
    m_model.set(5, 5, 0xF800), m_model.set(6, 5, 0xFFFF), m_model.set(7, 5, 0xF800);
    EXPECT_EQ(differences(m_image, m_model), "");
}

TEST_F(GraphicsTest, DrawRGBOutsideItsArrayLogsAndDrawsNothing)
{
    IntArray* rgb = newIntArray(6);
    keep(3, rgb);
    struct Case {
        IntArray* array;
        int offset, scanLength, w, h;
    };
    // Each case leaves the six entries by a little: offset 1 ends at index 1 + 3 + 2 = 6, scan
    // length 4 at 4 + 2 = 6, and offset 2 with scan length -3 begins its second row at -1.
    const Case kCases[] = {{nullptr, 0, 3, 3, 2}, {rgb, 1, 3, 3, 2},  {rgb, -1, 3, 3, 2},
                           {rgb, 0, 4, 3, 2},     {rgb, 2, -3, 3, 2}, {rgb, 0, 3, 3, 3}};
    for (const Case& c : kCases) {
        testing::internal::CaptureStdout();
        m_graphics->drawRGB(c.array, c.offset, c.scanLength, 4, 4, c.w, c.h, false);
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("drawRGB rgbData", 0), 0u);
        EXPECT_EQ(differences(m_image, m_model), "") << c.offset << " " << c.scanLength;
    }
}

TEST_F(GraphicsTest, DrawRGBToAnArgb4444TargetStoresTopNibbles)
{
    Image* target = sourceImage(2, 1, kPixelArgb4444, [](int, int) { return 0; });
    Graphics* graphics = newObject<Graphics>(target);
    IntArray* rgb =
        fillIntArray(newIntArray(2), {static_cast<std::int32_t>(0x88FF1234), 0x00ABCDEF});
    graphics->drawRGB(rgb, 0, 2, 0, 0, 2, 1, true);
    // The top nibbles of 88, FF, 12 and 34 give 0x8F13. The alpha is stored with the colour and
    // not used for blending, so even the second value, with alpha 0, replaces the pixel.
    EXPECT_EQ(target->pixels()[0], 0x8F13);
    EXPECT_EQ(target->pixels()[1], 0x0ACE);
}

TEST_F(GraphicsTest, DrawRGBInAreaCutsTheBlockToTheArea)
{
    IntArray* rgb = newIntArray(20);
    keep(3, rgb);
    // Red is eight times the index, so after the cut to five bits the red channel is the index
    // itself and shows which entry was drawn.
    for (int i = 0; i < 20; ++i)
        rgb->data()[i] = static_cast<std::int32_t>(0xFF000000u | (i * 8) << 16);
    m_graphics->translate(-kTranslateX, -kTranslateY);
    m_graphics->setClip(0, 0, kWidth, kHeight);
    // A 5 x 4 block at (-1, -2) in a 3 x 1 area: columns 1..3 of row 2 remain.
    Graphics::drawRGBInArea(m_graphics, 3, 1, rgb, 5, 0, 0, -1, -2, 5, 4, false);
    // One column and two rows of the block lie before the area, so the first visible entry is 2 *
    // 5 + 1 = 11, followed by 12 and 13.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(m_image->pixels()[x], static_cast<std::uint16_t>(((11 + x) * 8 >> 3) << 11)) << x;
    }
    // The pixels just right of and just below the 3 x 1 area must keep their background.
    EXPECT_EQ(m_image->pixels()[3], background(3, 0));
    EXPECT_EQ(m_image->pixels()[kRowPixels], background(0, 1));
    const std::vector<std::uint16_t> before(m_image->pixels(),
                                            m_image->pixels() + kRowPixels * kHeight);
    // At x = 4 the block starts beyond the area's three columns, and at x = -6 its five columns
    // end before column 0, so neither call may change a pixel.
    Graphics::drawRGBInArea(m_graphics, 3, 1, rgb, 5, 0, 0, 4, 0, 5, 4, false);
    Graphics::drawRGBInArea(m_graphics, 3, 1, rgb, 5, 0, 0, -6, 0, 5, 4, false);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_image->pixels()));
}

}  // namespace
