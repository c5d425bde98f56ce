/*
 * Draws sprites on a Graphics from parallel number tables indexed by module, frame and animation.
 * An animation frame selects a frame, a frame is a run of frame modules, and each of those names a
 * module or a further frame; each level shifts the position and combines its own flags with those
 * passed in. paintModule ends the descent with a shape, part of a sheet picture, a cached image or
 * freshly decoded pixels. Image modules need a valid current palette, and sheet or cached images
 * also need the transform map in the statics. Turned pixels pass through one static buffer shared
 * by all sprites.
 */
#include "engine/ASprite.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Painting reads tables that came from outside data: every read is range-checked and a bad
// number draws nothing, so no exception is ever left pending and nothing is logged.

namespace {

using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;

// The three low bits together index both the transform map and the cases of walkFor, so their
// values cannot change without reordering both.
constexpr std::int32_t kFlipX = 1;
constexpr std::int32_t kFlipY = 2;
constexpr std::int32_t kRotate = 4;
// Flag bits that a table entry hands down to whatever it places. kFrameReference lies outside the
// mask, so it is stripped before the flags are combined.
constexpr std::int32_t kFlagBits = 0x0F;
constexpr std::int32_t kFrameReference = 0x10;
// Frame references never form a cycle in a loaded sprite; the limit only keeps hand-made
// tables from running the stack out.
constexpr std::int32_t kMaxFrameNesting = 64;

// A null table holds nothing, so callers can ask about an absent table without a test of their
// own.
template <class A>
bool holds(const A* table, std::int32_t index)
{
    return table != nullptr && table->inBounds(index);
}

// The 0 given for a missing entry looks the same as a stored 0. Where the two must differ, test
// holds first, as paintFrameModuleAt does through isFrame.
std::int32_t shortAt(const ShortArray* table, std::int32_t index)
{
    return holds(table, index) ? table->data()[index] : 0;
}

// For sizes, which use the full 16 bits: a stored -32768 reads as 32768, where shortAt would give
// a negative width.
std::int32_t unsignedShortAt(const ShortArray* table, std::int32_t index)
{
    return holds(table, index) ? static_cast<std::uint16_t>(table->data()[index]) : 0;
}

// Numbers above 127 sit in a signed byte as negatives; the cast brings them back, so a stored -56
// reads as 200.
std::int32_t unsignedByteAt(const ByteArray* table, std::int32_t index)
{
    return holds(table, index) ? static_cast<std::uint8_t>(table->data()[index]) : 0;
}

// Wrapping addition: positions far off the screen must not overflow.
std::int32_t plus(std::int32_t a, std::int64_t b)
{
    // The sum is formed in 64 bits and then narrowed, which wraps: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}

// Value which of frame's rectangle; byte rectangles are held unsigned already.
std::int32_t rectValue(const ShortArray* rects, std::int32_t frame, std::int32_t which)
{
    // Each frame owns four entries in a row, so the width (which = 2) of frame 3 is entry 14. The
    // index is 64-bit because four times a large frame number would overflow 32 bits.
    const std::int64_t i = 4 * std::int64_t{frame} + which;
    return frame >= 0 && rects != nullptr && i < rects->m_length ? rects->data()[i] : 0;
}

// Both tables must hold the frame: they are separate arrays whose lengths need not agree.
bool isFrame(const ASprite& s, std::int32_t frame)
{
    return holds(s.m_frameModuleCount, frame) && holds(s.m_frameFirstModule, frame);
}

// The position and colour tables are not asked for, since only the sheet path reads the former and
// only shapes read the latter.
bool isModule(const ASprite& s, std::int32_t module)
{
    return holds(s.m_moduleKind, module) && holds(s.m_moduleWidth, module) &&
           holds(s.m_moduleHeight, module);
}

// Entry k of the frame-module tables, when all four hold it.
bool isFrameModule(const ASprite& s, std::int32_t k)
{
    return holds(s.m_fmModule, k) && holds(s.m_fmOffsetX, k) && holds(s.m_fmOffsetY, k) &&
           holds(s.m_fmFlags, k);
}

// The object as an instance of class id, else null.
template <class T>
T* as(Object* object, ClassId id)
{
    // The class index must match exactly, so an instance of a subclass also comes back as null.
    return object != nullptr && object->m_classIndex == index(id) ? static_cast<T*>(object)
                                                                  : nullptr;
}

// Entry i of the image-cache array of palette p.
Object* cacheEntry(const ASprite& s, std::int32_t p, std::int32_t i)
{
    if (!holds(s.m_imageCache, p)) return nullptr;
    // The cache is an array of arrays. A palette with nothing built yet has no inner array, and as
    // and holds turn that into a null entry.
    auto* images = as<ObjectArray>(s.m_imageCache->data()[p], ClassId::ObjectArray);
    return holds(images, i) ? images->data()[i] : nullptr;
}

Image* cachedImage(const ASprite& s, std::int32_t p, std::int32_t i)
{
    return as<Image>(cacheEntry(s, p, i), ClassId::javax_microedition_lcdui_Image);
}

// The image transform for flags; -1 without the transform map.
std::int32_t transformFor(std::int32_t flags)
{
    const IntArray* map = statics().ASprite_s_transformMap;
    // Bits above the low three are dropped, so flags 9 picks the same transform as flags 1.
    const std::int32_t i = flags & 7;
    return holds(map, i) ? map->data()[i] : -1;
}

// The first entry of module's shape parameters, when count of them are in the table.
std::int32_t shapeParams(const ASprite& s, std::int32_t module, std::int32_t count)
{
    const ShortArray* index = s.m_shapeIndex;
    // The table is a list of pairs, module number then first parameter; halving the length ignores
    // an odd entry at the end.
    const std::int32_t pairs = index != nullptr ? index->m_length / 2 : 0;
    for (std::int32_t i = 0; i < pairs; ++i) {
        if (index->data()[2 * i] != module) continue;
        const std::int32_t first = index->data()[2 * i + 1];
        // Checking both ends covers the whole run. With pairs {7, 0, 9, 2}, module 9 and count 2,
        // first is 2 and entries 2 and 3 must exist. The first matching pair decides, even if its
        // parameters do not fit; a later duplicate is not tried.
        const bool inside =
            holds(s.m_shapeParams, first) && holds(s.m_shapeParams, first + count - 1);
        return inside ? first : -1;
    }
    return -1;
}

void paintArc(const ASprite& s, Graphics* g, std::int32_t module, std::int32_t x, std::int32_t y,
              bool fill)
{
    const std::int32_t p = shapeParams(s, module, 2);
    if (p < 0) return;
    const std::int32_t w = unsignedShortAt(s.m_moduleWidth, module);
    const std::int32_t h = unsignedShortAt(s.m_moduleHeight, module);
    // The two signed values are the start angle and the extent of the arc, in the order drawArc
    // takes them.
    const std::int16_t* params = s.m_shapeParams->data() + p;
    if (fill) {
        g->fillArc(x, y, w, h, params[0], params[1]);
    } else {
        g->drawArc(x, y, w, h, params[0], params[1]);
    }
}

void paintTriangle(const ASprite& s, Graphics* g, std::int32_t module, std::int32_t x,
                   std::int32_t y, bool fill)
{
    const std::int32_t p = shapeParams(s, module, 4);
    if (p < 0) return;
    const std::int16_t* c = s.m_shapeParams->data() + p;
    // The module's position is the first corner; the four parameters are signed offsets from it to
    // the other two, not from one corner to the next.
    const std::int32_t x2 = plus(x, c[0]), y2 = plus(y, c[1]);
    const std::int32_t x3 = plus(x, c[2]), y3 = plus(y, c[3]);
    if (fill) {
        g->fillTriangle(x, y, x2, y2, x3, y3);
        return;
    }
    g->drawLine(x, y, x2, y2);
    g->drawLine(x2, y2, x3, y3);
    g->drawLine(x, y, x3, y3);
}

// Shapes take no flags: a flipped frame moves them to their mirrored place, but the shape itself
// is drawn unturned.
void paintShape(const ASprite& s, Graphics* g, std::int32_t kind, std::int32_t module,
                std::int32_t x, std::int32_t y)
{
    if (kind == ASprite::kEmpty || !holds(s.m_moduleColour, module)) return;
    // The colour stays set on g afterwards, so a caller with its own drawing to do must set its
    // colour again.
    g->setColor(s.m_moduleColour->data()[module]);
    const std::int32_t w = unsignedShortAt(s.m_moduleWidth, module);
    const std::int32_t h = unsignedShortAt(s.m_moduleHeight, module);
    switch (kind) {
    case ASprite::kRect: g->drawRect(x, y, w, h); break;
    case ASprite::kFilledRect: g->fillRect(x, y, w, h); break;
    case ASprite::kArc: paintArc(s, g, module, x, y, false); break;
    case ASprite::kFilledArc: paintArc(s, g, module, x, y, true); break;
    case ASprite::kTriangle: paintTriangle(s, g, module, x, y, false); break;
    case ASprite::kFilledTriangle: paintTriangle(s, g, module, x, y, true); break;
    default: break;
    }
}

bool outsideClip(const Graphics* g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    // 64-bit edges keep x + w from wrapping for positions near the ends of the 32-bit range, which
    // would make a far-off module look visible.
    const std::int64_t clipX = g->getClipX();
    const std::int64_t clipY = g->getClipY();
    return std::int64_t{x} + w < clipX || std::int64_t{y} + h < clipY ||
           x >= clipX + g->getClipWidth() || y >= clipY + g->getClipHeight();
}

void paintFromSheet(ASprite& s, Graphics* g, std::int32_t module, std::int32_t x, std::int32_t y,
                    std::int32_t flags)
{
    const std::int32_t palette = s.m_currentPalette;
    // The sheet picture is entry 0 of its palette's cache and is built when first drawn. The cache
    // is read again afterwards, because a build that yields no image must end in drawing nothing.
    if (cachedImage(s, palette, 0) == nullptr && s.m_moduleData != nullptr) {
        s.buildCacheImages(palette, 0, 0, 0);
    }
    Image* sheet = cachedImage(s, palette, 0);
    const std::int32_t transform = transformFor(flags);
    if (sheet == nullptr || transform < 0) return;
    // Positions in the sheet are signed, so a negative one can be told apart and refused by the
    // region test below.
    const std::int32_t sx = shortAt(s.m_moduleX, module);
    const std::int32_t sy = shortAt(s.m_moduleY, module);
    const std::int32_t w = unsignedShortAt(s.m_moduleWidth, module);
    const std::int32_t h = unsignedShortAt(s.m_moduleHeight, module);
    // A region outside the picture would only earn a log line from drawRegion.
    if (sx < 0 || sy < 0 || sx + w > sheet->getWidth() || sy + h > sheet->getHeight()) return;
    g->drawRegion(sheet, sx, sy, w, h, transform, x, y, 0);
}

void paintCached(Graphics* g, Image* image, std::int32_t x, std::int32_t y, std::int32_t flags)
{
    // Transform 0 means no turn and takes the plain drawImage path. A missing map gives -1, which
    // matches neither branch, so nothing is drawn.
    const std::int32_t transform = transformFor(flags);
    if (transform == 0) {
        g->drawImage(image, x, y, 0);
    } else if (transform > 0) {
        g->drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, x, y, 0);
    }
}

// The shared block for transformed module pixels, made on first use; null without room.
IntArray* transformBuffer()
{
    StaticFields& f = statics();
    // The size is read from the configuration only at the first use; a later change to it does not
    // resize the buffer.
    if (f.ASprite_s_transformBuffer == nullptr) {
        f.ASprite_s_transformBuffer = newIntArray(f.TesselConfig_s_pixelBufferSize);
    }
    IntArray* buffer = f.ASprite_s_transformBuffer;
    return buffer != nullptr && buffer->m_length > 0 ? buffer : nullptr;
}

// Where output pixel (c, r) of a transformed w x h block comes from: source index
// base + c * dc + r * dr, the source rows w pixels wide. Indexed by flags & 7.
struct Walk {
    std::int32_t base, dc, dr;
};

Walk walkFor(std::int32_t flags, std::int32_t w, std::int32_t h)
{
    // Index of the first pixel in the bottom row. For a 3 x 2 block it is 3, so flags 4 gives {3,
    // -3, 1}: the output is 2 wide and 3 high, and its rows read source pixels 3 0, 4 1 and 5 2.
    const std::int32_t last = (h - 1) * w;
    switch (flags & 7) {
    case 1: return {w - 1, -1, w};
    case 2: return {last, 1, -w};
    case 3: return {last + w - 1, -1, -w};
    case 4: return {last, -w, 1};
    case 5: return {last + w - 1, -w, -1};
    case 6: return {0, w, 1};
    case 7: return {w - 1, w, -1};
    default: return {0, 1, w};
    }
}

// Writes the w x h source turned by flags into out, as drawRegion with transformFor(flags)
// would show it: W x H with W = h and H = w under the rotate bit.
void transformPixels(const std::int32_t* in, std::int32_t* out, std::int32_t w, std::int32_t h,
                     std::int32_t flags)
{
    const bool turned = (flags & kRotate) != 0;
    const std::int32_t outW = turned ? h : w;
    const std::int32_t outH = turned ? w : h;
    const Walk walk = walkFor(flags, w, h);
    // Output is written without gaps, row after row, so its row length is outW. in and out must be
    // different blocks, since source pixels are still read after output has been written.
    for (std::int32_t r = 0; r < outH; ++r) {
        const std::int32_t* from = in + walk.base + r * walk.dr;
        for (std::int32_t c = 0; c < outW; ++c) *out++ = from[c * walk.dc];
    }
}

void paintUncached(ASprite& s, Graphics* g, std::int32_t module, std::int32_t x, std::int32_t y,
                   std::int32_t flags)
{
    const std::int32_t w = unsignedShortAt(s.m_moduleWidth, module);
    const std::int32_t h = unsignedShortAt(s.m_moduleHeight, module);
    // The turn buffer is fetched before decoding, so its allocation on first use does not fall
    // between decoding the pixels and copying them.
    IntArray* turned = (flags & 7) != 0 ? transformBuffer() : nullptr;
    IntArray* pixels = s.decodeModulePixels(module);
    IntArray* block = (flags & 7) != 0 ? turned : pixels;
    const std::int64_t count = std::int64_t{w} * h;
    // count is 64-bit because two 16-bit sizes can multiply past the 32-bit range. It must fit
    // both blocks, and passing this test is what lets transformPixels use 32-bit indices.
    if (pixels == nullptr || block == nullptr || count > pixels->m_length ||
        count > block->m_length) {
        return;
    }
    if (block != pixels) transformPixels(pixels->data(), block->data(), w, h, flags);
    const std::int32_t outW = (flags & kRotate) != 0 ? h : w;
    const std::int32_t outH = (flags & kRotate) != 0 ? w : h;
    // The part left of or above the origin is cut off here. A 16-wide block at x = -5 keeps 11
    // columns, and one lying wholly outside ends with less than 1.
    const std::int32_t visibleW = x < 0 ? outW + x : outW;
    const std::int32_t visibleH = y < 0 ? outH + y : outH;
    if (visibleW < 1 || visibleH < 1) return;
    // Skips the cut rows and columns in the source: at x = -5 and y = -2 with outW 16, drawing
    // starts at pixel 5 + 32 = 37.
    const std::int32_t offset = (x < 0 ? -x : 0) + outW * (y < 0 ? -y : 0);
    g->drawRGB(block, offset, outW, std::max(x, 0), std::max(y, 0), visibleW, visibleH,
               s.m_hasAlpha != 0);
}

void paintImageModule(ASprite& s, Graphics* g, std::int32_t module, std::int32_t x, std::int32_t y,
                      std::int32_t flags)
{
    const std::int32_t w = unsignedShortAt(s.m_moduleWidth, module);
    const std::int32_t h = unsignedShortAt(s.m_moduleHeight, module);
    if (w == 0 || h == 0 || outsideClip(g, x, y, w, h)) return;
    // The palette number indexes the image cache, so it is checked once here for the sheet, cached
    // and uncached paths alike.
    if (s.m_currentPalette < 0 || s.m_currentPalette >= s.m_paletteCount) return;
    // The sheet flag wins when both flags are set; with neither, the module draws nothing.
    if ((s.m_flags & ASprite::kFlagSheetPicture) != 0) {
        paintFromSheet(s, g, module, x, y, flags);
    } else if ((s.m_flags & ASprite::kFlagModulePixels) != 0) {
        // In this layout the cache has one image per module, at the module's own number, whereas
        // the sheet layout uses only entry 0. An uncached module is decoded again on every draw.
        Image* image = cachedImage(s, s.m_currentPalette, module);
        if (image != nullptr) {
            paintCached(g, image, x, y, flags);
        } else {
            paintUncached(s, g, module, x, y, flags);
        }
    }
}

// Declared early because it and paintFrameModuleAt call each other to follow frame references.
void paintFrameAt(ASprite& s, Graphics* g, std::int32_t frame, std::int32_t x, std::int32_t y,
                  std::int32_t flags, std::int32_t depth);

// Frame module index of frame placed for the frame's origin at (x, y) under flags.
void paintFrameModuleAt(ASprite& s, Graphics* g, std::int32_t frame, std::int32_t index,
                        std::int32_t x, std::int32_t y, std::int32_t flags, std::int32_t depth)
{
    // index counts within the frame, from 0 to the frame's module count less one.
    if (!isFrame(s, frame) || index < 0 || index >= unsignedByteAt(s.m_frameModuleCount, frame))
        return;
    // A frame's modules lie in a row in the frame-module tables: with first entry 40, index 2 is
    // entry 42.
    const std::int32_t k = shortAt(s.m_frameFirstModule, frame) + index;
    if (!isFrameModule(s, k)) return;
    const std::int32_t n = unsignedByteAt(s.m_fmModule, k);
    const std::int32_t ox = s.m_fmOffsetX->data()[k];
    const std::int32_t oy = s.m_fmOffsetY->data()[k];
    const std::int32_t f = s.m_fmFlags->data()[k];
    const bool names = (f & kFrameReference) != 0;
    // A referenced frame is placed by its origin and mirrors its own modules through the flags it
    // receives, so no size is subtracted for it. A bad module number gives size 0 here and is
    // turned away by paintModule.
    const std::int32_t w = names ? 0 : unsignedShortAt(s.m_moduleWidth, n);
    const std::int32_t h = names ? 0 : unsignedShortAt(s.m_moduleHeight, n);
    std::int32_t px = 0, py = 0;
    if ((flags & kRotate) == 0) {
        // Mirroring moves the far edge to the near side, so the width comes off too. With x = 100,
        // ox = 10 and w = 16, the module covers 110 to 125 unflipped and 74 to 89 flipped.
        px = (flags & kFlipX) != 0 ? plus(x, std::int64_t{-ox} - w) : plus(x, ox);
        py = (flags & kFlipY) != 0 ? plus(y, std::int64_t{-oy} - h) : plus(y, oy);
    } else {
        // A quarter turn swaps the axes of the offsets.
        px = (flags & kFlipY) != 0 ? plus(x, std::int64_t{-oy} - h) : plus(x, oy);
        py = (flags & kFlipX) != 0 ? plus(y, std::int64_t{-ox} - w) : plus(y, ox);
    }
    // Exclusive or makes equal flips cancel: a module flipped in X inside a frame flipped in X is
    // drawn unflipped.
    const std::int32_t turned = flags ^ (f & kFlagBits);
    if (names) {
        paintFrameAt(s, g, n, px, py, turned, depth + 1);
    } else {
        s.paintModule(g, n, px, py, turned);
    }
}

void paintFrameAt(ASprite& s, Graphics* g, std::int32_t frame, std::int32_t x, std::int32_t y,
                  std::int32_t flags, std::int32_t depth)
{
    // The outermost frame has depth 0, so references down to depth 64 are still drawn.
    if (depth > kMaxFrameNesting || !isFrame(s, frame)) return;
    const std::int32_t count = unsignedByteAt(s.m_frameModuleCount, frame);
    // Table order is drawing order: later modules cover earlier ones.
    for (std::int32_t i = 0; i < count; ++i) paintFrameModuleAt(s, g, frame, i, x, y, flags, depth);
}

}  // namespace

void ASprite::paintModule(javax_microedition_lcdui_Graphics* g, std::int32_t module, std::int32_t x,
                          std::int32_t y, std::int32_t flags)
{
    // Frame painting does not test g itself; it relies on this check, through which each module is
    // drawn.
    if (g == nullptr || !isModule(*this, module)) return;
    const std::int32_t kind = m_moduleKind->data()[module];
    if (kind == kImage) {
        paintImageModule(*this, g, module, x, y, flags);
    } else {
        paintShape(*this, g, kind, module, x, y);
    }
}

void ASprite::paintFrame(javax_microedition_lcdui_Graphics* g, std::int32_t frame, std::int32_t x,
                         std::int32_t y, std::int32_t flags)
{
    paintFrameAt(*this, g, frame, x, y, flags, 0);
}

void ASprite::paintFrameNoOffset(javax_microedition_lcdui_Graphics* g, std::int32_t frame,
                                 std::int32_t x, std::int32_t y, std::int32_t flags)
{
    paintFrameAt(*this, g, frame, x, y, flags, 0);
}

void ASprite::paintAFrame(javax_microedition_lcdui_Graphics* g, std::int32_t anim,
                          std::int32_t aframe, std::int32_t x, std::int32_t y, std::int32_t flags,
                          std::int32_t anchorX, std::int32_t anchorY)
{
    // aframe counts within the animation; a number past its end draws nothing rather than wrapping
    // round to the start.
    if (!holds(m_animFirstFrame, anim) || aframe < 0 ||
        aframe >= unsignedByteAt(m_animFrameCount, anim)) {
        return;
    }
    const std::int32_t i = shortAt(m_animFirstFrame, anim) + aframe;
    if (!holds(m_afFrame, i) || !holds(m_afOffsetX, i) || !holds(m_afOffsetY, i) ||
        !holds(m_afFlags, i)) {
        return;
    }
    // Animation-frame offsets follow the flips but not the quarter turn.
    const std::int64_t dx =
        (flags & kFlipX) != 0 ? -m_afOffsetX->data()[i] : m_afOffsetX->data()[i];
    const std::int64_t dy =
        (flags & kFlipY) != 0 ? -m_afOffsetY->data()[i] : m_afOffsetY->data()[i];
    // The anchor is subtracted as given and is not flipped. With x = 50, offset 5 and anchorX 3,
    // the frame lands at 52, or at 42 when flipped.
    const std::int32_t fx = plus(x, dx - anchorX);
    const std::int32_t fy = plus(y, dy - anchorY);
    paintFrame(g, unsignedByteAt(m_afFrame, i), fx, fy, flags ^ (m_afFlags->data()[i] & kFlagBits));
}

// Draws a single entry of a frame at the place it would have in the whole frame, so x and y are
// still the frame's origin.
void ASprite::paintFModule(javax_microedition_lcdui_Graphics* g, std::int32_t frame,
                           std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t flags)
{
    paintFrameModuleAt(*this, g, frame, index, x, y, flags, 0);
}

std::int32_t ASprite::getFrameWidth(std::int32_t frame) const
{
    return rectValue(m_frameRects, frame, 2);
}
std::int32_t ASprite::getFrameHeight(std::int32_t frame) const
{
    return rectValue(m_frameRects, frame, 3);
}
// index is a position in the frame-module table as a whole, not within one frame; the frame's
// first entry must already be added.
std::int32_t ASprite::getFModuleOffsetX(std::int32_t index) const
{
    return shortAt(m_fmOffsetX, index);
}
std::int32_t ASprite::getFModuleOffsetY(std::int32_t index) const
{
    return shortAt(m_fmOffsetY, index);
}
// index counts through the animation-frame table of the whole sprite, and the offset comes back
// unflipped.
std::int32_t ASprite::getAFrameOffsetX(std::int32_t index) const
{
    return shortAt(m_afOffsetX, index);
}
std::int32_t ASprite::getAFrameOffsetY(std::int32_t index) const
{
    return shortAt(m_afOffsetY, index);
}
