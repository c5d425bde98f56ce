#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

using Image = javax_microedition_lcdui_Image;

namespace {

// A w x h mutable image filled with colour; null when it could not be made.
Image* filledImage(std::int32_t w, std::int32_t h, std::int32_t colour)
{
    Image* image = Image::createImage(w, h);
    if (image == nullptr) return nullptr;
    javax_microedition_lcdui_Graphics* g = image->getGraphics();
    if (g == nullptr) return nullptr;
    g->setColor(colour);
    g->fillRect(0, 0, w, h);
    return image;
}

void replaceAlpha(IntArray* argb, std::int32_t alpha)
{
    const std::int32_t alphaBits = jmath::shl(alpha, 24);
    for (std::int32_t& pixel : argb->elements()) pixel = (pixel & 0x00FFFFFF) | alphaBits;
}

}  // namespace

// The fill goes through a drawn image and its read-back, so the colour is the one a drawn
// pixel takes. Null for a size below 1 or when an allocation fails.
Image* cGame::makeTranslucent(std::int32_t w, std::int32_t h, std::int32_t colour,
                              std::int32_t alpha)
{
    if (w <= 0 || h <= 0) return nullptr;
    Image* image = filledImage(w, h, colour);
    if (image == nullptr) return nullptr;
    const std::int32_t count = w * h;  // at most kMaxImagePixels, or there were no image
    IntArray* argb = newIntArray(count);
    if (!hasLength(argb, count)) return nullptr;
    image->getRGB(argb, 0, w, 0, 0, w, h);
    replaceAlpha(argb, alpha);
    return Image::createRGBImage(argb, w, h, true);
}

// The sprite-unload switches are off in this configuration: the sprite's arrays go with it.
void cGame::releaseTitleLogo() { statics().cGame_s_logoSprite = nullptr; }
