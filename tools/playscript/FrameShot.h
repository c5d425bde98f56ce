#pragma once

#include <string>

namespace playscript {

// The landscape frame the game painted last (its 800 x 480 frame image), opaque, written to
// path as a PNG. "" on success, else the fault: no frame image yet, or the file's error.
[[nodiscard]] std::string writeFrameShot(const std::string& path);

}  // namespace playscript
