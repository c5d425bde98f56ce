/*
 * Dumps a surface to disk through libpng, one row at a time, turning each 16-bit pixel into three
 * bytes.
 */
#pragma once

#include <SDL/SDL_video.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes a 16-bit RGB565 surface as an 8-bit RGB PNG file, for looking at what a test drew.
// False when the file cannot be written.
inline bool writeScreenshot(const SDL_Surface* surface, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back to this setjmp, so it ends in the same clean-up
    // as a failed creation.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface->w, surface->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(surface->w) * 3);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 2.
        const auto* pixels = reinterpret_cast<const std::uint16_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint16_t p = pixels[x];
            // Scaled so that full stays full: 31 gives 255, and 16 gives 16 * 255 / 31 = 131.
            row[x * 3] = static_cast<png_byte>((p >> 11) * 255 / 31);
            row[x * 3 + 1] = static_cast<png_byte>((p >> 5 & 0x3F) * 255 / 63);
            row[x * 3 + 2] = static_cast<png_byte>((p & 0x1F) * 255 / 31);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}
