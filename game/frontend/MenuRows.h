#pragma once

#include <cstdint>
#include <span>

// The rows of a list menu: per item whether the list offers it; the rows are the offered
// items in item order. Counting by rows keeps the touch rows, the cursor, the scroll and the
// wraps in step whatever is offered. Main thread only.
namespace menu {

inline constexpr std::int32_t kRowHeight = 70;
inline constexpr std::int32_t kShownRows = 4;

class Rows {
public:
    explicit constexpr Rows(std::span<const bool> offered) : m_offered(offered) {}

    [[nodiscard]] std::int32_t items() const { return static_cast<std::int32_t>(m_offered.size()); }
    [[nodiscard]] bool offered(std::int32_t item) const;
    [[nodiscard]] std::int32_t count() const;
    // The row of an offered item; -1 for any other item.
    [[nodiscard]] std::int32_t rowOf(std::int32_t item) const;
    // The item on a row; -1 outside the rows.
    [[nodiscard]] std::int32_t itemAt(std::int32_t row) const;
    // An offered item as it is; any other as the first offered item (0 when none is).
    [[nodiscard]] std::int32_t kept(std::int32_t item) const;
    // The highest first shown row: max(0, count - kShownRows).
    [[nodiscard]] std::int32_t lastScroll() const;

private:
    std::span<const bool> m_offered;
};

// Lays out one list for the selection: item i's text (element firstText + i) takes palette 0
// when selected, else 1, and its bar (element firstBar + i) shows only when selected; an
// offered item's two elements stand 70 pixels a row below item 0's, whose elements never
// move; the other items' are hidden. With slide, the selected text's x moves toward the
// centre (8 pixels a call, the last 5 at once), held inside the frame by its width.
void placeRows(const Rows& rows, std::int32_t layout, std::int32_t firstText, std::int32_t firstBar,
               std::int32_t selected, bool slide);

// The arrow box [x0, x1] x [y0, y1] under the last touch point: pressed while the point lies
// in it, and released too when the point is the release. No point leaves both as they are.
void touchArrow(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, bool& pressed,
                bool& released);

// All six touch coordinates to -1: a menu's run consumes the frame's point.
void consumeTouch();

}  // namespace menu
