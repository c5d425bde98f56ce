/*
 * Copies image regions and ARGB arrays into the 16-bit pixels of a Graphics target. A region is
 * placed by translation and anchor, cut to the clip with its source offset kept in step, checked
 * against the source image, and turned into a start pointer and two steps for copyRegion. ARGB
 * data is cut the same way but stored row by row in a mode chosen from the target's pixel type.
 * Positions stay in 64 bits until the clip or an area has bounded them, so extreme arguments
 * cannot overflow.
 */
#include "device/lcdui/Clipping.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/Pixels.h"
#include "device/lcdui/RegionCopy.h"
#include "device/lcdui/ScreenFrame.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// Per transform: bit 2 swaps the axes; bits 0 and 1 say at which end of the source region a
// cut of the destination is taken, which is also the end the destination walk starts from.
constexpr std::int32_t kTransformFlags[8] = {0, 2, 1, 3, 6, 4, 7, 5};

// Gives 0 when neither bit is set, which is how left and top anchors work. Halves round down: a
// centred size of 5 shifts by -2.
std::int64_t anchorShift(std::int32_t anchor, std::int32_t centre, std::int32_t far,
                         std::int64_t size)
{
    std::int64_t shift = 0;
    if (anchor & centre) shift -= size >> 1;
    if (anchor & far) shift -= size;
    return shift;
}

// Cuts the destination span [dest, dest + length) to [low, high) and the source span with
// it: a cut at the near end advances the source when nearAdvances, one at the far end when
// not. False when nothing remains.
bool cutAxis(std::int64_t& dest, std::int64_t& length, std::int64_t& source, bool nearAdvances,
             std::int64_t low, std::int64_t high)
{
    // With dest -3, length 10 and low 0, length becomes 7 and dest 0; source moves by 3 only when
    // nearAdvances.
    if (dest < low) {
        const std::int64_t cut = low - dest;
        length -= cut;
        if (nearAdvances) source += cut;
        dest = low;
    }
    if (length <= 0) return false;
    // Uses the dest already moved by the near cut. A span starting beyond high loses more than its
    // length, so the final test rejects it.
    if (dest + length > high) {
        const std::int64_t cut = dest + length - high;
        length -= cut;
        if (!nearAdvances) source += cut;
    }
    return length > 0;
}

// Where the region's first pixel lands and how the destination steps, from the flags.
RegionCopy placeRegion(std::int32_t flags, std::uint16_t* corner, std::int32_t rowPixels,
                       std::int32_t w, std::int32_t h)
{
    RegionCopy region{};
    std::int64_t across = 0;
    std::int64_t down = 0;
    // Axes swapped: the next source pixel lies one target row away and the next source row one
    // column away. With flags 4, w 3, h 2 and rowPixels 10, the walk starts at corner + 1; source
    // row 0 fills offsets 1, 11, 21 and row 1 fills 0, 10, 20.
    if (flags & 4) {
        region.pixelStep = (flags & 1) ? -rowPixels : rowPixels;
        region.rowStep = (flags & 2) ? 1 : -1;
        across = (flags & 2) ? 0 : h - 1;
        down = (flags & 1) ? w - 1 : 0;
    } else {
        // Without a swap a mirrored axis starts at its last pixel and steps back: flags 1 with w 3
        // starts at corner + 2 with pixelStep -1.
        region.pixelStep = (flags & 1) ? -1 : 1;
        region.rowStep = (flags & 2) ? -rowPixels : rowPixels;
        across = (flags & 1) ? w - 1 : 0;
        down = (flags & 2) ? h - 1 : 0;
    }
    region.destination = corner + down * rowPixels + across;
    region.width = w;
    region.height = h;
    return region;
}

// The source checks, each logged; false when the region is not wholly inside a drawable image.
bool sourceDrawable(Image* image, std::int64_t xSrc, std::int64_t ySrc, std::int64_t w,
                    std::int64_t h)
{
    // The region arrives already clipped, so w and h are above 0 and a part outside the image is
    // accepted if the clip removed it.
    if (xSrc < 0 || xSrc + w > image->m_width) {
        logFault("drawRegion x_src");
        return false;
    }
    if (ySrc < 0 || ySrc + h > image->m_height) {
        logFault("drawRegion y_src");
        return false;
    }
    if (image->m_pixelType < 0 || image->m_pixelType > kPixelArgb4444) {
        logFault("m_pixelType");
        return false;
    }
    return image->pixels() != nullptr;
}

// Argb4444 converts every pixel, Opaque drops the source alpha, and Alpha blends with what the
// target holds.
enum class RgbStore { Argb4444, Opaque, Alpha };

void storeRgbRow(std::uint16_t* dst, const std::int32_t* src, std::int32_t w, RgbStore store)
{
    if (store == RgbStore::Argb4444) {
        for (std::int32_t c = 0; c < w; ++c)
            dst[c] = toArgb4444(static_cast<std::uint32_t>(src[c]));
    } else if (store == RgbStore::Opaque) {
        for (std::int32_t c = 0; c < w; ++c) dst[c] = toRgb565(static_cast<std::uint32_t>(src[c]));
    } else {
        for (std::int32_t c = 0; c < w; ++c) {
            const auto argb = static_cast<std::uint32_t>(src[c]);
            const auto alpha = static_cast<std::int32_t>(argb >> 24);
            // The two extreme alphas need no blending: 255 overwrites, 0 leaves the target pixel
            // as it was.
            if (alpha == 255) {
                dst[c] = toRgb565(argb);
            } else if (alpha != 0) {
                dst[c] = lerp565(dst[c], toRgb565(argb), alpha);
            }
        }
    }
}

}  // namespace

// On false the references may be partly cut, so the caller must discard them.
bool Graphics::clipRegion(std::int32_t flags, std::int64_t& x, std::int64_t& y, std::int64_t& xSrc,
                          std::int64_t& ySrc, std::int64_t& w, std::int64_t& h) const
{
    const bool swap = (flags & 4) != 0;
    // A left cut removes the start of the source axis unless that axis runs backwards. With flags
    // 4 the first source row lands at the right edge, so a left cut only shortens h while a right
    // cut advances ySrc.
    const bool leftAdvances = swap ? (flags & 2) != 0 : (flags & 1) == 0;
    const bool topAdvances = swap ? (flags & 1) == 0 : (flags & 2) == 0;
    // Under a swap the destination's x extent is the source's h, so cutting x changes h and ySrc,
    // and cutting y changes w and xSrc.
    return cutAxis(x, swap ? h : w, swap ? ySrc : xSrc, leftAdvances, m_clipLeft, m_clipRight) &&
           cutAxis(y, swap ? w : h, swap ? xSrc : ySrc, topAdvances, m_clipTop, m_clipBottom);
}

void Graphics::drawRegion(Image* image, std::int32_t xSrc, std::int32_t ySrc, std::int32_t w,
                          std::int32_t h, std::int32_t transform, std::int32_t xDest,
                          std::int32_t yDest, std::int32_t anchor)
{
    if (image == nullptr) return logFault("drawRegion pSrc");
    if (transform < 0 || transform > 7) return logFault("drawRegion transform");
    const std::int32_t flags = kTransformFlags[transform];
    const bool swap = (flags & 4) != 0;
    // The anchor works on the size as drawn: a 20 x 10 region under a swapping transform is 10
    // wide, so HCENTER shifts it by 5.
    std::int64_t x =
        std::int64_t{xDest} + m_translateX + anchorShift(anchor, HCENTER, RIGHT, swap ? h : w);
    std::int64_t y =
        std::int64_t{yDest} + m_translateY + anchorShift(anchor, VCENTER, BOTTOM, swap ? w : h);
    std::int64_t sx = xSrc;
    std::int64_t sy = ySrc;
    std::int64_t sw = w;
    std::int64_t sh = h;
    // Clipping comes first so that only the visible part of the source is checked.
    if (!clipRegion(flags, x, y, sx, sy, sw, sh) || !sourceDrawable(image, sx, sy, sw, sh)) return;
    // This must precede m_target->pixels(), which releases a frame held by ScreenFrame. When keep
    // takes the draw, no pixel is copied here.
    if (ScreenFrame::instance().keep(m_target, image, transform, x, y, sx, sy, sw, sh)) return;
    std::uint16_t* target = m_target->pixels();
    if (target == nullptr) return;
    const std::int32_t rowPixels = m_target->rowPixels();
    RegionCopy region = placeRegion(flags, target + y * rowPixels + x, rowPixels,
                                    static_cast<std::int32_t>(sw), static_cast<std::int32_t>(sh));
    // sourceDrawable has already found image->pixels() non-null and the clipped region inside the
    // image.
    region.source = image->pixels() + sy * image->rowPixels() + sx;
    region.sourceRowPixels = image->rowPixels();
    copyRegion(region, image->m_pixelType);
}

void Graphics::drawImage(Image* image, std::int32_t x, std::int32_t y, std::int32_t anchor)
{
    // Tested here as well as in drawRegion because the image's size is read before the call.
    if (image == nullptr) return logFault("drawRegion pSrc");
    drawRegion(image, 0, 0, image->m_width, image->m_height, TRANS_NONE, x, y, anchor);
}

void Graphics::drawRGB(IntArray* rgbData, std::int32_t offset, std::int32_t scanLength,
                       std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       bool processAlpha)
{
    if (rgbData == nullptr) return logFault("drawRGB rgbData");
    const std::int64_t left = std::int64_t{x} + m_translateX;
    const std::int64_t top = std::int64_t{y} + m_translateY;
    std::int64_t ax = left, ay = top, aw = w, ah = h;
    if (!clipAxis(ax, aw, m_clipLeft, m_clipRight) || !clipAxis(ay, ah, m_clipTop, m_clipBottom)) {
        return;
    }
    // Skips the clipped rows and columns. With offset 0, scanLength 10, left -2, top -1 and a clip
    // starting at 0, first is 1 * 10 + 2 = 12.
    const std::int64_t first = offset + (ay - top) * scanLength + (ax - left);
    // Only the part that survived clipping has to lie inside the array.
    if (!argbBlockInside(rgbData->m_length, first, scanLength, aw, ah)) {
        return logFault("drawRGB rgbData outside the array");
    }
    std::uint16_t* row = m_target->pixels();
    if (row == nullptr) return;
    const std::int32_t rowPixels = m_target->rowPixels();
    row += ay * rowPixels + ax;
    // The target type is tested first, so processAlpha has no effect on an ARGB4444 target.
    const RgbStore store = m_target->m_pixelType == kPixelArgb4444 ? RgbStore::Argb4444
                           : processAlpha                          ? RgbStore::Alpha
                                                                   : RgbStore::Opaque;
    const std::int32_t* src = rgbData->data();
    for (std::int64_t r = 0; r < ah; ++r, row += rowPixels) {
        storeRgbRow(row, src + first + r * scanLength, static_cast<std::int32_t>(aw), store);
    }
}

// Cuts the block to an area of areaWidth x areaHeight at the origin of graphics, before drawRGB
// applies that object's translation and clip.
void Graphics::drawRGBInArea(Graphics* graphics, std::int32_t areaWidth, std::int32_t areaHeight,
                             IntArray* rgb, std::int32_t scanLength, std::int32_t offset,
                             std::int32_t firstRow, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, bool processAlpha)
{
    if (graphics == nullptr) return;
    std::int64_t left = x, top = y, width = w, height = h;
    std::int64_t start = std::int64_t{offset} + std::int64_t{firstRow} * scanLength;
    // left is negative, so subtracting it moves start forward: x -3 with w 10 gives start + 3,
    // width 7 and left 0.
    if (left < 0) {
        start -= left;
        width += left;
        left = 0;
    }
    if (top < 0) {
        // Each row cut from the top skips one whole scan line: y -2 with scanLength 16 adds 32 to
        // start.
        start -= top * scanLength;
        height += top;
        top = 0;
    }
    width = std::min(width, areaWidth - left);
    height = std::min(height, areaHeight - top);
    // drawRGB takes 32-bit arguments. The area already bounds the sizes, so only start needs a
    // range test before the casts.
    if (width <= 0 || height <= 0 || start < INT32_MIN || start > INT32_MAX) return;
    graphics->drawRGB(rgb, static_cast<std::int32_t>(start), scanLength,
                      static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                      processAlpha);
}
