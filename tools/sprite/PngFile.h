#pragma once

#include "tools/sprite/SpriteWriter.h"

#include <string>

// PNG files of the content tools, through libpng: pictures read as ARGB (any colour type and
// depth), and ARGB pictures written as 8-bit RGBA.
namespace sprite {

struct PictureFile {
    Picture picture;
    std::string error;  // names the file and the fault; the picture empty then
};

[[nodiscard]] PictureFile readPng(const std::string& path);

// Writes picture to path; "" on success, else the error.
[[nodiscard]] std::string writePng(const std::string& path, const Picture& picture);

}  // namespace sprite
