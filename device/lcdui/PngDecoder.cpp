#include "device/lcdui/PngDecoder.h"

#include "device/lcdui/Image.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/lang/Array.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

using Image = javax_microedition_lcdui_Image;

namespace {

// The bytes libpng may read: data[position, end). The array's elements are reread at every
// read, and nothing allocates from the runtime's heaps while libpng runs.
struct Source {
    ByteArray* data;
    std::int32_t position;
    std::int32_t end;
};

// One libpng reader and the decoded rows, always eight-bit RGBA. Errors leave through
// libpng's longjmp back into readHeader or readRows, whose frames hold nothing to destroy;
// every resource lives in this guard, which frees it on every path.
class PngReader {
public:
    explicit PngReader(Source* source);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool readHeader();
    bool readRows();
    const char* error() const { return m_error; }

    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::uint8_t* m_pixels = nullptr;  // width * height * 4 bytes
    png_bytep* m_rows = nullptr;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bool m_alpha = false;         // an alpha channel of its own (colour types 4 and 6)
    bool m_transparency = false;  // a tRNS chunk
    char m_error[128] = "no decoder";
};

void readData(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > static_cast<png_size_t>(source->end - source->position)) {
        png_error(png, "truncated data");
    }
    std::memcpy(out, source->data->data() + source->position, count);
    source->position += static_cast<std::int32_t>(count);
}

png_voidp allocate(png_structp, png_alloc_size_t size) { return std::malloc(size); }

void release(png_structp, png_voidp pointer) { std::free(pointer); }

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->m_error, sizeof reader->m_error, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

PngReader::PngReader(Source* source)
{
    m_png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, onError, onWarning, nullptr,
                                     allocate, release);
    if (m_png == nullptr) return;
    m_info = png_create_info_struct(m_png);
    png_set_read_fn(m_png, source, readData);
    png_set_user_limits(m_png, 1 << 14, 1 << 14);
}

PngReader::~PngReader()
{
    if (m_png != nullptr) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    std::free(m_rows);
    std::free(m_pixels);
}

// Every file becomes eight-bit RGBA: palettes and low-bit grey expand, tRNS becomes alpha,
// 16-bit samples keep their top byte, grey becomes RGB, and an opaque alpha fills the rest.
bool PngReader::readHeader()
{
    if (m_png == nullptr || m_info == nullptr) return false;
    if (setjmp(png_jmpbuf(m_png))) return false;
    png_read_info(m_png, m_info);
    m_width = static_cast<std::int32_t>(png_get_image_width(m_png, m_info));
    m_height = static_cast<std::int32_t>(png_get_image_height(m_png, m_info));
    if (std::int64_t{m_width} * m_height > kMaxImagePixels) png_error(m_png, "image too large");
    m_alpha = (png_get_color_type(m_png, m_info) & PNG_COLOR_MASK_ALPHA) != 0;
    m_transparency = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
    png_set_expand(m_png);
    png_set_strip_16(m_png);
    png_set_gray_to_rgb(m_png);
    png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);
    if (png_get_rowbytes(m_png, m_info) != static_cast<png_size_t>(m_width) * 4) {
        png_error(m_png, "unexpected row size");
    }
    return true;
}

bool PngReader::readRows()
{
    if (setjmp(png_jmpbuf(m_png))) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    m_pixels = static_cast<std::uint8_t*>(std::malloc(rowBytes * m_height));
    m_rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * m_height));
    if (m_pixels == nullptr || m_rows == nullptr) png_error(m_png, "no room for the rows");
    for (std::int32_t r = 0; r < m_height; ++r) m_rows[r] = m_pixels + rowBytes * r;
    png_read_image(m_png, m_rows);
    png_read_end(m_png, nullptr);
    return true;
}

enum class Conversion { Rgb565, Argb4444, Keyed };

void convertRow(std::uint16_t* dst, const std::uint8_t* rgba, std::int32_t width,
                Conversion conversion)
{
    for (std::int32_t c = 0; c < width; ++c, rgba += 4) {
        const std::uint32_t r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
        if (conversion == Conversion::Argb4444) {
            dst[c] =
                static_cast<std::uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
        } else if (conversion == Conversion::Keyed && a == 0) {
            dst[c] = kColorKey;
        } else {
            dst[c] = static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        }
    }
}

// A new immutable image of the file's size and pixel type: the decoded rows when withRows,
// else its initial pixels (0: black, or transparent for ARGB4444). The stride's spare pixel
// stays 0.
Image* buildImage(const PngReader& reader, bool withRows)
{
    const Conversion conversion = reader.m_alpha          ? Conversion::Argb4444
                                  : reader.m_transparency ? Conversion::Keyed
                                                          : Conversion::Rgb565;
    Image* image = newObject<Image>();
    const std::int32_t type = conversion == Conversion::Argb4444 ? kPixelArgb4444 : kPixelRgb565;
    if (image == nullptr || !image->init(reader.m_width, reader.m_height, type, 0)) return nullptr;
    std::uint16_t* pixels = image->pixels();
    if (pixels == nullptr) return nullptr;
    if (!withRows) return image;
    for (std::int32_t r = 0; r < reader.m_height; ++r) {
        convertRow(pixels + std::int64_t{r} * image->rowPixels(), reader.m_rows[r], reader.m_width,
                   conversion);
    }
    if (type == kPixelRgb565) image->updateColorKey();
    return image;
}

}  // namespace

Image* decodePng(ByteArray* data, std::int32_t offset, std::int32_t length)
{
    if (data == nullptr || offset < 0 || length < 0 ||
        std::int64_t{offset} + length > data->m_length) {
        logLine("createImage offset, length");
        dumpStack();
        return nullptr;
    }
    Source source{data, offset, offset + length};
    PngReader reader(&source);
    if (!reader.readHeader()) {
        logLine("PNG image: %s", reader.error());
        return nullptr;
    }
    // An error past the header leaves the image as it was made, of the file's size.
    const bool decoded = reader.readRows();
    if (!decoded) logLine("PNG image: %s", reader.error());
    return buildImage(reader, decoded);
}
