/*
 * Builds small PNG pictures in memory for one fuzz target, with libpng as the encoder. A list of
 * shapes drives everything: each shape gives the picture's header, its palette or colour key, its
 * rows and the seed's name. libpng hands its output to a callback that appends to a byte vector.
 * Pixel values come from arithmetic on positions, so the same shape gives the same picture in each
 * run. An error inside libpng jumps back into pngOf, which ends the program.
 */
#include "fuzz/seeds/Seeds.h"

#include <png.h>

#include <string>

namespace seeds {

namespace {

// shapes() fills these fields by position, so their order matters.
struct PngShape {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: one grey or RGB key, or alpha for the palette
    int width = 7;
    int height = 5;
};

int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
    }
}

// Samples that vary along the row and down the picture, within the depth (and the palette).
std::vector<png_byte> rowOf(const PngShape& shape, int y)
{
    const int samples = shape.width * channelsOf(shape.colourType);
    const int bits = samples * shape.bitDepth;
    // Rounds up to whole bytes, as PNG packs small samples: 7 samples of 4 bits are 28 bits, and
    // (28 + 7) / 8 gives 4 bytes.
    std::vector<png_byte> row(static_cast<std::size_t>((bits + 7) / 8));
    // The cast keeps the low 8 bits: row 3 starts with 273, stored as 17.
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<png_byte>(i * 37 + y * 91);
    return row;
}

void setPalette(png_structp png, png_infop info, const PngShape& shape)
{
    // One entry for each value the depth can hold (4 for 2 bits), so no index in rowOf's pattern
    // falls outside the palette.
    const int colours = 1 << shape.bitDepth;
    std::vector<png_color> palette(static_cast<std::size_t>(colours));
    std::vector<png_byte> alpha(palette.size());
    for (int i = 0; i < colours; ++i) {
        palette[i] = {static_cast<png_byte>(i * 53), static_cast<png_byte>(255 - i * 7),
                      static_cast<png_byte>(i * 11)};
        alpha[i] = static_cast<png_byte>(i * 255 / colours);
    }
    png_set_PLTE(png, info, palette.data(), colours);
    // The alpha list may be shorter than the palette, and the colours after it are opaque: 16
    // colours get 9 alpha values.
    if (shape.transparency) png_set_tRNS(png, info, alpha.data(), colours / 2 + 1, nullptr);
}

void setHeader(png_structp png, png_infop info, const PngShape& shape)
{
    // The header comes first because the palette and tRNS calls below depend on the colour type
    // and depth held in info.
    png_set_IHDR(png, info, shape.width, shape.height, shape.bitDepth, shape.colourType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
        setPalette(png, info, shape);
    } else if (shape.transparency) {
        png_color_16 key{};
        // The value 1 fits even a 1-bit sample. Setting every channel lets one key serve both grey
        // and RGB.
        key.gray = key.red = key.green = key.blue = static_cast<png_uint_16>(1);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
}

void appendData(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The file through libpng's writer; every row is written in each interlace pass.
Bytes pngOf(const PngShape& shape)
{
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng's default error handler jumps back here with a non-zero value. A non-null info
    // implies a non-null png, so the jump buffer is touched only when it exists.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        require("libpng refused the picture", "PNG seed");
    }
    png_set_write_fn(png, &file, appendData, nullptr);
    setHeader(png, info, shape);
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise; libpng picks each pass's pixels out of the full
    // rows.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < shape.height; ++y) png_write_row(png, rowOf(shape, y).data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string nameOf(const PngShape& shape)
{
    // Indexed by the PNG colour type number; 1 and 5 are not colour types, hence the blanks.
    static const char* const kTypes[] = {"grey", "", "rgb", "palette", "grey-alpha", "", "rgba"};
    std::string name = std::string(kTypes[shape.colourType]) + "-" + std::to_string(shape.bitDepth);
    if (shape.interlaced) name += "-interlaced";
    if (shape.transparency) name += "-trns";
    // Only an unusual size enters the name, which keeps rgba-8-1x1 apart from rgba-8.
    if (shape.width != 7 || shape.height != 5) {
        name += "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    }
    return name;
}

std::vector<PngShape> shapes()
{
    const std::pair<int, std::vector<int>> depths[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    std::vector<PngShape> list;
    for (const auto& [type, bits] : depths) {
        for (const int depth : bits) {
            list.push_back({type, depth, false, false});
            list.push_back({type, depth, true, false});
            // Types with an alpha channel take no tRNS chunk.
            const bool keyed = type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB;
            if (type == PNG_COLOR_TYPE_PALETTE || (keyed && depth >= 8)) {
                list.push_back({type, depth, false, true});
            }
        }
    }
    list.push_back({PNG_COLOR_TYPE_GRAY, 2, false, true});
    list.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 1, 1});
    // These two sizes leave an Adam7 pass empty: with 3 rows the third pass, which starts at row
    // 4, has none, and with 3 columns the second, which starts at column 4, has none.
    list.push_back({PNG_COLOR_TYPE_PALETTE, 4, true, true, 17, 3});
    list.push_back({PNG_COLOR_TYPE_GRAY, 1, true, false, 3, 17});
    return list;
}

}  // namespace

void addPngSeeds(SeedList& seeds)
{
    for (const PngShape& shape : shapes()) {
        seeds.push_back({"FuzzPngImage", nameOf(shape), prefixed({0}, pngOf(shape))});
    }
}

}  // namespace seeds
