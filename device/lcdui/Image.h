#pragma once

#include "runtime/Object.h"
#include "runtime/lang/Array.h"

#include <cstdint>

class String;
class javax_microedition_lcdui_Graphics;

// The element storage of 16-bit pixel images: a ShortArray (class 8) either owning its buffer
// (ShortArray) or lying over memory it does not own (ExternalArray).
using PixelArray = ArrayOf<std::int16_t, ClassId::ShortArray>;

// A ShortArray header over memory the array does not own (the host's back buffer). The memory
// must outlive the array; finalize only forgets it. Never registered with the buffer heap, so
// compaction never moves it.
class ExternalArray final : public PixelArray {
public:
    ExternalArray(std::uint16_t* pixels, std::int32_t length);
    void finalize() override;
};

// Pixel types; 0..2 are 16-bit pixels in a ShortArray, 3 and up exist only in the allocation
// rule (bytes in a ByteArray) and are never drawn or read.
inline constexpr std::int32_t kPixelRgb565 = 0;
inline constexpr std::int32_t kPixelRgb565Keyed = 1;  // 0xF81F is transparent
inline constexpr std::int32_t kPixelArgb4444 = 2;
inline constexpr std::int32_t kPixel8Bit = 3;
inline constexpr std::uint16_t kColorKey = 0xF81F;
// The most pixels one image may hold (a 2048 x 2048 picture); larger sizes are refused.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 22;
// Set in init's type argument for an image that may be drawn into.
inline constexpr std::int32_t kMutableFlag = 0x01000000;

// Pixels that Graphics draws from and into. Invariant for types 0..2 once init succeeded:
// m_pixels is a PixelArray of at least (m_stride / 2) * m_height elements, m_stride is 2 * width
// rounded up to an even number of pixels (odd widths carry one spare pixel per row).
class javax_microedition_lcdui_Image final : public Object {
public:
    javax_microedition_lcdui_Image();

    virtual javax_microedition_lcdui_Graphics* getGraphics();  // slot 6; "!mutable" if immutable
    virtual std::int32_t getWidth();                           // slot 7
    virtual std::int32_t getHeight();                          // slot 8
    // Slot 9: a mutable RGB565 image of width x height over pixels, which the caller owns and
    // keeps alive (and at the stride 2 * width rounded to even pixels) while the image lives.
    // False, with a log line, for a size below 1 or no room.
    virtual bool initExternal(std::int32_t width, std::int32_t height, std::uint16_t* pixels);

    // The common initialiser: typeAndFlag is a pixel type, with kMutableFlag for a mutable
    // image; extra adds bytes to the byte array of types 3 and up. False, with a log line,
    // when the size is below 1 or too large, or there is no room.
    bool init(std::int32_t width, std::int32_t height, std::int32_t typeAndFlag,
              std::int32_t extra);
    // Type 1 when any pixel of an RGB565 image (type 0 or 1) is 0xF81F, else type 0.
    void updateColorKey();

    // A mutable black RGB565 image; null with a log line for a size below 1.
    static javax_microedition_lcdui_Image* createImage(std::int32_t width, std::int32_t height);
    // A mutable RGB565 copy of source's region under transform (h x w for transforms 4..7);
    // transparent source pixels stay black.
    static javax_microedition_lcdui_Image* createImage(javax_microedition_lcdui_Image* source,
                                                       std::int32_t x, std::int32_t y,
                                                       std::int32_t w, std::int32_t h,
                                                       std::int32_t transform);
    // An immutable image decoded from the PNG file in data[offset, offset + length); null with
    // one log line for bad arguments, truncated or corrupt data.
    static javax_microedition_lcdui_Image* createImage(ByteArray* data, std::int32_t offset,
                                                       std::int32_t length);
    // An immutable image from the PNG resource name of the archive; null when missing or bad.
    static javax_microedition_lcdui_Image* createImage(String* name);
    // An immutable image of width x height ARGB pixels: ARGB4444 when processAlpha and some
    // pixel has partial alpha, else RGB565 (colour-keyed where alpha is 0). Null with a log line
    // for a null array, a size below 1 or an array shorter than width x height.
    static javax_microedition_lcdui_Image* createRGBImage(IntArray* rgb, std::int32_t width,
                                                          std::int32_t height, bool processAlpha);

    // Copies the region as ARGB8888 into argb[offset + r * scanLength + c]. Any failed check
    // logs and copies nothing.
    void getRGB(IntArray* argb, std::int32_t offset, std::int32_t scanLength, std::int32_t x,
                std::int32_t y, std::int32_t w, std::int32_t h);

    // The 16-bit pixels, row r at r * rowPixels(); null unless the image is of type 0..2 with
    // its storage in place. Valid until the next allocation. The host's screen image holding a
    // kept frame (ScreenFrame) has the frame turned into them first.
    std::uint16_t* pixels();
    std::int32_t rowPixels() const { return m_stride / 2; }

    Array* m_pixels = nullptr;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_stride = 0;  // bytes per row
    std::uint8_t m_mutable = 0;
    std::int32_t m_pixelType = kPixelRgb565;

private:
    // getRGB's checks, each logged; true when the copy may go ahead.
    bool rgbRegionSound(IntArray* argb, std::int32_t offset, std::int32_t scanLength,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
};
