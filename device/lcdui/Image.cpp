/*
 * Creates images, sets up their storage and hands out their 16-bit pixels. init allocates an array
 * while initExternal wraps the caller's memory, and both fix the stride that row addressing relies
 * on. The createImage forms build on init, on drawing into a fresh image or on the PNG decoder,
 * and return null when creation or decoding fails. Pixel access goes through pixels(), which
 * checks type and storage on each call.
 */
#include "device/lcdui/Image.h"

#include "device/io/ReadAllBytes.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/PngDecoder.h"
#include "device/lcdui/ScreenFrame.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/io/InputStream.h"

#include <algorithm>

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// 2 x width rounded up to an even number of pixels.
std::int32_t strideOf(std::int32_t width) { return ((width + 1) & ~1) * 2; }

// The 64-bit product cannot overflow, and the limit keeps the later 32-bit stride and length
// arithmetic in range.
bool sizeAllowed(std::int32_t width, std::int32_t height)
{
    return width >= 1 && height >= 1 && std::int64_t{width} * height <= kMaxImagePixels;
}

}  // namespace

ExternalArray::ExternalArray(std::uint16_t* pixels, std::int32_t length) : PixelArray(0)
{
    m_data = pixels;
    // A null buffer gives length 0, so the length test in pixels() fails for an image with any
    // rows.
    m_length = pixels != nullptr ? length : 0;
}

void ExternalArray::finalize()
{
    m_data = nullptr;
    m_length = 0;
}

Image::javax_microedition_lcdui_Image() : Object(ClassId::javax_microedition_lcdui_Image)
{
    StaticClass::setReferenceOffsets(this, {&m_pixels});
}

Graphics* Image::getGraphics()
{
    // An immutable image is only logged; the caller still gets a Graphics for it.
    if (!m_mutable) logFault("!mutable");
    return newObject<Graphics>(this);
}

std::int32_t Image::getWidth() { return m_width; }

std::int32_t Image::getHeight() { return m_height; }

bool Image::initExternal(std::int32_t width, std::int32_t height, std::uint16_t* pixels)
{
    if (pixels == nullptr || !sizeAllowed(width, height)) {
        logLine("initExternal %d x %d", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_stride = strideOf(width);
    m_mutable = 1;
    m_pixelType = kPixelRgb565;
    // The length counts pixels, not bytes: width 5 has stride 12, so 6 elements a row.
    m_pixels = newObject<ExternalArray>(pixels, m_stride / 2 * height);
    return m_pixels != nullptr;
}

bool Image::init(std::int32_t width, std::int32_t height, std::int32_t typeAndFlag,
                 std::int32_t extra)
{
    const std::int32_t type = typeAndFlag & ~kMutableFlag;
    m_mutable = (typeAndFlag & kMutableFlag) != 0 ? 1 : 0;
    // Logged but not refused: initialisation goes on with the requested type.
    if (m_mutable && type != kPixelRgb565) logFault("imagetype");
    // Checked before the size fields are written or anything is allocated. The cap on extra, with
    // the pixel limit, keeps the byte count below within 32 bits.
    if (!sizeAllowed(width, height) || type < 0 || extra < 0 || extra > (1 << 20)) {
        logLine("Image size %d x %d, type %d", width, height, type);
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixelType = type;
    if (type <= kPixelArgb4444) {
        m_stride = strideOf(width);
        m_pixels = newShortArray(m_stride / 2 * height);
    } else {
        // One byte per pixel for kPixel8Bit, two pixels per byte for higher types, rounded up:
        // width 5 takes 3 bytes.
        m_stride = type == kPixel8Bit ? width : (width + 1) / 2;
        m_pixels = newByteArray(m_stride * height + extra + 1);
    }
    return m_pixels != nullptr && m_pixels->m_length > 0;
}

std::uint16_t* Image::pixels()
{
    // An ExternalArray passes the class test too, since it is built on PixelArray with the
    // ShortArray class.
    if (m_pixels == nullptr || m_pixels->m_classIndex != index(ClassId::ShortArray) ||
        m_pixelType < 0 || m_pixelType > kPixelArgb4444) {
        return nullptr;
    }
    // Guarantees that every row at r * rowPixels() lies inside the storage.
    if (m_pixels->m_length < std::int64_t{rowPixels()} * m_height) return nullptr;
    auto* stored = static_cast<std::uint16_t*>(m_pixels->m_data);
    // Has to happen before the pointer is returned, so that the caller reads and writes pixels
    // that include a kept frame.
    ScreenFrame::instance().release(this, stored);
    return stored;
}

void Image::updateColorKey()
{
    if (m_pixelType != kPixelRgb565 && m_pixelType != kPixelRgb565Keyed) return;
    const std::uint16_t* first = pixels();
    if (first == nullptr) return;
    const std::uint16_t* last = first + std::int64_t{rowPixels()} * m_height;
    // Works both ways: a keyed image whose last key pixel was overwritten returns to type 0. The
    // scan covers whole rows, including the spare pixel of odd widths.
    m_pixelType = std::find(first, last, kColorKey) != last ? kPixelRgb565Keyed : kPixelRgb565;
}

Image* Image::createImage(std::int32_t width, std::int32_t height)
{
    Image* image = newObject<Image>();
    if (image == nullptr || !image->init(width, height, kMutableFlag | kPixelRgb565, 0)) {
        return nullptr;
    }
    return image;
}

Image* Image::createImage(Image* source, std::int32_t x, std::int32_t y, std::int32_t w,
                          std::int32_t h, std::int32_t transform)
{
    // Relies on the axis-swapping transforms being numbered from TRANS_MIRROR_ROT270 upwards,
    // matching the flag table drawRegion uses.
    const bool swap = transform >= Graphics::TRANS_MIRROR_ROT270;
    Image* image = createImage(swap ? h : w, swap ? w : h);
    if (image == nullptr) return nullptr;
    Graphics* graphics = newObject<Graphics>(image);
    if (graphics == nullptr) return nullptr;
    // drawRegion reports no result, so a null source or a region outside it is logged and still
    // yields the black image.
    graphics->drawRegion(source, x, y, w, h, transform, 0, 0, Graphics::TOP | Graphics::LEFT);
    return image;
}

Image* Image::createImage(ByteArray* data, std::int32_t offset, std::int32_t length)
{
    return decodePng(data, offset, length);
}

Image* Image::createImage(String* name)
{
    java_io_InputStream* in = Class::getResourceAsStream(name);
    if (in == nullptr) {
        logLine("createImage: no such resource");
        return nullptr;
    }
    ByteArray* bytes = readAllBytes(in);
    // Exceptions are tested after each call that may raise one, before its result is used.
    RAISED(0) return nullptr;
    in->close();
    RAISED(1) return nullptr;
    // Tested after close, so the stream is closed even when reading gave no array.
    if (bytes == nullptr) return nullptr;
    return decodePng(bytes, 0, bytes->m_length);
}
