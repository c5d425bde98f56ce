#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "game/core/cGame.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/contactsheet/ContactSheet.h"

#include <functional>

namespace contactsheet {

namespace {

using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;

// A frame with an empty rectangle, or one too large to draw, shows as a small cell of its own
// colour, so the frames after it keep their places in the row.
constexpr std::int32_t kPlaceholderSide = 6;
constexpr std::int32_t kPlaceholderColour = 0x8C3A3A;
constexpr std::int32_t kLargestSide = 2048;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::int32_t kFrameWidth = 800;
constexpr std::int32_t kFrameHeight = 480;

sprite::Picture filled(std::int32_t w, std::int32_t h, std::int32_t colour)
{
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return {w, h, std::vector<std::uint32_t>(pixels, kOpaque | static_cast<std::uint32_t>(colour))};
}

// The w x h pixels that draw leaves on an image painted with ground; the bare ground when the
// game has no room for the image.
sprite::Picture drawnOn(std::int32_t w, std::int32_t h, std::int32_t ground,
                        const std::function<void(Graphics*)>& draw)
{
    Image* image = Image::createImage(w, h);
    if (image == nullptr) return filled(w, h, ground);
    Graphics* g = image->getGraphics();
    g->setColor(ground);
    g->fillRect(0, 0, w, h);
    draw(g);
    IntArray* argb = newIntArray(w * h);
    if (!hasLength(argb, w * h)) return filled(w, h, ground);
    image->getRGB(argb, 0, w, 0, 0, w, h);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(argb->data());
    return {w, h, {pixels, pixels + static_cast<std::size_t>(w) * h}};
}

}  // namespace

sprite::Picture framePicture(ASprite* sprite, std::int32_t f)
{
    const std::int32_t w = sprite->getFrameWidth(f);
    const std::int32_t h = sprite->getFrameHeight(f);
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) {
        return filled(kPlaceholderSide, kPlaceholderSide, kPlaceholderColour);
    }
    const std::int32_t x = sprite->m_frameRects->data()[4 * f];
    const std::int32_t y = sprite->m_frameRects->data()[4 * f + 1];
    return drawnOn(w, h, kCellGround, [&](Graphics* g) { sprite->paintFrame(g, f, -x, -y, 0); });
}

sprite::Picture textPicture(ASprite* font, const std::u16string& units, std::int32_t ground)
{
    String* text = newStringFromUnits(units.data(), static_cast<std::int32_t>(units.size()));
    if (text == nullptr) return {};
    font->updateStringSize(text);
    const std::int32_t w = statics().ASprite_s_textWidth;
    const std::int32_t h = statics().ASprite_s_textHeight;
    if (w < 1 || h < 1) return {};
    return drawnOn(w, h, ground, [&](Graphics* g) { font->drawString(g, text, 0, 0, 0, true); });
}

sprite::Picture layoutPicture(std::int32_t layout, std::int32_t x, std::int32_t y)
{
    return drawnOn(kFrameWidth, kFrameHeight, kLayoutGround,
                   [&](Graphics* g) { cGame::paintLayout(g, layout, x, y); });
}

}  // namespace contactsheet
