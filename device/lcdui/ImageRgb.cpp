/*
 * Moves pixels between arrays of 32-bit ARGB words and the 16-bit words an image stores. Creation
 * checks the arguments, chooses a pixel type from the alpha values, and paints the array onto the
 * new image through a Graphics. Reading checks the region first, then expands it row by row into
 * the caller's array.
 */
#include "device/lcdui/Clipping.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/Pixels.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// Alpha strictly between 0 and 255 on a colour other than the key colour's magenta.
bool anyPartialAlpha(const std::int32_t* argb, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        const auto pixel = static_cast<std::uint32_t>(argb[i]);
        const std::uint32_t alpha = pixel >> 24;
        if (alpha != 0 && alpha != 255 && (pixel & 0xFFFFFF) != 0xFF00FF) return true;
    }
    return false;
}

bool rgbArgumentsSound(IntArray* rgb, std::int32_t width, std::int32_t height)
{
    if (rgb == nullptr) {
        logFault("createRGBImage rgbData");
        return false;
    }
    if (width < 1 || height < 1) {
        logFault("createRGBImage width, height");
        return false;
    }
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and let any array
    // pass.
    if (rgb->m_length < std::int64_t{width} * height) {
        logFault("createRGBImage length");
        return false;
    }
    return true;
}

// Under the keyed type a key pixel fails both tests and stays 0, transparent black; under plain
// RGB565 the same 0xF81F comes out as opaque magenta, 0xFFFF00FF.
void readRow(const std::uint16_t* src, std::int32_t* dst, std::int32_t w, std::int32_t type)
{
    for (std::int32_t c = 0; c < w; ++c) {
        std::uint32_t argb = 0;
        if (type == kPixelArgb4444) {
            argb = argb4444ToArgb(src[c]);
        } else if (type == kPixelRgb565 || src[c] != kColorKey) {
            argb = rgb565ToArgb(src[c]);
        }
        dst[c] = static_cast<std::int32_t>(argb);
    }
}

}  // namespace

// Only the width x height pixels decide the type: a shared array can hold stale pixels
// beyond them.
Image* Image::createRGBImage(IntArray* rgb, std::int32_t width, std::int32_t height,
                             bool processAlpha)
{
    if (!rgbArgumentsSound(rgb, width, height)) return nullptr;
    // A single word such as 0x80FF0000 makes the whole image ARGB4444; with alphas of 0 and 255
    // alone it stays RGB565.
    const bool partial = processAlpha && anyPartialAlpha(rgb->data(), std::int64_t{width} * height);
    Image* image = newObject<Image>();
    if (image == nullptr ||
        !image->init(width, height, partial ? kPixelArgb4444 : kPixelRgb565, 0)) {
        return nullptr;
    }
    Graphics* graphics = newObject<Graphics>(image);
    if (graphics == nullptr) return nullptr;
    const bool keyed = processAlpha && !partial;
    // Magenta is the key colour once in RGB565, so a pixel that drawRGB leaves alone still holds
    // the key. The fill must therefore come before the drawing.
    if (keyed) {
        graphics->setColor(0xFF00FF);
        graphics->fillRect(0, 0, width, height);
    }
    graphics->drawRGB(rgb, 0, width, 0, 0, width, height, processAlpha);
    if (keyed) image->updateColorKey();
    return image;
}

// Expects w and h above 0, which getRGB has made sure of. The null test comes before m_length is
// read, and the sums are 64-bit so that a large x plus w cannot wrap past the edge test.
bool Image::rgbRegionSound(IntArray* argb, std::int32_t offset, std::int32_t scanLength,
                           std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    if (argb == nullptr) {
        logFault("getRGB argb null");
    } else if (!argbBlockInside(argb->m_length, offset, scanLength, w, h)) {
        logFault("getRGB length");
    } else if (x < 0 || y < 0) {
        logFault("getRGB x,y outside");
    } else if (std::int64_t{x} + w > m_width || std::int64_t{y} + h > m_height) {
        logFault("getRGB width,height outside");
    } else if (m_pixelType < 0 || m_pixelType > kPixelArgb4444) {
        logFault("m_pixelType");
    } else if (m_pixels == nullptr || m_pixels->m_classIndex != index(ClassId::ShortArray)) {
        logFault("");
    } else {
        return true;
    }
    return false;
}

void Image::getRGB(IntArray* argb, std::int32_t offset, std::int32_t scanLength, std::int32_t x,
                   std::int32_t y, std::int32_t w, std::int32_t h)
{
    if (w <= 0 || h <= 0) return;
    if (!rgbRegionSound(argb, offset, scanLength, x, y, w, h)) return;
    // Asks pixels() rather than m_pixels, since a screen image may first need its kept frame
    // turned into the stored pixels.
    const std::uint16_t* source = pixels();
    if (source == nullptr) return;
    source += std::int64_t{y} * rowPixels() + x;
    std::int32_t* target = argb->data();
    for (std::int32_t r = 0; r < h; ++r) {
        readRow(source + std::int64_t{r} * rowPixels(),
                target + offset + std::int64_t{r} * scanLength, w, m_pixelType);
    }
}
