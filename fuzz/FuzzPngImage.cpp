// Feeds arbitrary bytes as a PNG file to Image::createImage. The first byte picks the stress
// switches (bit 0 moves every buffer, bit 1 collects at every allocation); the rest is the
// file. Nothing may crash or read outside the bytes; a decoded image must be a well-formed
// 16-bit image that can be read back and drawn; no exception may stay pending, and both
// heaps must stay sound.

#include "FuzzRuntime.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/Exceptions.h"
#include "runtime/lang/Array.h"

#include <cstddef>
#include <cstdint>

namespace {

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

void checkImage(Image* image)
{
    check(image->getWidth() >= 1 && image->getHeight() >= 1, "image has a size");
    check(image->m_pixelType >= kPixelRgb565 && image->m_pixelType <= kPixelArgb4444,
          "image is of a 16-bit type");
    check(image->pixels() != nullptr, "image has its pixels");
    check(image->m_mutable == 0, "decoded image is immutable");
}

// Reads the image's first row back and draws it onto a small frame, every transform.
void useImage(Image* image)
{
    IntArray* row = newIntArray(image->getWidth());
    image->getRGB(row, 0, image->getWidth(), 0, 0, image->getWidth(), 1);
    Image* frame = Image::createImage(16, 16);
    Graphics* graphics = frame ? frame->getGraphics() : nullptr;
    for (std::int32_t transform = 0; graphics != nullptr && transform < 8; ++transform) {
        graphics->drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, 3, -2,
                             Graphics::TOP | Graphics::LEFT);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0x10000) return 0;
    applyStress(data, size);
    ByteArray* bytes = byteArrayOf(data + 1, size - 1);
    Image* image = Image::createImage(bytes, 0, bytes->m_length);
    if (image != nullptr) {
        checkImage(image);
        useImage(image);
    }
    check(getPendingException() == nullptr, "no exception pending");
    finishInput();
    return 0;
}
