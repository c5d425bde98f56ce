/*
 * Converts between PNG files and ARGB pictures by way of a temporary RGBA byte buffer, the layout
 * libpng is asked for in both directions. readPng and writePng each open the file, create a
 * PngGuard and hand both to a helper that holds the libpng calls. libpng reports errors by jumping
 * back to the helper's setjmp, which becomes a false return and then an error text. The file
 * handle and libpng's structures are released by their owners on each return path.
 */
#include "tools/sprite/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace sprite {
namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen is not passed to
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Owns libpng's structures for one read or write.
class PngGuard {
public:
    explicit PngGuard(bool writing) : m_writing(writing)
    {
        m_png = writing ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)
                        : png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        // If either create call fails its pointer stays null, which ready() reports; callers test
        // that before using the guard.
        if (m_png != nullptr) m_info = png_create_info_struct(m_png);
    }
    ~PngGuard()
    {
        // Read and write structures have separate destroy functions, so the guard remembers which
        // kind it made.
        if (m_writing) {
            png_destroy_write_struct(&m_png, &m_info);
        } else {
            png_destroy_read_struct(&m_png, &m_info, nullptr);
        }
    }
    // A copy would destroy the same libpng structures a second time.
    PngGuard(const PngGuard&) = delete;
    PngGuard& operator=(const PngGuard&) = delete;

    bool ready() const { return m_png != nullptr && m_info != nullptr; }
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    bool m_writing;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// Every colour type and depth becomes 8-bit RGBA.
void expandToRgba(png_structp png, png_infop info)
{
    // Turns palette and low-depth grey pictures into 8-bit channels, and a tRNS chunk into an
    // alpha channel.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    // Adds opaque alpha only where the picture has none by now, so real transparency is kept.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transformations to info; they must be requested before this call, and rows then
    // have 4 bytes per pixel as readRgba's buffer expects.
    png_read_update_info(png, info);
}

// Reads the whole picture; false when libpng reports the file broken.
bool readRgba(const PngGuard& guard, std::FILE* file, std::vector<png_byte>& rgba,
              png_uint_32& width, png_uint_32& height)
{
    // Must come before the first libpng call that can fail, as errors jump here. The pixel buffer
    // belongs to the caller and outlives the jump.
    if (setjmp(png_jmpbuf(guard.png()))) return false;
    png_init_io(guard.png(), file);
    png_read_info(guard.png(), guard.info());
    width = png_get_image_width(guard.png(), guard.info());
    height = png_get_image_height(guard.png(), guard.info());
    expandToRgba(guard.png(), guard.info());
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(guard.png(), rows.data());
    // Reads on to the end of the file, so damage after the pixels also fails the read.
    png_read_end(guard.png(), nullptr);
    return true;
}

bool writeRgba(const PngGuard& guard, std::FILE* file, const Picture& picture,
               std::vector<png_byte>& rgba)
{
    if (setjmp(png_jmpbuf(guard.png()))) return false;
    png_init_io(guard.png(), file);
    png_set_IHDR(guard.png(), guard.info(), static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(guard.png(), guard.info());
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = rgba.data() + y * static_cast<std::size_t>(picture.width) * 4;
    png_write_image(guard.png(), rows.data());
    png_write_end(guard.png(), nullptr);
    return true;
}

}  // namespace

PictureFile readPng(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) return {{}, path + ": cannot be opened"};
    PngGuard guard(false);
    if (!guard.ready()) return {{}, path + ": no room for the decoder"};
    std::vector<png_byte> rgba;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readRgba(guard, file.get(), rgba, width, height))
        return {{}, path + ": not a readable PNG file"};
    PictureFile result;
    result.picture.width = static_cast<std::int32_t>(width);
    result.picture.height = static_cast<std::int32_t>(height);
    result.picture.argb.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < result.picture.argb.size(); ++i) {
        // libpng delivers R, G, B, A in that order: bytes 10 20 30 FF become 0xFF102030.
        const png_byte* p = rgba.data() + 4 * i;
        result.picture.argb[i] =
            static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
    }
    return result;
}

std::string writePng(const std::string& path, const Picture& picture)
{
    // Checked before the file is opened, because opening with "wb" empties an existing file. The
    // sizes must be positive before they are cast to size_t.
    if (picture.width < 1 || picture.height < 1 ||
        picture.argb.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return path + ": the picture's size does not match its pixels";
    }
    std::vector<png_byte> rgba;
    rgba.reserve(picture.argb.size() * 4);
    for (std::uint32_t c : picture.argb) {
        rgba.insert(rgba.end(), {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                 static_cast<png_byte>(c), static_cast<png_byte>(c >> 24)});
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) return path + ": cannot be created";
    PngGuard guard(true);
    if (!guard.ready()) return path + ": no room for the encoder";
    if (!writeRgba(guard, file.get(), picture, rgba)) return path + ": libpng could not write it";
    // Pushes buffered bytes out while a failure, such as a full disk, can still be reported;
    // FileCloser ignores the result of fclose.
    if (std::fflush(file.get()) != 0) return path + ": cannot be written";
    return "";
}

}  // namespace sprite
