/*
 * Copies the game's frame image row by row into a picture and hands it to the PNG writer, whose
 * fault, if there is one, becomes the result.
 */
#include "tools/playscript/FrameShot.h"

#include "device/lcdui/Image.h"
#include "game/core/Play.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tools/sprite/PngFile.h"

namespace playscript {

std::string writeFrameShot(const std::string& path)
{
    javax_microedition_lcdui_Image* frame = statics().cGame_s_frameImage;
    if (frame == nullptr) return "the game has painted no frame yet";
    sprite::Picture picture{kFrameWidth, kFrameHeight, {}};
    picture.argb.reserve(static_cast<std::size_t>(kFrameWidth * kFrameHeight));
    // One row is enough: each getRGB call below overwrites it, and its pixels are appended before
    // the next.
    IntArray* row = newIntArray(kFrameWidth);
    if (row == nullptr || row->m_length != kFrameWidth) return "no memory for a row of the frame";
    for (std::int32_t y = 0; y < kFrameHeight; ++y) {
        frame->getRGB(row, 0, kFrameWidth, 0, y, kFrameWidth, 1);
        for (const std::int32_t pixel : row->elements()) {
            // The alpha byte is forced to 255, whatever the image holds there.
            picture.argb.push_back(static_cast<std::uint32_t>(pixel) | 0xFF000000u);
        }
    }
    return sprite::writePng(path, picture);
}

}  // namespace playscript
