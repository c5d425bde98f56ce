#pragma once

#include "tools/sprite/PngFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The pictures of the content's sprites, read as straight (not premultiplied) ARGB.
namespace content {

// An SVG file rasterised to fill width x height pixels (its view box scaled to fit, centred),
// or a PNG file at its own size (width and height are then ignored). The error names the
// fault, not the file.
[[nodiscard]] sprite::PictureFile readPicture(const std::filesystem::path& file, std::int32_t width,
                                              std::int32_t height);

// The SVG document svg rasterised as readPicture does it.
[[nodiscard]] sprite::PictureFile rasteriseSvg(const std::string& svg, std::int32_t width,
                                               std::int32_t height);

}  // namespace content
