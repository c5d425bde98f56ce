/*
 * Checks the lcdui Image class against PNG files that the tests encode themselves, raw RGB arrays,
 * and caller-owned pixel memory. A PngFile description goes through writePng into bytes,
 * byteArrayOf wraps them in a runtime array, Image::createImage decodes them, and expectedPixel
 * says what the 16-bit result must be. The parameterised tests repeat the decoding and the choice
 * of pixel type under the fixture's stress settings. The plain tests cover damaged input, bad
 * arguments, getRGB, mutability and garbage collection, mostly by matching the log lines captured
 * from standard output.
 */
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"

#include "../runtime/RuntimeFixture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// A PNG file to write: samples hold each pixel's channels in the file's order, at its bit
// depth; palette entries, their alpha and a transparent colour are optional.
struct PngFile {
    int width;
    int height;
    int colorType;
    int bitDepth;
    // Must hold width * height * channelsOf(colorType) values, row by row, since writePng indexes
    // it without a bounds check. For a palette image the values are palette indices.
    std::vector<std::uint16_t> samples;
    std::vector<png_color> palette = {};
    // Entry i is the alpha of palette entry i. The list may be shorter than the palette, and PNG
    // then treats the remaining entries as opaque.
    std::vector<png_byte> paletteAlpha = {};
    // Only the fields that suit the colour type count: gray for grey files, red, green and blue
    // for RGB ones.
    std::optional<png_color_16> transparent = std::nullopt;
};

// Gives the number of samples per pixel, which sizes the rows in writePng. The default covers grey
// and palette files, where a pixel is a single grey level or a single index.
int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// One row's samples packed as the file stores them: bits high first, 16-bit big-endian.
std::vector<png_byte> packRow(const std::uint16_t* samples, int count, int bitDepth)
{
    // Rounds up to whole bytes, because PNG starts each row on a byte boundary: three 1-bit
    // samples take (3 + 7) / 8 = 1 byte, three 4-bit samples take (12 + 7) / 8 = 2.
    std::vector<png_byte> row((count * bitDepth + 7) / 8, 0);
    for (int i = 0; i < count; ++i) {
        if (bitDepth == 16) {
            row[2 * i] = static_cast<png_byte>(samples[i] >> 8);
            row[2 * i + 1] = static_cast<png_byte>(samples[i]);
        } else {
            const int bit = i * bitDepth;
            // The shift puts the first sample in the highest bits. At depth 2, sample 1 starts at
            // bit 2 and shifts by 8 - 2 - 2 = 4; at depth 8 the shift is 0. A sample too large for
            // its depth would spill into its neighbour's bits, as nothing is masked here.
            row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - bitDepth - bit % 8));
        }
    }
    return row;
}

// Write callback for libpng, which may call it many times per file; the pieces are joined in the
// vector that writePng registered as the I/O pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Fills info with the header, palette and transparency chunks; nothing is output until
// png_write_info. It runs inside writePng's setjmp guard, so a libpng error here jumps back there.
void setChunks(png_structp png, png_infop info, const PngFile& file, bool interlace)
{
    // IHDR goes first because libpng checks the palette size against the colour type and bit depth
    // already stored in info.
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!file.palette.empty()) {
        png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
    }
    if (!file.paletteAlpha.empty() || file.transparent) {
        // A local is enough, since png_set_tRNS copies the colour into info. The empty default
        // only gives value_or something to return; the null pointer below keeps it from being
        // used.
        png_color_16 colour = file.transparent.value_or(png_color_16{});
        png_set_tRNS(png, info, file.paletteAlpha.empty() ? nullptr : file.paletteAlpha.data(),
                     static_cast<int>(file.paletteAlpha.size()),
                     file.transparent ? &colour : nullptr);
    }
}

// The file through libpng's own writer.
std::vector<std::uint8_t> writePng(const PngFile& file, bool interlace)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int perRow = file.width * channelsOf(file.colorType);
    // The packed rows own the memory that rowPointers refers to, so they must stay alive and
    // unchanged until png_write_image is done.
    std::vector<std::vector<png_byte>> rows;
    for (int r = 0; r < file.height; ++r)
        rows.push_back(packRow(&file.samples[r * perRow], perRow, file.bitDepth));
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) rowPointers.push_back(row.data());
    // libpng reports errors by longjmp to this point. The vectors are built before it, so the jump
    // skips none of their destructors, and png and info are not reassigned in between, so they are
    // still valid for the cleanup below.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, appendBytes, nullptr);
        setChunks(png, info, file, interlace);
        png_write_info(png, info);
        png_set_interlace_handling(png);
        png_write_image(png, rowPointers.data());
        png_write_end(png, nullptr);
    } else {
        // Marks the test as failed but carries on, so the write struct is still released and the
        // caller gets whatever bytes were written so far.
        ADD_FAILURE() << "the test's PNG writer failed";
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// Copies bytes into a new runtime array, with before and after filler bytes around them. Callers
// pass the offset and length of the inner part, so a decoder that strays outside it meets filler
// instead of PNG data.
ByteArray* byteArrayOf(const std::vector<std::uint8_t>& bytes, int before = 0, int after = 0)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()) + before + after);
    if (array->m_length == 0) return array;
    // Fills the whole array first; the copy that follows then overwrites the middle and leaves the
    // filler at both ends.
    std::memset(array->data(), 0x5A, array->m_length);
    std::memcpy(array->data() + before, bytes.data(), bytes.size());
    return array;
}

// What a decoded pixel of the intended colour 0xRRGGBBAA must be in an image of type.
std::uint16_t expectedPixel(std::int32_t type, std::uint32_t rgba)
{
    const std::uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF,
                        a = rgba & 0xFF;
    // Keeps the top four bits of each channel, alpha highest: 0x0A141E28 becomes 0x2011. Colour
    // bits stay even at alpha 0, so 0x00FF0000 becomes 0x00F0.
    if (type == kPixelArgb4444)
        return static_cast<std::uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
    // The 565 formats have no alpha bits, so a fully transparent pixel is expected as the key
    // colour. Other alpha values are ignored here.
    if (a == 0) return kColorKey;
    // Takes 5, 6 and 5 bits: 0xC86432 gives 25, 25 and 6, which is 0xCB26.
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

struct PngCase {
    const char* name;
    PngFile file;
    // The pixel type that decoding must choose by itself; createImage is not told it.
    std::int32_t type;
    std::vector<std::uint32_t> rgba;  // the six pixels, 0xRRGGBBAA
};

// Builds 0xRRGGBBAA with equal colour channels, so grey(90, 0) is 0x5A5A5A00. Both arguments must
// be at most 255, or they would run into the next channel.
std::uint32_t grey(std::uint32_t v, std::uint32_t a = 255)
{
    return v << 24 | v << 16 | v << 8 | a;
}

// Entries 2 and 3 appear in the expected pixels as 0x00C828 and 0x1020FF.
const std::vector<png_color> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 200, 40}, {16, 32, 255}};

// Every colour type and bit depth, with and without tRNS, on 3 x 2 images (an odd width,
// so each row of the image carries a spare pixel).
std::vector<PngCase> pngCases()
{
    using Pixels = std::vector<std::uint32_t>;
    // Low grey depths are stretched to 0..255: a 2-bit 2 becomes 2 * 85 = 170, a 4-bit 7 becomes 7
    // * 17 = 119. For 16-bit samples the high byte is listed, 0x28FF as 0x28. Opaque magenta
    // without tRNS still expects the keyed type, as it packs to 0xF81F; its near neighbour 255, 4,
    // 255 packs to 0xF83F and stays apart. In "palette 8 tRNS", alpha 128 counts as opaque and
    // only alpha 0 becomes the key. Other tests pick entry 8, "rgb 8", by index, so insert new
    // cases after it.
    return {
        {"grey 1",
         {3, 2, PNG_COLOR_TYPE_GRAY, 1, {0, 1, 1, 0, 1, 0}},
         kPixelRgb565,
         Pixels{grey(0), grey(255), grey(255), grey(0), grey(255), grey(0)}},
        {"grey 2",
         {3, 2, PNG_COLOR_TYPE_GRAY, 2, {0, 1, 2, 3, 2, 1}},
         kPixelRgb565,
         Pixels{grey(0), grey(85), grey(170), grey(255), grey(170), grey(85)}},
        {"grey 4",
         {3, 2, PNG_COLOR_TYPE_GRAY, 4, {0, 3, 7, 15, 9, 12}},
         kPixelRgb565,
         Pixels{grey(0), grey(51), grey(119), grey(255), grey(153), grey(204)}},
        {"grey 8",
         {3, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 40, 90, 130, 200, 255}},
         kPixelRgb565,
         Pixels{grey(0), grey(40), grey(90), grey(130), grey(200), grey(255)}},
        {"grey 16",
         {3, 2, PNG_COLOR_TYPE_GRAY, 16, {0x0000, 0x28FF, 0x5A00, 0x8280, 0xC8C8, 0xFFFF}},
         kPixelRgb565,
         Pixels{grey(0), grey(0x28), grey(0x5A), grey(0x82), grey(0xC8), grey(255)}},
        {"grey 8 tRNS",
         {3,
          2,
          PNG_COLOR_TYPE_GRAY,
          8,
          {0, 40, 90, 130, 90, 255},
          {},
          {},
          png_color_16{0, 0, 0, 0, 90}},
         kPixelRgb565Keyed,
         Pixels{grey(0), grey(40), grey(90, 0), grey(130), grey(90, 0), grey(255)}},
        {"grey alpha 8",
         {3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 40, 0, 90, 136, 130, 17, 200, 255, 255, 60}},
         kPixelArgb4444,
         Pixels{grey(0), grey(40, 0), grey(90, 136), grey(130, 17), grey(200), grey(255, 60)}},
        {"grey alpha 16",
         {3,
          2,
          PNG_COLOR_TYPE_GRAY_ALPHA,
          16,
          {0, 0xFFFF, 0x2800, 0, 0x5A11, 0x8800, 0x8200, 0x1100, 0xC800, 0xFF00, 0xFF00, 0x3C00}},
         kPixelArgb4444,
         Pixels{grey(0), grey(40, 0), grey(90, 136), grey(130, 17), grey(200), grey(255, 60)}},
        {"rgb 8",
         {3,
          2,
          PNG_COLOR_TYPE_RGB,
          8,
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 255, 255, 255}},
         kPixelRgb565,
         Pixels{0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x0A141EFF, 0xC86432FF, 0xFFFFFFFF}},
        {"rgb 16",
         {3,
          2,
          PNG_COLOR_TYPE_RGB,
          16,
          {0xFF00, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFF80, 0x0A00, 0x1400, 0x1E00, 0xC800, 0x6400, 0x3200,
           0xFFFF, 0xFFFF, 0xFFFF}},
         kPixelRgb565,
         Pixels{0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x0A141EFF, 0xC86432FF, 0xFFFFFFFF}},
        {"rgb 8 magenta",
         {3,
          2,
          PNG_COLOR_TYPE_RGB,
          8,
          {255, 0, 255, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 255, 4, 255}},
         kPixelRgb565Keyed,
         Pixels{0xFF00FFFF, 0x00FF00FF, 0x0000FFFF, 0x0A141EFF, 0xC86432FF, 0xFF04FFFF}},
        {"rgb 8 tRNS",
         {3,
          2,
          PNG_COLOR_TYPE_RGB,
          8,
          {255, 0, 0, 10, 20, 30, 0, 0, 255, 10, 20, 30, 200, 100, 50, 255, 255, 255},
          {},
          {},
          png_color_16{0, 10, 20, 30, 0}},
         kPixelRgb565Keyed,
         Pixels{0xFF0000FF, 0x0A141E00, 0x0000FFFF, 0x0A141E00, 0xC86432FF, 0xFFFFFFFF}},
        {"palette 1",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 1, {0, 1, 1, 0, 0, 1}, {kPalette[0], kPalette[1]}},
         kPixelRgb565,
         Pixels{0x000000FF, 0xFF0000FF, 0xFF0000FF, 0x000000FF, 0x000000FF, 0xFF0000FF}},
        {"palette 2",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 2, {0, 1, 2, 3, 2, 1}, kPalette},
         kPixelRgb565,
         Pixels{0x000000FF, 0xFF0000FF, 0x00C828FF, 0x1020FFFF, 0x00C828FF, 0xFF0000FF}},
        {"palette 4",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 4, {3, 2, 1, 0, 3, 3}, kPalette},
         kPixelRgb565,
         Pixels{0x1020FFFF, 0x00C828FF, 0xFF0000FF, 0x000000FF, 0x1020FFFF, 0x1020FFFF}},
        {"palette 8",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, {1, 1, 2, 3, 0, 2}, kPalette},
         kPixelRgb565,
         Pixels{0xFF0000FF, 0xFF0000FF, 0x00C828FF, 0x1020FFFF, 0x000000FF, 0x00C828FF}},
        {"palette 8 tRNS",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, {1, 0, 2, 3, 0, 2}, kPalette, {0, 255, 128}},
         kPixelRgb565Keyed,
         Pixels{0xFF0000FF, 0x00000000, 0x00C828FF, 0x1020FFFF, 0x00000000, 0x00C828FF}},
        {"rgba 8",
         {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0,   0,   0x88, 0,   255, 0,   0,
                                              0,   0,   255, 255,  10,  20,  30,  40,
                                              200, 100, 50,  255,  255, 255, 255, 17}},
         kPixelArgb4444,
         Pixels{0xFF000088, 0x00FF0000, 0x0000FFFF, 0x0A141E28, 0xC86432FF, 0xFFFFFF11}},
        {"rgba 16",
         {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0xFF00, 0,      0,      0x8800, 0,      0xFF00,
                                               0,      0,      0,      0,      0xFF00, 0xFF00,
                                               0x0A00, 0x1400, 0x1E00, 0x2800, 0xC800, 0x6400,
                                               0x3200, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x1100}},
         kPixelArgb4444,
         Pixels{0xFF000088, 0x00FF0000, 0x0000FFFF, 0x0A141E28, 0xC86432FF, 0xFFFFFF11}},
    };
}

// Its tests run once for each value in kEveryStress, through the instantiation further down;
// without that line they would not run at all.
class ImageStressTest : public StressedRuntimeTest {};

TEST_P(ImageStressTest, EveryColourTypeAndBitDepthDecodesToItsPixelType)
{
    for (const PngCase& c : pngCases()) {
        for (bool interlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (interlace ? " interlaced" : ""));
            // Three filler bytes in front and two behind make the offset 3 and the length m_length
            // - 5, so the decoder must honour a range inside the array.
            ByteArray* bytes = byteArrayOf(writePng(c.file, interlace), 3, 2);
            Image* image = Image::createImage(bytes, 3, bytes->m_length - 5);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getWidth(), 3);
            EXPECT_EQ(image->getHeight(), 2);
            EXPECT_EQ(image->m_pixelType, c.type);
            EXPECT_EQ(image->m_mutable, 0);
            const std::uint16_t* pixels = image->pixels();
            for (int i = 0; i < 6; ++i) {
                // Rows are 4 pixels apart for a width of 3, so i = 4, the middle of the second
                // row, is found at 1 * 4 + 1 = 5.
                EXPECT_EQ(pixels[(i / 3) * 4 + i % 3], expectedPixel(c.type, c.rgba[i]))
                    << "pixel " << i;
            }
            EXPECT_EQ(pixels[3], 0) << "spare pixel";
            EXPECT_EQ(pixels[7], 0) << "spare pixel";
        }
    }
}

// An 11 x 9 image has pixels in all seven Adam7 passes, whereas a 3 x 2 one leaves the second,
// third and fifth empty. The non-interlaced decoding of the same samples serves as the reference.
TEST_P(ImageStressTest, LargerInterlacedImageMatchesItsProgressiveTwin)
{
    PngFile file{11, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, {}};
    for (int i = 0; i < 11 * 9 * 4; ++i)
        file.samples.push_back(static_cast<std::uint16_t>((i * 37) & 0xFF));
    ByteArray* progressiveBytes = byteArrayOf(writePng(file, false));
    ByteArray* interlacedBytes = byteArrayOf(writePng(file, true));
    Image* progressive = Image::createImage(progressiveBytes, 0, progressiveBytes->m_length);
    Image* interlaced = Image::createImage(interlacedBytes, 0, interlacedBytes->m_length);
    ASSERT_NE(progressive, nullptr);
    ASSERT_NE(interlaced, nullptr);
    // A row takes 12 pixels for a width of 11, so the comparison includes the spare pixel at the
    // end of each row.
    EXPECT_TRUE(
        std::equal(progressive->pixels(), progressive->pixels() + 12 * 9, interlaced->pixels()));
}

// The type must follow from the width * height pixels used and from processAlpha: an alpha between
// the extremes calls for ARGB4444, a transparent pixel for the keyed type.
TEST_P(ImageStressTest, RgbImagesPickTheirTypeFromTheirOwnPixels)
{
    struct Case {
        std::vector<std::int32_t> rgb;  // width 2, height 1; more elements are stale
        bool processAlpha;
        std::int32_t type;
        std::vector<std::uint32_t> argb;
    };
    // The argb values are what getRGB returns after the loss of bits. Alpha 0x80 is stored as 8
    // and read back as 8 * 255 / 15 = 0x88. With processAlpha false the alpha byte is dropped:
    // 0x12345678 is stored as 6, 21 and 15, which expand to 0x31, 0x55 and 0x7B.
    const Case kCases[] = {
        {{0x00000000, -1}, true, kPixelRgb565Keyed, {0x00000000, 0xFFFFFFFF}},
        {{static_cast<std::int32_t>(0x80FFFFFF), -1},
         true,
         kPixelArgb4444,
         {0x88FFFFFF, 0xFFFFFFFF}},
        {{0x00000000, -1, static_cast<std::int32_t>(0x80FFFFFF)},
         true,
         kPixelRgb565Keyed,
         {0x00000000, 0xFFFFFFFF}},
        // Translucent magenta is no partial alpha: it blends into the key and turns transparent.
        {{static_cast<std::int32_t>(0x80FF00FF), -1},
         true,
         kPixelRgb565Keyed,
         {0x00000000, 0xFFFFFFFF}},
        {{0x00FF0000, 0x12345678}, false, kPixelRgb565, {0xFFFF0000, 0xFF31557B}},
    };
    for (const Case& c : kCases) {
        IntArray* rgb = newIntArray(static_cast<std::int32_t>(c.rgb.size()));
        std::copy(c.rgb.begin(), c.rgb.end(), rgb->data());
        Image* image = Image::createRGBImage(rgb, 2, 1, c.processAlpha);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_pixelType, c.type) << std::hex << c.rgb[0];
        IntArray* argb = newIntArray(2);
        image->getRGB(argb, 0, 2, 0, 0, 2, 1);
        EXPECT_EQ(static_cast<std::uint32_t>(argb->data()[0]), c.argb[0]) << std::hex << c.rgb[0];
        EXPECT_EQ(static_cast<std::uint32_t>(argb->data()[1]), c.argb[1]) << std::hex << c.rgb[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Image, ImageStressTest, testing::ValuesIn(kEveryStress), stressName);

class ImageTest : public RuntimeTest {
protected:
    // The captured standard output of call.
    template <class Call>
    std::string output(Call call)
    {
        // gtest allows one open capture of standard output at a time, so call must not itself use
        // output.
        testing::internal::CaptureStdout();
        call();
        return testing::internal::GetCapturedStdout();
    }
};

// A file whose header cannot be read gives null; a fault past the header keeps the image of
// the header's size with its initial pixels. Either way one log line names the fault.
TEST_F(ImageTest, TruncatedOrCorruptFilesLogOneLineAndKeepNoPixels)
{
    // The plain RGB file has no palette or tRNS, so IDAT directly follows IHDR and the fixed
    // offsets below hold. The signature takes bytes 0 to 7 and IHDR bytes 8 to 32; a length of 33
    // is thus a complete header with nothing after it.
    const PngFile file = pngCases()[8].file;
    const std::vector<std::uint8_t> good = writePng(file, false);
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool blankImage;
    };
    std::vector<Case> cases;
    for (std::size_t length :
         {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{20}, std::size_t{33}}) {
        cases.push_back(
            {{good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)}, false});
    }
    // Past the header, which ends with the first data chunk's length and type at byte 41.
    for (std::size_t length : {std::size_t{45}, good.size() - 1}) {
        // Even a file that lacks only its last byte, part of the closing chunk's checksum, must
        // come out blank although its pixel data is whole.
        cases.push_back({{good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)}, true});
    }
    // The signature, the width in IHDR, IHDR's length, and the first byte of IDAT's data.
    for (auto [at, blank] : {std::pair{std::size_t{1}, false},
                             {std::size_t{18}, false},
                             {std::size_t{11}, false},
                             {std::size_t{41}, true}}) {
        cases.push_back({good, blank});
        // Flipping one bit is enough: at byte 11 the IHDR length 13 turns into 77, and at byte 18
        // the width no longer agrees with the chunk's checksum.
        cases.back().bytes[at] ^= 0x40;
    }
    for (const Case& c : cases) {
        ByteArray* array = byteArrayOf(c.bytes);
        // A non-null start value, so that a null afterwards can only have come from createImage.
        Image* image = reinterpret_cast<Image*>(1);
        const std::string text =
            output([&] { image = Image::createImage(array, 0, array->m_length); });
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        if (!c.blankImage) {
            EXPECT_EQ(image, nullptr) << c.bytes.size();
            continue;
        }
        ASSERT_NE(image, nullptr) << c.bytes.size();
        EXPECT_EQ(image->m_width, file.width);
        EXPECT_EQ(image->m_height, file.height);
        // Covers the spare pixels too: 4 * 2 = 8 values for the 3 x 2 image.
        for (std::int32_t i = 0; i < image->rowPixels() * image->m_height; ++i) {
            EXPECT_EQ(image->pixels()[i], 0) << i;
        }
    }
}

TEST_F(ImageTest, DecodingReadsOnlyTheGivenRange)
{
    const std::vector<std::uint8_t> good = writePng(pngCases()[8].file, false);
    ByteArray* array = byteArrayOf(good, 4, 4);
    const auto length = static_cast<std::int32_t>(good.size());
    EXPECT_NE(Image::createImage(array, 4, length), nullptr);
    // One byte short: the decoder must stop at the range's end, not read the byte behind it.
    Image* cut = Image::createImage(array, 4, length - 1);
    ASSERT_NE(cut, nullptr);
    for (std::int32_t i = 0; i < cut->rowPixels() * cut->m_height; ++i)
        EXPECT_EQ(cut->pixels()[i], 0);
    // The array holds length + 8 bytes, so the last two ranges each end exactly one byte beyond
    // it; the first two have a negative offset or length.
    for (auto [offset, size] : {std::pair{-1, 8}, {4, -1}, {9, length}, {0, length + 9}}) {
        const std::string text =
            output([&] { EXPECT_EQ(Image::createImage(array, offset, size), nullptr); });
        // rfind with position 0 looks only at the start of the text, so this tests that the log
        // begins with the given line.
        EXPECT_EQ(text.rfind("createImage offset, length\n", 0), 0u) << offset << " " << size;
    }
    EXPECT_EQ(Image::createImage(nullptr, 0, 0), nullptr);
}

TEST_F(ImageTest, BadRgbImageArgumentsGiveNullWithTheirLine)
{
    IntArray* rgb = newIntArray(5);
    struct Case {
        IntArray* rgb;
        int width, height;
        const char* line;
    };
    // The last case needs 3 * 2 = 6 elements from an array of 5.
    const Case kCases[] = {{nullptr, 1, 1, "createRGBImage rgbData"},
                           {rgb, 0, 1, "createRGBImage width, height"},
                           {rgb, 2, -1, "createRGBImage width, height"},
                           {rgb, 3, 2, "createRGBImage length"}};
    for (const Case& c : kCases) {
        Image* image = reinterpret_cast<Image*>(1);
        const std::string text =
            output([&] { image = Image::createRGBImage(c.rgb, c.width, c.height, true); });
        EXPECT_EQ(image, nullptr) << c.line;
        EXPECT_EQ(text.rfind(std::string(c.line) + "\n", 0), 0u) << text;
    }
}

TEST_F(ImageTest, GetRGBExpandsEachTypeAndFindsRowsThroughTheStride)
{
    Image* image = Image::createImage(3, 2);
    // A 3-pixel-wide image has a stride of 8 bytes: row 1 starts at pixel 4.
    EXPECT_EQ(image->m_stride, 8);
    // The fourth value is row 0's spare pixel, so 0xF81F and 0x001F are the first two pixels of
    // row 1. Its third pixel is not filled and still holds the initial 0, read as opaque black.
    fillShortArray(static_cast<ShortArray*>(image->m_pixels),
                   {0xFFFF, 0x0000, static_cast<std::int16_t>(0x8410), 0,
                    static_cast<std::int16_t>(0xF81F), 0x001F});
    IntArray* argb = newIntArray(9);
    std::fill_n(argb->data(), 9, 7);
    // Offset 1 and scan length 4 put the rows at elements 1 to 3 and 5 to 7; elements 0, 4 and 8
    // must keep their 7.
    image->getRGB(argb, 1, 4, 0, 0, 3, 2);
    // Channels expand by multiplying and truncating: in 0x8410 the red 16 gives 16 * 255 / 31 =
    // 131 = 0x83, where repeating the high bits would give 0x84.
    const std::uint32_t expected[9] = {7,          0xFFFFFFFF, 0xFF000000, 0xFF838183, 7,
                                       0xFFFF00FF, 0xFF0000FF, 0xFF000000, 7};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(argb->data()[i]), expected[i]) << i;
    // Only the type changes, not the stored pixels: the 0xF81F at the start of row 1, opaque
    // magenta until now, reads as transparent 0 once the image is keyed.
    image->m_pixelType = kPixelRgb565Keyed;
    image->getRGB(argb, 0, 1, 0, 1, 1, 1);
    EXPECT_EQ(argb->data()[0], 0);
    image->m_pixelType = kPixelArgb4444;
    image->getRGB(argb, 0, 1, 0, 0, 1, 1);
    EXPECT_EQ(argb->data()[0], -1);
}

TEST_F(ImageTest, GetRGBOutsideTheImageOrArrayLogsAndCopiesNothing)
{
    Image* image = Image::createImage(4, 3);
    IntArray* argb = newIntArray(12);
    struct Case {
        IntArray* argb;
        int offset, scanLength, x, y, w, h;
        const char* line;
    };
    // An exact fit needs 12 elements. Offset 1 would end at 13, scan length 5 at 2 * 5 + 4 = 14,
    // and scan length -4 from offset 4 would put the third row at -4. The last four cases fit the
    // array and leave the 4 x 3 image on one side each.
    const Case kCases[] = {{nullptr, 0, 4, 0, 0, 4, 3, "getRGB argb null"},
                           {argb, 1, 4, 0, 0, 4, 3, "getRGB length"},
                           {argb, 0, 5, 0, 0, 4, 3, "getRGB length"},
                           {argb, 4, -4, 0, 0, 4, 3, "getRGB length"},
                           {argb, 0, 4, -1, 0, 2, 2, "getRGB x,y outside"},
                           {argb, 0, 4, 0, -1, 2, 2, "getRGB x,y outside"},
                           {argb, 0, 4, 3, 0, 2, 2, "getRGB width,height outside"},
                           {argb, 0, 4, 0, 2, 2, 2, "getRGB width,height outside"}};
    for (const Case& c : kCases) {
        // Refilled for each case, so that the count of 12 sevens afterwards shows that not even
        // part of a row was copied.
        std::fill_n(argb->data(), 12, 7);
        const std::string text =
            output([&] { image->getRGB(c.argb, c.offset, c.scanLength, c.x, c.y, c.w, c.h); });
        EXPECT_EQ(text.rfind(std::string(c.line) + "\n", 0), 0u) << text;
        EXPECT_EQ(std::count(argb->data(), argb->data() + 12, 7), 12) << c.line;
    }
    // getRGB has to reject this pixel type too, with a log line of its own, even though the
    // rectangle and array are valid.
    image->m_pixelType = kPixel8Bit;
    EXPECT_EQ(output([&] { image->getRGB(argb, 0, 4, 0, 0, 1, 1); }).rfind("m_pixelType\n", 0), 0u);
}

TEST_F(ImageTest, MutableImagesTransformedCopiesAndGraphicsOnImmutableOnes)
{
    Image* frame = Image::createImage(10, 4);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_mutable, 1);
    EXPECT_EQ(std::count(frame->pixels(), frame->pixels() + 40, 0), 40);
    // A single marked pixel at the top left corner shows which way the rotation goes: it must end
    // up at the top right of the 4 x 10 result, index 3.
    frame->pixels()[0] = 0x1234;
    Image* turned = Image::createImage(frame, 0, 0, 10, 4, Graphics::TRANS_ROT90);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getWidth(), 4);
    EXPECT_EQ(turned->getHeight(), 10);
    EXPECT_EQ(turned->pixels()[3], 0x1234);  // the source's first row lands in the last column
    EXPECT_EQ(output([] { EXPECT_EQ(Image::createImage(0, 5), nullptr); }).empty(), false);
    IntArray* rgb = fillIntArray(newIntArray(1), {-1});
    Image* fixed = Image::createRGBImage(rgb, 1, 1, false);
    Graphics* graphics = nullptr;
    // An immutable image logs the complaint but still hands out a Graphics, as the next check
    // requires.
    EXPECT_EQ(output([&] { graphics = fixed->getGraphics(); }).rfind("!mutable\n", 0), 0u);
    EXPECT_NE(graphics, nullptr);
    EXPECT_TRUE(output([&] { frame->getGraphics(); }).empty());
}

TEST_F(ImageTest, ExternalPixelsAreDrawnIntoAndNeverFreed)
{
    // Six pixels per row for a width of 5, the same rounding to an even count as in other images.
    // The buffer must outlive screen, which draws straight into it.
    std::vector<std::uint16_t> backBuffer(6 * 3, 0);
    Image* screen = newObject<Image>();
    ASSERT_TRUE(screen->initExternal(5, 3, backBuffer.data()));
    EXPECT_EQ(screen->m_pixels->m_length, 18);
    Graphics* graphics = screen->getGraphics();
    graphics->setColor(0xFFFFFF);
    // Reaches far past the right and bottom edges, so clipping must leave only pixel (4, 2). The
    // count below would also notice a write into the spare pixel at index 17.
    graphics->fillRect(4, 2, 9, 9);
    EXPECT_EQ(backBuffer[2 * 6 + 4], 0xFFFF);
    EXPECT_EQ(std::count(backBuffer.begin(), backBuffer.end(), 0xFFFF), 1);
    // Drops the local references and scrubs the stack before collecting, so that leftover pointers
    // do not keep the image alive and make the check meaningless.
    screen = nullptr;
    graphics = nullptr;
    scrubStack();
    Application::getObjectManager()->gc(kCollectNormal);
    backBuffer[0] = 1;  // still ours: the collector freed only the array's header
    EXPECT_EQ(backBuffer[2 * 6 + 4], 0xFFFF);
}

}  // namespace
