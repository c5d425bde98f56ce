/*
 * Turns a loaded sprite's packed pixels into ready images and later drops the data they came from.
 * buildCacheImages fills one palette's entry of m_imageCache: an image per module, decoded or
 * shared from another palette, or one image of the sheet picture with that palette's colour tables
 * written in. Decoded pixels land in one static buffer, so a result holds only until the next
 * decode. freeImageData takes away what building reads, so images must be built before it; those
 * already cached stay.
 */
#include "engine/ASprite.h"

#include "device/lcdui/Image.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

#include <cstring>

namespace {

// The sheet picture: PLTE's data starts at byte 41, tRNS's at 3C + 53.
constexpr std::int32_t kPlteDataAt = 41;
// PLTE's data at 41 is followed by 3C colour bytes, its 4 CRC bytes, and tRNS's length and type:
// 41 + 3C + 4 + 8 = 3C + 53. With 16 colours that is 101.
constexpr std::int32_t kTrnsDataAfterPlte = 53;

// Sizes lie in signed 16-bit tables but count as unsigned: 40000 is held as -25536 and the mask
// gives 40000 back. A missing table or index reads as 0.
std::int32_t unsignedEntry(const ShortArray* table, std::int32_t index)
{
    if (table == nullptr || !table->inBounds(index)) return 0;
    return table->data()[index] & 0xFFFF;
}

bool anyTranslucent(const IntArray* pixels, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        // Without the unsigned cast an opaque pixel would shift down to -1 and never equal 0xFF.
        if ((static_cast<std::uint32_t>(pixels->data()[i]) >> 24) != 0xFF) return true;
    }
    return false;
}

// Entry palette of the cache, made with length entries when absent; null when it cannot be.
ObjectArray* cacheEntry(ObjectArray* cache, std::int32_t palette, std::int32_t length)
{
    if (cache == nullptr || !cache->inBounds(palette)) return nullptr;
    if (cache->data()[palette] == nullptr) {
        ObjectArray* made = newObjectArray(length);
        cache->data()[palette] = made;
    }
    auto* entry = static_cast<ObjectArray*>(cache->data()[palette]);
    return hasLength(entry, length) ? entry : nullptr;
}

// Puts the source palette's image pointers into palette's entry, so both palettes share the same
// images. If the source was not built yet, nothing is copied.
void copyCacheImages(ASprite& s, std::int32_t palette, std::int32_t first, std::int32_t last,
                     std::int32_t copyFrom)
{
    if (!s.m_imageCache->inBounds(copyFrom)) return;
    auto* source = static_cast<ObjectArray*>(s.m_imageCache->data()[copyFrom]);
    ObjectArray* target = cacheEntry(s.m_imageCache, palette, s.m_moduleCount);
    if (source == nullptr || target == nullptr || source->m_length != target->m_length) return;
    for (std::int32_t m = first; m <= last; ++m) target->data()[m] = source->data()[m];
}

void makeCacheImages(ASprite& s, std::int32_t palette, std::int32_t first, std::int32_t last)
{
    ObjectArray* target = cacheEntry(s.m_imageCache, palette, s.m_moduleCount);
    if (target == nullptr) return;
    const std::int32_t saved = s.m_currentPalette;
    // decodeModulePixels takes its colours from m_currentPalette, so it is switched for the loop
    // and put back after it.
    s.m_currentPalette = palette;
    java_lang_System::gc();
    for (std::int32_t m = first; m <= last; ++m) {
        const std::int32_t w = s.getModuleWidth(m);
        const std::int32_t h = s.getModuleHeight(m);
        if (s.m_moduleKind == nullptr || s.m_moduleKind->data()[m] != ASprite::kImage || w < 1 ||
            h < 1)
            continue;
        IntArray* pixels = s.decodeModulePixels(m);
        if (pixels == nullptr) continue;
        // The buffer may be longer than the module, so only its first w * h pixels count.
        const bool processAlpha = anyTranslucent(pixels, w * h);
        javax_microedition_lcdui_Image* image =
            javax_microedition_lcdui_Image::createRGBImage(pixels, w, h, processAlpha);
        target->data()[m] = image;
    }
    java_lang_System::gc();
    s.m_currentPalette = saved;
}

// Writes palette's colour tables into the sheet picture and decodes it.
void makeSheetImage(ASprite& s, std::int32_t palette)
{
    if (s.m_moduleData == nullptr || s.m_paletteBlocks == nullptr) return;
    const std::int32_t colours = s.m_colourCount;
    const std::int32_t blockSize = 4 * colours + 8;
    const std::int32_t trnsAt = 3 * colours + kTrnsDataAfterPlte;
    if (s.m_paletteBlocks->m_length < (palette + 1) * blockSize ||
        s.m_moduleData->m_length < trnsAt + colours + 4)
        return;
    ObjectArray* target = cacheEntry(s.m_imageCache, palette, 1);
    if (target == nullptr) return;
    const std::int8_t* block = s.m_paletteBlocks->data() + palette * blockSize;
    // A block holds 3C colour bytes with PLTE's CRC, then C alpha bytes with the CRC of tRNS;
    // copying the CRCs along keeps both chunks valid. With 16 colours a block is 72 bytes, so
    // palette 2 starts at 144.
    std::memcpy(s.m_moduleData->data() + kPlteDataAt, block,
                static_cast<std::size_t>(3 * colours + 4));
    std::memcpy(s.m_moduleData->data() + trnsAt, block + 3 * colours + 4,
                static_cast<std::size_t>(colours + 4));
    javax_microedition_lcdui_Image* image =
        javax_microedition_lcdui_Image::createImage(s.m_moduleData, 0, s.m_moduleData->m_length);
    target->data()[0] = image;
}

}  // namespace

IntArray* ASprite::decodeModulePixels(std::int32_t module)
{
    if (m_moduleData == nullptr || m_moduleDataOffset == nullptr || m_palettes == nullptr)
        return nullptr;
    if (module < 0 || module >= m_moduleCount || !m_moduleDataOffset->inBounds(module))
        return nullptr;
    if (m_moduleKind == nullptr || m_moduleKind->data()[module] != kImage) return nullptr;
    if (m_currentPalette < 0 || m_currentPalette >= m_paletteCount ||
        !m_palettes->inBounds(m_currentPalette)) {
        return nullptr;
    }
    const std::int32_t w = getModuleWidth(module);
    const std::int32_t h = getModuleHeight(module);
    // The product is taken in 64 bits because 65535 by 65535 would overflow 32 and could slip
    // under the limit.
    if (w < 1 || h < 1 ||
        static_cast<std::int64_t>(w) * h > statics().TesselConfig_s_pixelBufferSize)
        return nullptr;
    auto* palette = static_cast<IntArray*>(m_palettes->data()[m_currentPalette]);
    decodePixels(m_pixelEncoding & 0xFFFF, m_moduleData, m_moduleDataOffset->data()[module], w, h,
                 palette, m_indexBits, m_indexMask);
    IntArray* pixels = statics().ASprite_s_pixelBuffer;
    return pixels != nullptr && pixels->m_length >= w * h ? pixels : nullptr;
}

void ASprite::buildCacheImages(std::int32_t palette, std::int32_t firstModule,
                               std::int32_t lastModule, std::int32_t copyFrom)
{
    if (m_imageCache == nullptr) m_imageCache = newObjectArray(m_paletteCount);
    if (m_imageCache == nullptr || m_moduleCount < 1) return;
    if (palette < 0 || palette >= m_paletteCount || !m_imageCache->inBounds(palette)) return;
    const std::int32_t last = lastModule == -1 ? m_moduleCount - 1 : lastModule;
    // A range that leaves the modules is skipped whole, not clipped. The sheet step below ignores
    // both the range and copyFrom.
    if ((m_flags & kFlagModulePixels) != 0 && firstModule >= 0 && last < m_moduleCount) {
        if (copyFrom >= 0) {
            copyCacheImages(*this, palette, firstModule, last, copyFrom);
        } else {
            makeCacheImages(*this, palette, firstModule, last);
        }
    }
    if ((m_flags & kFlagSheetPicture) != 0) makeSheetImage(*this, palette);
    java_lang_System::gc();
}

void ASprite::freeImageData()
{
    if ((m_flags & kFlagSheetPicture) != 0) m_paletteBlocks = nullptr;
    m_moduleData = nullptr;
    m_moduleDataOffset = nullptr;
    java_lang_System::gc();
}

void ASprite::unload()
{
    m_moduleX = m_moduleY = m_moduleWidth = m_moduleHeight = nullptr;
    m_frameModuleCount = nullptr;
    m_frameFirstModule = m_frameRects = nullptr;
    m_animFrameCount = nullptr;
    m_animFirstFrame = nullptr;
    m_moduleData = m_paletteBlocks = nullptr;
    m_moduleDataOffset = nullptr;
    // These two arrays stay, emptied, while the tables above are dropped. Counts and flags keep
    // their values, but the size and frame count getters then give 0.
    for (ObjectArray* table : {m_palettes, m_imageCache}) {
        if (table == nullptr) continue;
        for (Object*& entry : table->elements()) entry = nullptr;
    }
}

std::int32_t ASprite::getModuleWidth(std::int32_t module) const
{
    return unsignedEntry(m_moduleWidth, module);
}

std::int32_t ASprite::getModuleHeight(std::int32_t module) const
{
    return unsignedEntry(m_moduleHeight, module);
}

std::int32_t ASprite::getFrameCount() const
{
    return m_frameModuleCount != nullptr ? m_frameModuleCount->m_length : 0;
}
