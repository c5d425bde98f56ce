#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// An 800 x 480 frame as opaque 0xRRGGBB pixels, row by row, written to and read from PNG
// files with libpng's simplified interface, for golden pictures a person can look at.
struct FramePicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    bool operator==(const FramePicture&) const = default;

    bool write(const std::string& path) const
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb;
        for (const std::uint32_t p : pixels) {
            rgb.push_back(static_cast<std::uint8_t>(p >> 16));
            rgb.push_back(static_cast<std::uint8_t>(p >> 8));
            rgb.push_back(static_cast<std::uint8_t>(p));
        }
        return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    }

    // False when the file is missing or no PNG.
    bool read(const std::string& path)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
        image.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
        width = static_cast<std::int32_t>(image.width);
        height = static_cast<std::int32_t>(image.height);
        pixels.clear();
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 |
                             rgb[i + 2]);
        }
        return true;
    }
};
