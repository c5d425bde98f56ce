/*
 * Encodes the sheet picture as an indexed PNG in memory and repeats palettes as bare chunk
 * contents. writeSheetPng prepares rows, colours and alphas, then writeIndexed runs libpng, whose
 * output reaches the byte vector through appendBytes. appendPaletteBlock uses the same two palette
 * conversions but computes the CRCs itself, so its bytes have the form of the PNG's own PLTE and
 * tRNS contents.
 */
#include "tools/sprite/SpriteParts.h"

#include <png.h>
#include <zlib.h>

namespace sprite::parts {
namespace {

// libpng calls this with each piece of output; the io pointer is the vector given to
// png_set_write_fn, which has to outlive the write.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passing null instead would select libpng's default flush, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// Frees libpng's structures on every return; not copyable, since a copy would free them twice.
class WriteGuard {
public:
    WriteGuard()
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (m_png != nullptr) m_info = png_create_info_struct(m_png);
    }
    ~WriteGuard() { png_destroy_write_struct(&m_png, &m_info); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    bool ready() const { return m_png != nullptr && m_info != nullptr; }
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// IHDR, then PLTE and tRNS with no chunk between them or before, then the rows.
bool writeIndexed(const WriteGuard& guard, std::vector<std::uint8_t>& out, std::int32_t width,
                  std::int32_t height, const std::vector<png_color>& colours,
                  const std::vector<png_byte>& alphas, std::vector<png_bytep>& rows)
{
    // libpng errors jump back here. The vectors passed in belong to the caller, so they are still
    // released normally.
    if (setjmp(png_jmpbuf(guard.png()))) return false;
    png_set_write_fn(guard.png(), &out, appendBytes, flushNothing);
    png_set_compression_level(guard.png(), 9);
    png_set_IHDR(guard.png(), guard.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(guard.png(), guard.info(), colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(guard.png(), guard.info(), alphas.data(), static_cast<int>(alphas.size()),
                 nullptr);
    // Writes the signature and the chunks set so far. The 8-byte signature and the 25-byte IHDR
    // chunk put PLTE at byte 33.
    png_write_info(guard.png(), guard.info());
    png_write_image(guard.png(), rows.data());
    png_write_end(guard.png(), nullptr);
    return true;
}

std::vector<png_color> rgbOf(const std::vector<std::uint32_t>& palette)
{
    std::vector<png_color> colours;
    for (std::uint32_t c : palette) {
        colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                           static_cast<png_byte>(c)});
    }
    return colours;
}

std::vector<png_byte> alphasOf(const std::vector<std::uint32_t>& palette)
{
    std::vector<png_byte> alphas;
    for (std::uint32_t c : palette) alphas.push_back(static_cast<png_byte>(c >> 24));
    return alphas;
}

// Appends data and the big-endian CRC of type and data, as the chunk holds them.
void appendWithCrc(std::vector<std::uint8_t>& out, const char* type,
                   const std::vector<std::uint8_t>& data)
{
    // A PNG chunk's CRC covers its 4-character type as well as its data, so the second call
    // continues from the first. The type itself is not appended.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    for (std::int32_t shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
}

}  // namespace

SheetPng writeSheetPng(std::int32_t width, std::int32_t height,
                       const std::vector<std::uint8_t>& indices,
                       const std::vector<std::uint32_t>& palette)
{
    WriteGuard guard;
    if (!guard.ready()) return {{}, "no room for the PNG encoder"};
    // libpng takes rows as pointers to non-const bytes, so they point into a copy of indices.
    std::vector<std::uint8_t> pixels = indices;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = pixels.data() + y * static_cast<std::size_t>(width);
    SheetPng png;
    if (!writeIndexed(guard, png.bytes, width, height, rgbOf(palette), alphasOf(palette), rows)) {
        return {{}, "libpng could not write the sheet picture"};
    }
    return png;
}

// Neither lengths nor chunk names are stored, so a reader needs the colour count to find its way.
// For n colours the block has 3n + 4 + n + 4 bytes: 72 for 16 colours.
void appendPaletteBlock(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& palette)
{
    std::vector<std::uint8_t> rgb;
    for (const png_color& c : rgbOf(palette)) rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    appendWithCrc(out, "PLTE", rgb);
    appendWithCrc(out, "tRNS", alphasOf(palette));
}

}  // namespace sprite::parts
