/*
 * Draws arcs, rounded rectangles and filled triangles by breaking them into one-row spans for
 * fillAbsolute, with lineAbsolute for straight edges. Arcs and rounded corners share one walk over
 * a quarter ellipse, whose points a callback mirrors into the other quadrants. Triangles are
 * sorted by y and split at the middle vertex into two runs of rows with straight edges. The shapes
 * add the translation themselves before passing coordinates on.
 */
#include "device/lcdui/Graphics.h"

#include <algorithm>
#include <utility>

using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// Radii beyond this draw nothing: the walk takes rx + ry steps, and no screen needs more.
constexpr std::int64_t kMaxRadius = 1 << 14;

// The first-quadrant points (u, n) of the midpoint ellipse of radii rx, ry, from (0, ry) down
// to n = 0. Decision values are exact integers: the halves of the textbook values are kept
// as quarters rounded to the nearest integer.
template <class Plot>
void ellipsePoints(std::int64_t rx, std::int64_t ry, Plot plot)
{
    // Callers limit the radii to kMaxRadius, 2^14, so rx2 * ry2 is at most 2^56 and fits. For rx =
    // ry = 2 the points are (0, 2), (1, 2), (2, 1), (2, 0).
    const std::int64_t rx2 = rx * rx;
    const std::int64_t ry2 = ry * ry;
    std::int64_t u = 0;
    std::int64_t n = ry;
    // Adding 2 before dividing by 4 rounds to nearest: rx 3 gives (9 + 2) / 4 = 2 for 2.25.
    std::int64_t d1 = (rx2 + 2) / 4 + ry2 - rx2 * ry;
    // Flat part of the curve: u moves on every step and n only sometimes, so several points can
    // share a row.
    while (2 * ry2 * u < 2 * rx2 * n) {
        plot(u, n);
        ++u;
        // A negative value means the midpoint between the two candidate pixels is inside the
        // ellipse, so n stays.
        if (d1 < 0) {
            d1 += 2 * ry2 * u + ry2;
        } else {
            --n;
            d1 += 2 * ry2 * u - 2 * rx2 * n + ry2;
        }
    }
    // Restarts the decision value for the midpoint (u + 1/2, n - 1); u * u + u plus the rounded
    // quarter stands for (u + 1/2) squared.
    std::int64_t d2 = ry2 * (u * u + u) + (ry2 + 2) / 4 + rx2 * (n - 1) * (n - 1) - rx2 * ry2;
    // Steep part: n falls on every step, so each row gets one point, row 0 included. With ry 0 the
    // walk yields just (0, 0).
    while (n >= 0) {
        plot(u, n);
        --n;
        if (d2 > 0) {
            d2 += rx2 - 2 * rx2 * n;
        } else {
            ++u;
            d2 += 2 * ry2 * u - 2 * rx2 * n + rx2;
        }
    }
}

struct Vertex {
    std::int64_t x;
    std::int64_t y;
};

// 8.8 fixed point x per row; 0 for a horizontal edge.
std::int64_t slope(const Vertex& from, const Vertex& to)
{
    // From (0, 0) to (3, 2) gives 3 * 256 / 2 = 384, or 1.5 pixels a row. The division truncates
    // towards zero.
    return to.y == from.y ? 0 : (to.x - from.x) * 256 / (to.y - from.y);
}

}  // namespace

void Graphics::drawArc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::int32_t startAngle, std::int32_t arcAngle)
{
    arc(x, y, w, h, startAngle, arcAngle, false);
}

void Graphics::fillArc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::int32_t startAngle, std::int32_t arcAngle)
{
    arc(x, y, w, h, startAngle, arcAngle, true);
}

// Whole quadrants only: upper right, upper left, lower left, lower right in turn.
void Graphics::arc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   std::int32_t startAngle, std::int32_t arcAngle, bool fill)
{
    if (startAngle > 360) return;
    std::int64_t end = std::int64_t{startAngle} + arcAngle;
    // Brings the end back into 1..360 and maps full turns to 360, not 0: 720 becomes 359 % 360 + 1
    // = 360.
    if (end > 360) end = (end - 361) % 360 + 1;
    // A quadrant is drawn only if the arc spans all of it: start 45 with arc 200 ends at 245 and
    // draws the upper left alone.
    const bool upperRight = startAngle == 0 && end >= 90;
    const bool upperLeft = startAngle <= 90 && end >= 180;
    const bool lowerLeft = startAngle <= 180 && end >= 270;
    const bool lowerRight = startAngle <= 270 && end == 360;
    const std::int64_t rx = w >> 1;
    const std::int64_t ry = h >> 1;
    // The shift keeps the sign, so a negative w or h is refused here, while 0 gives radius 0.
    if (rx < 0 || ry < 0 || rx > kMaxRadius || ry > kMaxRadius) return;
    const std::int64_t cx = std::int64_t{x} + rx + m_translateX;
    const std::int64_t cy = std::int64_t{y} + ry + m_translateY;
    ellipsePoints(rx, ry, [&](std::int64_t u, std::int64_t n) {
        // Filled spans run between the centre column and the curve, both included, hence u + 1.
        // Where points share a row, that row is filled again with a wider span.
        const std::int64_t width = fill ? u + 1 : 1;
        const std::int64_t right = fill ? cx : cx + u;
        if (upperRight) fillAbsolute(right, cy - n, width, 1);
        if (upperLeft) fillAbsolute(cx - u, cy - n, width, 1);
        if (lowerLeft) fillAbsolute(cx - u, cy + n, width, 1);
        if (lowerRight) fillAbsolute(right, cy + n, width, 1);
    });
}

void Graphics::drawRoundRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             std::int32_t arcWidth, std::int32_t arcHeight)
{
    roundCorners(x, y, w, h, arcWidth, arcHeight, false);
}

void Graphics::fillRoundRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             std::int32_t arcWidth, std::int32_t arcHeight)
{
    roundCorners(x, y, w, h, arcWidth, arcHeight, true);
}

// Like drawRect the outline covers w + 1 by h + 1 pixels; like fillRect the fill covers w by
// h. Corner radii are half the arc sizes, cut to half the rectangle.
void Graphics::roundCorners(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            std::int32_t arcWidth, std::int32_t arcHeight, bool fill)
{
    // The spans are distances from first to last pixel: a fill with w 10 has spanW 9, an outline
    // has 10.
    const std::int64_t spanW = fill ? std::int64_t{w} - 1 : w;
    const std::int64_t spanH = fill ? std::int64_t{h} - 1 : h;
    if (spanW < 0 || spanH < 0) return;
    // A negative arc size counts as 0. The cut to half the span keeps innerLeft at or before
    // innerRight: an outline with w 10 and arcWidth 30 gets rx 5, not 15.
    const std::int64_t rx = std::min<std::int64_t>(std::max(arcWidth, 0) >> 1, spanW >> 1);
    const std::int64_t ry = std::min<std::int64_t>(std::max(arcHeight, 0) >> 1, spanH >> 1);
    if (rx > kMaxRadius || ry > kMaxRadius) return;
    const std::int64_t left = std::int64_t{x} + m_translateX;
    const std::int64_t top = std::int64_t{y} + m_translateY;
    const std::int64_t innerLeft = left + rx, innerRight = left + spanW - rx;
    const std::int64_t innerTop = top + ry, innerBottom = top + spanH - ry;
    if (fill) {
        // Covers only rows strictly between the corner centres; the walk's n = 0 point fills
        // innerTop and innerBottom themselves.
        fillAbsolute(left, innerTop + 1, spanW + 1, innerBottom - innerTop - 1);
    } else {
        lineAbsolute(innerLeft, top, innerRight, top);
        lineAbsolute(innerLeft, top + spanH, innerRight, top + spanH);
        lineAbsolute(left, innerTop, left, innerBottom);
        lineAbsolute(left + spanW, innerTop, left + spanW, innerBottom);
    }
    ellipsePoints(rx, ry, [&](std::int64_t u, std::int64_t n) {
        // One filled span joins the left and right corners, so the right-hand points below are
        // plotted for the outline only.
        const std::int64_t width = fill ? innerRight - innerLeft + 2 * u + 1 : 1;
        fillAbsolute(innerLeft - u, innerTop - n, width, 1);
        fillAbsolute(innerLeft - u, innerBottom + n, width, 1);
        if (fill) return;
        fillAbsolute(innerRight + u, innerTop - n, 1, 1);
        fillAbsolute(innerRight + u, innerBottom + n, 1, 1);
    });
}

void Graphics::fillTriangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t x3, std::int32_t y3)
{
    Vertex v[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    // Two passes of neighbour swaps are enough to order three vertices by y.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 2; ++i) {
            if (v[i].y > v[i + 1].y) std::swap(v[i], v[i + 1]);
        }
    }
    const Vertex& top = v[0];
    const Vertex& middle = v[1];
    const Vertex& bottom = v[2];
    const std::int64_t topMiddle = slope(top, middle);
    const std::int64_t topBottom = slope(top, bottom);
    const std::int64_t middleBottom = slope(middle, bottom);
    std::int64_t left = top.x * 256;
    std::int64_t right = left;
    // With a flat top the edges start at two different x positions. The upper run then has no rows
    // and the advance to the middle row adds nothing.
    if (top.y == middle.y) {
        left = std::min(top.x, middle.x) * 256;
        right = std::max(top.x, middle.x) * 256;
    }
    // Both upper edges leave the same vertex, so the smaller slope is the left one.
    const std::int64_t upperLeft = std::min(topMiddle, topBottom);
    const std::int64_t upperRight = std::max(topMiddle, topBottom);
    triangleRows(top.y, middle.y, left, right, upperLeft, upperRight, top.y);
    left += upperLeft * (middle.y - top.y);
    right += upperRight * (middle.y - top.y);
    // The lower edges meet at the bottom vertex, so the larger slope is now the left one. The + 1
    // includes the bottom row.
    triangleRows(middle.y, bottom.y + 1, left, right, std::max(middleBottom, topBottom),
                 std::min(middleBottom, topBottom), middle.y);
}

// Spans of rows [fromRow, toRow), only those inside the clip; edge positions are those of
// startRow advanced by their slopes.
void Graphics::triangleRows(std::int64_t fromRow, std::int64_t toRow, std::int64_t left,
                            std::int64_t right, std::int64_t leftSlope, std::int64_t rightSlope,
                            std::int64_t startRow)
{
    // Moves the clip into untranslated rows, so a tall triangle costs only its visible rows.
    const std::int64_t first =
        std::max<std::int64_t>(fromRow, m_clipTop - std::int64_t{m_translateY});
    const std::int64_t last =
        std::min<std::int64_t>(toRow, m_clipBottom - std::int64_t{m_translateY});
    for (std::int64_t row = first; row < last; ++row) {
        // Positions are computed from startRow, not accumulated, so rows skipped by the clip do
        // not shift the edges.
        const std::int64_t steps = row - startRow;
        // The shift rounds down for negative positions too: -128 becomes -1, where dividing by 256
        // would give 0.
        const std::int64_t from = (left + leftSlope * steps) >> 8;
        const std::int64_t to = (right + rightSlope * steps) >> 8;
        // The pixel at the right edge is left out: edges at 0 and 6 fill columns 0 to 5.
        fillAbsolute(from + m_translateX, row + m_translateY, to - from, 1);
    }
}
