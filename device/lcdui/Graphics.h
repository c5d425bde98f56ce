#pragma once

#include "runtime/Object.h"
#include "runtime/lang/Array.h"

#include <cstdint>

class javax_microedition_lcdui_Image;

// Drawing into one image (the screen, a mutable off-screen image, or an image being built).
// Invariant: 0 <= clip left <= clip right <= target width and 0 <= clip top <= clip bottom <=
// target height (an empty clip has right == left or bottom == top); every write lies inside
// the clip, so nothing outside the target's pixels is touched. Main thread only; no operation
// allocates, so the target's pixels are read once per call.
class javax_microedition_lcdui_Graphics final : public Object {
public:
    // Anchors.
    static constexpr std::int32_t HCENTER = 1;
    static constexpr std::int32_t VCENTER = 2;
    static constexpr std::int32_t LEFT = 4;
    static constexpr std::int32_t RIGHT = 8;
    static constexpr std::int32_t TOP = 16;
    static constexpr std::int32_t BOTTOM = 32;
    static constexpr std::int32_t BASELINE = 64;
    // Transforms.
    static constexpr std::int32_t TRANS_NONE = 0;
    static constexpr std::int32_t TRANS_MIRROR_ROT180 = 1;
    static constexpr std::int32_t TRANS_MIRROR = 2;
    static constexpr std::int32_t TRANS_ROT180 = 3;
    static constexpr std::int32_t TRANS_MIRROR_ROT270 = 4;
    static constexpr std::int32_t TRANS_ROT90 = 5;
    static constexpr std::int32_t TRANS_ROT270 = 6;
    static constexpr std::int32_t TRANS_MIRROR_ROT90 = 7;

    // Translation 0, 0, colour 0 (alpha 0: fills blend to nothing until setColor) and the
    // whole target as clip (an empty clip for a null target).
    explicit javax_microedition_lcdui_Graphics(javax_microedition_lcdui_Image* target);

    void setColor(std::int32_t rgb);  // stored opaque
    std::int32_t getColor() const;
    void translate(std::int32_t dx, std::int32_t dy);
    std::int32_t getTranslateX() const { return m_translateX; }
    std::int32_t getTranslateY() const { return m_translateY; }
    // Replaces the clip (no intersection) by the translated rectangle cut to the target.
    void setClip(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    std::int32_t getClipX() const { return m_clipLeft - m_translateX; }
    std::int32_t getClipY() const { return m_clipTop - m_translateY; }
    std::int32_t getClipWidth() const { return m_clipRight - m_clipLeft; }
    std::int32_t getClipHeight() const { return m_clipBottom - m_clipTop; }

    void fillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // w + 1 by h + 1 pixels.
    void drawRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    // Whole quadrants only: a quadrant is drawn when [start, start + arc] covers it.
    void drawArc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::int32_t startAngle, std::int32_t arcAngle);
    void fillArc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::int32_t startAngle, std::int32_t arcAngle);
    // Rectangles whose corners are quarter ellipses of arcWidth x arcHeight.
    void drawRoundRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::int32_t arcWidth, std::int32_t arcHeight);
    void fillRoundRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::int32_t arcWidth, std::int32_t arcHeight);
    void fillTriangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::int32_t x3, std::int32_t y3);

    // Draws image's region under transform at the anchored destination. Bad arguments log
    // ("drawRegion pSrc", "drawRegion x_src", "drawRegion y_src", "drawRegion transform",
    // "m_pixelType") and draw nothing.
    void drawRegion(javax_microedition_lcdui_Image* image, std::int32_t xSrc, std::int32_t ySrc,
                    std::int32_t w, std::int32_t h, std::int32_t transform, std::int32_t xDest,
                    std::int32_t yDest, std::int32_t anchor);
    void drawImage(javax_microedition_lcdui_Image* image, std::int32_t x, std::int32_t y,
                   std::int32_t anchor);
    // Draws the ARGB block whose pixel (c, r) is rgbData[offset + r * scanLength + c]. A null
    // array or a block that reaches outside it logs and draws nothing.
    void drawRGB(IntArray* rgbData, std::int32_t offset, std::int32_t scanLength, std::int32_t x,
                 std::int32_t y, std::int32_t w, std::int32_t h, bool processAlpha);
    // drawRGB of the w x h block starting at rgb[offset + firstRow * scanLength], first cut to
    // the area (0, 0, areaWidth, areaHeight).
    static void drawRGBInArea(javax_microedition_lcdui_Graphics* graphics, std::int32_t areaWidth,
                              std::int32_t areaHeight, IntArray* rgb, std::int32_t scanLength,
                              std::int32_t offset, std::int32_t firstRow, std::int32_t x,
                              std::int32_t y, std::int32_t w, std::int32_t h, bool processAlpha);

    javax_microedition_lcdui_Image* m_target = nullptr;
    std::uint32_t m_color = 0;  // ARGB
    std::int32_t m_clipLeft = 0;
    std::int32_t m_clipTop = 0;
    std::int32_t m_clipRight = 0;   // exclusive
    std::int32_t m_clipBottom = 0;  // exclusive
    std::int32_t m_translateX = 0;
    std::int32_t m_translateY = 0;

private:
    // Fills the absolute (translated) rectangle, cut to the clip: stored when opaque, blended
    // below alpha 255, untouched at alpha 0.
    void fillAbsolute(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    // A line between absolute (translated) points, cut to the clip.
    void lineAbsolute(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    bool clipLine(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2) const;
    std::int32_t outcode(std::int64_t x, std::int64_t y) const;
    // Cuts the absolute destination of drawRegion to the clip and the source region with it;
    // false when nothing remains.
    bool clipRegion(std::int32_t flags, std::int64_t& x, std::int64_t& y, std::int64_t& xSrc,
                    std::int64_t& ySrc, std::int64_t& w, std::int64_t& h) const;
    void arc(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
             std::int32_t startAngle, std::int32_t arcAngle, bool fill);
    void roundCorners(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                      std::int32_t arcWidth, std::int32_t arcHeight, bool fill);
    void triangleRows(std::int64_t fromRow, std::int64_t toRow, std::int64_t left,
                      std::int64_t right, std::int64_t leftSlope, std::int64_t rightSlope,
                      std::int64_t startRow);
};
