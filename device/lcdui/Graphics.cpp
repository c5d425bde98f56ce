/*
 * Fills rectangles and draws lines in an image's 16-bit pixels. The public calls add the
 * translation in 64 bits, and fillAbsolute and lineAbsolute then cut the shape to the clip before
 * they form a pixel address. Because setClip keeps the clip inside the target, the inner loops
 * need no bounds test of their own. The alpha in m_color decides whether pixels are stored or
 * blended.
 */
#include "device/lcdui/Graphics.h"

#include "device/lcdui/Clipping.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/Pixels.h"
#include "runtime/StaticClass.h"

#include <algorithm>
#include <cstdlib>

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

void fillOpaque(std::uint16_t* row, std::int32_t rowPixels, std::int32_t w, std::int32_t h,
                std::uint16_t colour)
{
    for (std::int32_t r = 0; r < h; ++r, row += rowPixels) std::fill_n(row, w, colour);
}

void fillBlended(std::uint16_t* row, std::int32_t rowPixels, std::int32_t w, std::int32_t h,
                 const FillBlend& blend)
{
    for (std::int32_t r = 0; r < h; ++r, row += rowPixels) {
        for (std::int32_t c = 0; c < w; ++c) row[c] = blend(row[c]);
    }
}

// Bresenham along the major axis: major + 1 pixels, both ends included. Steps are in pixels
// of the target, so the walk is a run of indices from the first end to the second.
struct LineWalk {
    std::int64_t major;
    std::int64_t minor;
    // One of the two steps is 1 or -1, along a row; the other is plus or minus the row length,
    // from row to row.
    std::int64_t majorStep;
    std::int64_t minorStep;
};

// The error term says when a minor step is due. With major 4 and minor 2 it starts at 0 and runs
// 4, 0, 4, 0, so the five pixels have minor offsets 0, 0, 1, 1, 2.
template <class Plot>
void walkLine(std::int64_t at, const LineWalk& walk, Plot plot)
{
    std::int64_t error = 2 * walk.minor - walk.major;
    for (std::int64_t i = 0;; ++i) {
        plot(at);
        // Tested after the plot, so a line with major 0 still draws its one pixel.
        if (i == walk.major) return;
        if (error > 0) {
            at += walk.minorStep;
            error -= 2 * walk.major;
        }
        error += 2 * walk.minor;
        at += walk.majorStep;
    }
}

}  // namespace

Graphics::javax_microedition_lcdui_Graphics(Image* target)
    : Object(ClassId::javax_microedition_lcdui_Graphics), m_target(target)
{
    StaticClass::setReferenceOffsets(this, {&m_target});
    if (target != nullptr) {
        // A negative target size counts as 0, which keeps the clip's edges in order.
        m_clipRight = std::max(target->m_width, 0);
        m_clipBottom = std::max(target->m_height, 0);
    }
}

void Graphics::setColor(std::int32_t rgb)
{
    // Sets alpha to 255, so from the first setColor on, fills and lines store pixels instead of
    // blending.
    m_color = static_cast<std::uint32_t>(rgb) | 0xFF000000u;
}

std::int32_t Graphics::getColor() const { return static_cast<std::int32_t>(m_color); }

void Graphics::translate(std::int32_t dx, std::int32_t dy)
{
    // Added as unsigned because that wraps on overflow, while signed overflow would be undefined.
    m_translateX = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_translateX) +
                                             static_cast<std::uint32_t>(dx));
    m_translateY = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_translateY) +
                                             static_cast<std::uint32_t>(dy));
}

void Graphics::setClip(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    const std::int64_t width = m_target ? std::max(m_target->m_width, 0) : 0;
    const std::int64_t height = m_target ? std::max(m_target->m_height, 0) : 0;
    // Widened before adding, since x and the translation may together exceed 32 bits.
    const std::int64_t left = std::int64_t{x} + m_translateX;
    const std::int64_t top = std::int64_t{y} + m_translateY;
    m_clipLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, width));
    m_clipTop = static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, height));
    // Measured from the uncut left edge: with no translation, x -10 and w 50 give a clip from 0 to
    // 40, not 50. The lower bound m_clipLeft turns a negative w into an empty clip.
    m_clipRight = static_cast<std::int32_t>(std::clamp<std::int64_t>(left + w, m_clipLeft, width));
    m_clipBottom = static_cast<std::int32_t>(std::clamp<std::int64_t>(top + h, m_clipTop, height));
}

void Graphics::fillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    fillAbsolute(std::int64_t{x} + m_translateX, std::int64_t{y} + m_translateY, w, h);
}

void Graphics::fillAbsolute(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    // clipAxis changes x, w, y and h in place, so the code below sees only the visible part. A
    // null target has an empty clip and returns here, before m_target is used.
    if (!clipAxis(x, w, m_clipLeft, m_clipRight) || !clipAxis(y, h, m_clipTop, m_clipBottom)) {
        return;
    }
    std::uint16_t* pixels = m_target->pixels();
    if (pixels == nullptr) return;
    const std::int32_t rowPixels = m_target->rowPixels();
    // Rows are rowPixels apart, which need not be taken as equal to the clip's or the rectangle's
    // width.
    std::uint16_t* row = pixels + y * rowPixels + x;
    const auto alpha = static_cast<std::int32_t>(m_color >> 24);
    const auto width = static_cast<std::int32_t>(w);
    const auto height = static_cast<std::int32_t>(h);
    if (alpha == 255) {
        fillOpaque(row, rowPixels, width, height, toRgb565(m_color));
    } else if (alpha != 0) {
        fillBlended(row, rowPixels, width, height, FillBlend(m_color, alpha));
    }
}

void Graphics::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    lineAbsolute(std::int64_t{x1} + m_translateX, std::int64_t{y1} + m_translateY,
                 std::int64_t{x2} + m_translateX, std::int64_t{y2} + m_translateY);
}

void Graphics::drawRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    const std::int64_t left = std::int64_t{x} + m_translateX;
    const std::int64_t top = std::int64_t{y} + m_translateY;
    const std::int64_t right = left + w;
    const std::int64_t bottom = top + h;
    // Each edge is clipped on its own, so a rectangle partly outside still shows the edges that
    // cross the clip. A negative w or h is not refused; the far edges then lie on the other side
    // of x or y.
    lineAbsolute(left, top, right, top);
    lineAbsolute(left, top, left, bottom);
    lineAbsolute(right, top, right, bottom);
    lineAbsolute(left, bottom, right, bottom);
}

// Bit 1 is above the clip, 2 below, 4 right and 8 left; 0 means inside. The right and bottom edges
// are exclusive, so the last inside pixel is one less. A point gets at most one bit for each axis.
std::int32_t Graphics::outcode(std::int64_t x, std::int64_t y) const
{
    std::int32_t code = 0;
    if (y < m_clipTop) {
        code |= 1;
    } else if (y > m_clipBottom - 1) {
        code |= 2;
    }
    if (x > m_clipRight - 1) {
        code |= 4;
    } else if (x < m_clipLeft) {
        code |= 8;
    }
    return code;
}

// Cohen-Sutherland. Each pass moves an outside end onto one edge line; integer crossings can
// leave it a pixel outside another edge, so the passes are bounded and a segment that does
// not settle counts as outside.
bool Graphics::clipLine(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2,
                        std::int64_t& y2) const
{
    // An empty clip has no inside pixel to move an end to. This also stops lines on a null target
    // before lineAbsolute reads its pixels.
    if (m_clipLeft >= m_clipRight || m_clipTop >= m_clipBottom) return false;
    for (int pass = 0; pass < 8; ++pass) {
        const std::int32_t code1 = outcode(x1, y1);
        const std::int32_t code2 = outcode(x2, y2);
        if ((code1 | code2) == 0) return true;
        // A shared bit puts both ends beyond the same edge, so no part of the segment can be
        // visible.
        if ((code1 & code2) != 0) return false;
        const std::int32_t code = code1 != 0 ? code1 : code2;
        std::int64_t x;
        std::int64_t y;
        if (code & 3) {
            y = (code & 1) ? m_clipTop : m_clipBottom - 1;
            // The divisor is not 0, because only one end has this row bit and so y1 and y2 differ.
            // With the top at 0, a line from (10, -10) to (30, 10) crosses at x = 10 + 20 * 10 /
            // 20 = 20. The same reasoning holds for the columns below.
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else {
            x = (code & 4) ? m_clipRight - 1 : m_clipLeft;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        }
        (code == code1 ? x1 : x2) = x;
        (code == code1 ? y1 : y2) = y;
    }
    return false;
}

void Graphics::lineAbsolute(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (!clipLine(x1, y1, x2, y2)) return;
    std::uint16_t* pixels = m_target->pixels();
    if (pixels == nullptr) return;
    const std::int64_t rowPixels = m_target->rowPixels();
    const std::int64_t dx = std::abs(x2 - x1);
    const std::int64_t dy = std::abs(y2 - y1);
    const std::int64_t stepX = x2 < x1 ? -1 : 1;
    const std::int64_t stepY = y2 < y1 ? -rowPixels : rowPixels;
    // The longer axis becomes the major one, so that no gaps appear; on a tie it is x.
    const LineWalk walk{std::max(dx, dy), std::min(dx, dy), dx >= dy ? stepX : stepY,
                        dx >= dy ? stepY : stepX};
    const std::uint16_t colour = toRgb565(m_color);
    const auto alpha = static_cast<std::int32_t>(m_color >> 24);
    // Taken after clipLine, so the walk starts inside the clip and stays between two inside ends.
    const std::int64_t start = y1 * rowPixels + x1;
    if (alpha == 255) {
        walkLine(start, walk, [&](std::int64_t at) { pixels[at] = colour; });
    } else {
        walkLine(start, walk,
                 [&](std::int64_t at) { pixels[at] = lerp565(pixels[at], colour, alpha); });
    }
}
