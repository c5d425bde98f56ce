/*
 * Packs the sections' pictures into one sheet in two passes. The sheet's width is settled first,
 * since wrapping depends on it; then a cursor moves right and down through the sections, recording
 * where each picture goes. Only when the last section is placed is the height known, and the sheet
 * is then allocated and the pictures are copied in. Placements point into the caller's sections,
 * which must stay alive and unchanged until the sheet is painted.
 */
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>

namespace contactsheet {

namespace {

constexpr std::int32_t kMargin = 12;
constexpr std::int32_t kTileGap = 6;
constexpr std::int32_t kLabelGap = 4;
constexpr std::int32_t kSectionGap = 18;
constexpr std::uint32_t kOpaque = 0xFF000000;

struct Placement {
    const sprite::Picture* picture;
    std::int32_t x;
    std::int32_t y;
};

// Widens the sheet so that the widest label or tile fits between both margins: a widest picture of
// 1590 gives 1590 + 24 = 1614, while one of 800 leaves 1600.
std::int32_t sheetWidth(const std::vector<Section>& sections)
{
    std::int32_t widest = 0;
    for (const Section& section : sections) {
        widest = std::max(widest, section.label.width);
        for (const std::vector<sprite::Picture>& row : section.rows) {
            for (const sprite::Picture& tile : row) widest = std::max(widest, tile.width);
        }
    }
    return std::max(kWrapWidth, widest + 2 * kMargin);
}

// Places the sections top to bottom: each its label, then its rows, each row's tiles left to
// right from a new line, wrapping before the right margin.
class Layout {
public:
    explicit Layout(std::int32_t width) : m_width(width) {}

    void add(const Section& section)
    {
        if (section.label.width > 0) {
            m_placements.push_back({&section.label, kMargin, m_y});
            m_y += section.label.height + kLabelGap;
        }
        for (const std::vector<sprite::Picture>& row : section.rows) {
            // True only when an earlier row of this section left a tile on the line, so the first
            // row sits right under the label and an empty row takes no space.
            if (m_x > kMargin) newRow(kTileGap);
            for (const sprite::Picture& tile : row) place(tile);
        }
        newRow(kSectionGap);
    }

    // Without sections m_y is still 12, and the lower bound keeps the height at 12 + 12 = 24.
    sprite::Picture paint() const
    {
        // The last section's gap gives way to the bottom margin.
        const std::int32_t height = std::max(m_y - kSectionGap, kMargin) + kMargin;
        const auto ground = kOpaque | static_cast<std::uint32_t>(kSheetGround);
        const auto pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(height);
        sprite::Picture sheet{m_width, height, std::vector<std::uint32_t>(pixels, ground)};
        for (const Placement& placement : m_placements) {
            blit(*placement.picture, placement.x, placement.y, sheet);
        }
        return sheet;
    }

private:
    void place(const sprite::Picture& tile)
    {
        // The first test keeps a tile that starts a line from wrapping again. At width 1600, a
        // second 800-wide tile would start at 818 and end at 1618, past 1588, so it wraps.
        if (m_x > kMargin && m_x + tile.width > m_width - kMargin) newRow(kTileGap);
        m_placements.push_back({&tile, m_x, m_y});
        m_x += tile.width + kTileGap;
        m_rowHeight = std::max(m_rowHeight, tile.height);
    }

    void newRow(std::int32_t gap)
    {
        // A line is as tall as its tallest tile, so lower tiles leave ground beneath them.
        m_y += m_rowHeight + gap;
        m_x = kMargin;
        m_rowHeight = 0;
    }

    // The layout keeps every placement inside the sheet.
    static void blit(const sprite::Picture& picture, std::int32_t x, std::int32_t y,
                     sprite::Picture& sheet)
    {
        // Pixels replace the ground without blending, and nothing is clipped here.
        for (std::int32_t r = 0; r < picture.height; ++r) {
            const auto from = picture.argb.begin() + static_cast<std::ptrdiff_t>(r) * picture.width;
            const auto to =
                static_cast<std::size_t>(y + r) * sheet.width + static_cast<std::size_t>(x);
            std::copy(from, from + picture.width,
                      sheet.argb.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }

    const std::int32_t m_width;
    std::int32_t m_x = kMargin;
    std::int32_t m_y = kMargin;
    std::int32_t m_rowHeight = 0;
    std::vector<Placement> m_placements;
};

}  // namespace

sprite::Picture layOut(const std::vector<Section>& sections)
{
    Layout layout(sheetWidth(sections));
    for (const Section& section : sections) layout.add(section);
    return layout.paint();
}

}  // namespace contactsheet
