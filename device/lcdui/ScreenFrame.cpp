/*
 * Holds back a full-screen quarter-turned copy as an unturned frame and records which columns of
 * each row changed. A kept copy is compared row by row with the frame before it, widening the
 * spans; release turns the frame into the screen's pixels once they are needed, and takeChanges
 * empties the spans into rectangles. m_holding says the screen's pixels are still owed,
 * m_windowKnown whether comparing rows means anything.
 */
#include "device/lcdui/ScreenFrame.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/RegionCopy.h"

#include <algorithm>
#include <cstring>

using Image = javax_microedition_lcdui_Image;

namespace {

// Changed rows at most this far apart travel as one rectangle: a line of text has rows that
// did not change between rows that did.
constexpr std::int32_t kRowGap = 8;

}  // namespace

ScreenFrame& ScreenFrame::instance()
{
    static ScreenFrame frame;
    return frame;
}

void ScreenFrame::attach(Image* screen)
{
    *this = ScreenFrame{};
    // Must follow the reset, which clears m_screen along with the frame, its size, the spans and
    // both flags.
    m_screen = screen;
}

// The quarter turn swaps the sides: a 240 x 320 screen takes only a 320 x 240 region. Keyed and
// ARGB4444 sources are refused because their result depends on the pixels already on the screen.
bool ScreenFrame::keeps(const Image* target, const Image* source, std::int32_t transform,
                        std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const
{
    return target == m_screen && target != nullptr && source != target &&
           transform == javax_microedition_lcdui_Graphics::TRANS_ROT90 &&
           source->m_pixelType == kPixelRgb565 && x == 0 && y == 0 && w == target->m_height &&
           h == target->m_width;
}

bool ScreenFrame::keep(Image* target, Image* source, std::int32_t transform, std::int64_t x,
                       std::int64_t y, std::int64_t sx, std::int64_t sy, std::int64_t w,
                       std::int64_t h)
{
    // Both refusals come before resize, so a false answer leaves the kept frame and its spans as
    // they were.
    if (!keeps(target, source, transform, x, y, w, h)) return false;
    const std::uint16_t* from = source->pixels();
    if (from == nullptr) return false;
    resize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    from += sy * source->rowPixels() + sx;
    for (std::int32_t row = 0; row < m_height; ++row) {
        keepRow(row, from + std::int64_t{row} * source->rowPixels());
    }
    // Set only after the last row, because keepRow reads it. Set earlier, a black row would equal
    // the zeros resize filled in and go unmarked.
    m_windowKnown = true;
    m_holding = true;
    return true;
}

void ScreenFrame::resize(std::int32_t width, std::int32_t height)
{
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    m_frame.assign(static_cast<std::size_t>(width) * height, 0);
    m_changedFrom.assign(static_cast<std::size_t>(height), 0);
    m_changedTo.assign(static_cast<std::size_t>(height), 0);
    m_windowKnown = false;
}

// Copies only the columns from the first to the last that differ from the kept row.
void ScreenFrame::keepRow(std::int32_t row, const std::uint16_t* source)
{
    std::uint16_t* kept = m_frame.data() + std::int64_t{row} * m_width;
    if (!m_windowKnown) {
        std::memcpy(kept, source, static_cast<std::size_t>(m_width) * 2);
        markChanged(row, 0, m_width);
        return;
    }
    // Past this test the rows differ somewhere, which is what stops both scans below without a
    // bounds check. Kept 1 2 3 4 5 against 1 9 3 8 5 gives from 1 and to 4.
    if (std::memcmp(kept, source, static_cast<std::size_t>(m_width) * 2) == 0) return;
    std::int32_t from = 0;
    while (kept[from] == source[from]) ++from;
    std::int32_t to = m_width;
    while (kept[to - 1] == source[to - 1]) --to;
    std::memcpy(kept + from, source + from, static_cast<std::size_t>(to - from) * 2);
    markChanged(row, from, to);
}

void ScreenFrame::markChanged(std::int32_t row, std::int32_t from, std::int32_t to)
{
    std::int32_t& changedFrom = m_changedFrom[static_cast<std::size_t>(row)];
    std::int32_t& changedTo = m_changedTo[static_cast<std::size_t>(row)];
    // An empty span is replaced, not merged: with 0, 0 stored, the minimum would stretch a change
    // at columns 40 to 60 back to column 0.
    if (changedFrom >= changedTo) {
        changedFrom = from;
        changedTo = to;
        return;
    }
    changedFrom = std::min(changedFrom, from);
    changedTo = std::max(changedTo, to);
}

// The frame turned as drawRegion turns it: frame point (X, Y) lands on (height - 1 - Y, X).
void ScreenFrame::release(const Image* image, std::uint16_t* pixels)
{
    if (image != m_screen || !m_holding) return;
    m_holding = false;
    // Each frame pixel steps one screen row down and each frame row one column left. With a 320 x
    // 240 frame, point (5, 2) lands on column 237, row 5. The frame and spans stay, so the next
    // keep can still compare against them.
    const RegionCopy region{.source = m_frame.data(),
                            .sourceRowPixels = m_width,
                            .destination = pixels + (m_height - 1),
                            .pixelStep = m_screen->rowPixels(),
                            .rowStep = -1,
                            .width = m_width,
                            .height = m_height};
    copyRegion(region, kPixelRgb565);
}

bool ScreenFrame::rowChanged(std::int32_t row) const
{
    const auto r = static_cast<std::size_t>(row);
    return m_changedFrom[r] < m_changedTo[r];
}

// The changed row given and the changed rows after it, each less than kRowGap rows below
// the one before, under one rectangle.
ScreenFrame::Rect ScreenFrame::runFrom(std::int32_t row) const
{
    auto from = [this](std::int32_t r) { return m_changedFrom[static_cast<std::size_t>(r)]; };
    auto to = [this](std::int32_t r) { return m_changedTo[static_cast<std::size_t>(r)]; };
    std::int32_t left = from(row);
    std::int32_t right = to(row);
    std::int32_t bottom = row + 1;
    // bottom is one past the last changed row. After row 10 it is 11, so a change in row 18 still
    // joins, while one in row 19 starts another rectangle.
    for (std::int32_t next = bottom; next < m_height && next - bottom < kRowGap; ++next) {
        if (!rowChanged(next)) continue;
        left = std::min(left, from(next));
        right = std::max(right, to(next));
        bottom = next + 1;
    }
    return {left, row, right - left, bottom - row};
}

std::vector<ScreenFrame::Rect> ScreenFrame::takeChanges()
{
    std::vector<Rect> changes;
    for (std::int32_t row = 0; row < m_height; ++row) {
        if (!rowChanged(row)) continue;
        changes.push_back(runFrom(row));
        // Moves to the run's last row, so the loop's increment goes on just below the rectangle.
        row = changes.back().y + changes.back().h - 1;
    }
    std::fill(m_changedFrom.begin(), m_changedFrom.end(), 0);
    std::fill(m_changedTo.begin(), m_changedTo.end(), 0);
    return changes;
}
