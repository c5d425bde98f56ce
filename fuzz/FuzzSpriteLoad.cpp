// Loads a sprite from arbitrary bytes. Input layout: byte 0 picks the stress switches (bit 0
// moves every buffer, bit 1 collects at every allocation), the rest is the sprite. A sprite
// that loads then has every palette cached, every module decoded, every frame and animation
// frame painted onto a small image, its raw data freed and its tables unloaded. Nothing may
// crash or stay pending.

#include "FuzzEngine.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "runtime/Exceptions.h"

namespace {

void paintEverything(ASprite* sprite, javax_microedition_lcdui_Graphics* g)
{
    for (std::int32_t f = 0; f < sprite->getFrameCount(); ++f)
        sprite->paintFrame(g, f, 20, 20, f & 7);
    const std::int32_t animations =
        sprite->m_animFrameCount != nullptr ? sprite->m_animFrameCount->m_length : 0;
    for (std::int32_t a = 0; a < animations; ++a) {
        const std::int32_t frames = sprite->m_animFrameCount->data()[a] & 0xFF;
        for (std::int32_t k = 0; k < frames; ++k) sprite->paintAFrame(g, a, k, 30, 30, k & 7, 0, 0);
    }
}

void exercise(ASprite* sprite)
{
    javax_microedition_lcdui_Image* image = javax_microedition_lcdui_Image::createImage(64, 64);
    check(image != nullptr, "room for the target image");
    javax_microedition_lcdui_Graphics* g = image->getGraphics();
    check(g != nullptr, "a graphics on the target image");
    for (std::int32_t p = 0; p < sprite->m_paletteCount; ++p) {
        sprite->m_currentPalette = p;
        for (std::int32_t m = 0; m < sprite->m_moduleCount; ++m) sprite->decodeModulePixels(m);
        paintEverything(sprite, g);
        sprite->buildCacheImages(p, 0, -1, -1);
    }
    sprite->m_currentPalette = 0;
    paintEverything(sprite, g);
    sprite->freeImageData();
    check(sprite->decodeModulePixels(0) == nullptr, "no pixels after freeing");
    paintEverything(sprite, g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x10000) return 0;
    applyStress(data, size);
    ASprite* sprite = newObject<ASpriteEx>();
    check(sprite != nullptr, "room for the sprite");
    if (sprite->load(byteArrayOf(data + 1, size - 1), 0)) {
        exercise(sprite);
    } else {
        check(sprite->m_moduleCount == 0 && sprite->getFrameCount() == 0 &&
                  sprite->m_moduleData == nullptr && sprite->m_palettes == nullptr,
              "a refused sprite is empty");
    }
    sprite->unload();
    check(getPendingException() == nullptr, "nothing pending");
    finishInput();
    return 0;
}
