#pragma once

#include <cstdint>
#include <vector>

class javax_microedition_lcdui_Image;

// The screen image kept as the landscape frame the window shows. The game turns its landscape
// frame a quarter onto the portrait screen image, and the turned display turns the portrait
// back into the landscape window: window point (X, Y) shows frame point (X, Y). Once the host
// attaches its screen image here, that whole-screen copy (an opaque TRANS_ROT90 of a region
// exactly as large as the turned screen, at the screen's origin) is kept untransposed instead
// of being drawn, and the portrait pixels are built from it the first time anything asks the
// screen image for its pixels (a read, a drawing, a screenshot): no reader can tell.
//
// The kept frame also knows which of its rows changed since the window last showed it, as one
// span of columns a row, so a present sends only what changed.
//
// Invariant: while holding(), the screen image's pixels are exactly the kept frame turned a
// quarter; otherwise the screen image's own pixels are the truth. Main thread only.
class ScreenFrame {
public:
    struct Rect {
        std::int32_t x;
        std::int32_t y;
        std::int32_t w;
        std::int32_t h;
        bool operator==(const Rect&) const = default;
    };

    static ScreenFrame& instance();

    // The host's screen image (null: none, and the kept frame is forgotten). The window is
    // taken to show nothing known yet.
    void attach(javax_microedition_lcdui_Image* screen);

    // drawRegion's question for every copy it is about to draw, after clipping: (x, y) is the
    // clipped destination corner, (sx, sy, w, h) the clipped source region. True when the copy
    // was kept here, and nothing is to be drawn into target.
    bool keep(javax_microedition_lcdui_Image* target, javax_microedition_lcdui_Image* source,
              std::int32_t transform, std::int64_t x, std::int64_t y, std::int64_t sx,
              std::int64_t sy, std::int64_t w, std::int64_t h);

    // Image::pixels' notice for every image, with its stored pixels: the attached screen
    // holding a kept frame gets the frame turned into them, and holds it no longer.
    void release(const javax_microedition_lcdui_Image* image, std::uint16_t* pixels);

    bool holding() const { return m_holding; }
    // The kept frame, width() pixels a row; valid until the next keep or attach.
    const std::uint16_t* pixels() const { return m_frame.data(); }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }

    // The rectangles that changed since the last call (a run of changed rows, gaps of a few
    // unchanged rows included, is one rectangle over their widest span), in order from the
    // top; the window is then taken to show the kept frame.
    std::vector<Rect> takeChanges();
    // The window was given something else (the portrait turned whole): the next kept frame
    // counts as changed everywhere.
    void windowShowsOther() { m_windowKnown = false; }

private:
    bool keeps(const javax_microedition_lcdui_Image* target,
               const javax_microedition_lcdui_Image* source, std::int32_t transform, std::int64_t x,
               std::int64_t y, std::int64_t w, std::int64_t h) const;
    void resize(std::int32_t width, std::int32_t height);
    void keepRow(std::int32_t row, const std::uint16_t* source);
    void markChanged(std::int32_t row, std::int32_t from, std::int32_t to);
    bool rowChanged(std::int32_t row) const;
    Rect runFrom(std::int32_t row) const;

    javax_microedition_lcdui_Image* m_screen = nullptr;
    std::vector<std::uint16_t> m_frame;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bool m_holding = false;
    bool m_windowKnown = false;  // the window shows the kept frame but for the changed spans
    // Row r changed in columns [m_changedFrom[r], m_changedTo[r]); empty when from >= to.
    std::vector<std::int32_t> m_changedFrom;
    std::vector<std::int32_t> m_changedTo;
};
