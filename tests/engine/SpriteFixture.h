/*
 * Collects modules, frames, animations and palettes in plain vectors, then copies them into the
 * runtime arrays of a new sprite. Each adding call returns the number by which later calls refer
 * to its item, so modules come before the frames that use them and frames before animations. The
 * font helpers put a metrics frame, a missing-character frame and glyph frames on the same builder
 * and attach a character map. Canvas supplies the target to draw on and turns the result into
 * values a test can compare.
 */
#pragma once

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Builds ASpriteEx objects table by table, as the loader leaves them, for tests, benchmarks
// and fuzz targets. Image modules hold ARGB pixels: palette 0 is their colours in order of first
// use, stored one index byte a pixel (encoding 0x5602); further palettes recolour palette 0.
// Needs a started runtime; the sprite is only as safe from the collector as its holder makes it.
namespace spritefixture {

// Module and flags end up in signed bytes and the offsets in shorts, so larger values wrap when
// the sprite is built.
struct FrameModule {
    std::int32_t module = 0;  // a frame with flag 0x10
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t flags = 0;
};

struct AnimationFrame {
    std::int32_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t flags = 0;
};

// Cached makes build() add ready-made images for each palette; Uncached leaves the sprite with
// index bytes and palettes only.
enum class Pictures { Uncached, Cached };

// Keeps the low 16 bits: 40000 is stored as -25536.
inline ShortArray* shortArrayOf(const std::vector<std::int32_t>& values)
{
    ShortArray* array = newShortArray(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        array->data()[i] = static_cast<std::int16_t>(values[i]);
    return array;
}

// Keeps the low 8 bits: 200 is stored as -56, so a reader of counts or indices above 127 has to
// mask with 0xFF.
inline ByteArray* byteArrayOf(const std::vector<std::int32_t>& values)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        array->data()[i] = static_cast<std::int8_t>(values[i]);
    return array;
}

inline IntArray* intArrayOf(const std::vector<std::int32_t>& values)
{
    IntArray* array = newIntArray(static_cast<std::int32_t>(values.size()));
    std::copy(values.begin(), values.end(), array->data());
    return array;
}

// Items are only appended, and build() is const, so one builder can produce several sprites, for
// example a cached and an uncached one with the same content.
class SpriteBuilder {
public:
    // Module numbers, frame numbers and animation numbers count up from 0 in call order.
    std::int32_t image(std::int32_t w, std::int32_t h, const std::vector<std::uint32_t>& argb)
    {
        std::vector<std::int32_t> indices;
        // Colours are numbered across the whole sprite, not per image: after an image of red and
        // blue, a later blue pixel is again index 1. argb must hold w * h pixels row by row, since
        // fillCache reads that many from the module's offset.
        for (std::uint32_t colour : argb) indices.push_back(indexOf(colour));
        return add(ASprite::kImage, w, h, 0, indices);
    }
    std::int32_t solid(std::int32_t w, std::int32_t h, std::uint32_t colour)
    {
        return image(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour));
    }
    // Shapes; params are the arc's two angles or the triangle's four corner offsets.
    std::int32_t shape(ASprite::ModuleKind kind, std::uint32_t colour, std::int32_t w,
                       std::int32_t h, const std::vector<std::int32_t>& params = {})
    {
        if (!params.empty()) {
            // Pairs of module number and first parameter, written only for shapes that have
            // parameters. The number is the one add() is about to give, so this must run before
            // it. If module 2 is the first such shape, with two angles, its pair is (2, 0) and the
            // next shape's parameters start at 2.
            m_shapeIndex.push_back(static_cast<std::int32_t>(m_kinds.size()));
            m_shapeIndex.push_back(static_cast<std::int32_t>(m_shapeParams.size()));
            m_shapeParams.insert(m_shapeParams.end(), params.begin(), params.end());
        }
        return add(kind, w, h, colour, {});
    }
    std::int32_t frame(const std::vector<FrameModule>& modules, std::int32_t width = 0,
                       std::int32_t height = 0)
    {
        m_frameCounts.push_back(static_cast<std::int32_t>(modules.size()));
        // Taken before the insert, so it points at the frame's first entry in m_fms. Frames of 3
        // and 2 modules get counts 3, 2 and first entries 0, 3.
        m_frameFirst.push_back(static_cast<std::int32_t>(m_fms.size()));
        m_fms.insert(m_fms.end(), modules.begin(), modules.end());
        // Four values a frame. The rectangle is what the caller passes, not measured from the
        // modules, so by default it is empty.
        m_rects.insert(m_rects.end(), {0, 0, width, height});
        return static_cast<std::int32_t>(m_frameCounts.size()) - 1;
    }
    std::int32_t animation(const std::vector<AnimationFrame>& frames)
    {
        m_animCounts.push_back(static_cast<std::int32_t>(frames.size()));
        // The same count and first-entry scheme as for frames, here into m_afs.
        m_animFirst.push_back(static_cast<std::int32_t>(m_afs.size()));
        m_afs.insert(m_afs.end(), frames.begin(), frames.end());
        return static_cast<std::int32_t>(m_animCounts.size()) - 1;
    }
    // A further palette: palette 0 with the colours of changes replaced.
    void addPalette(const std::map<std::uint32_t, std::uint32_t>& changes)
    {
        // The first call makes palette 1. The changes are applied when the palette is built, so
        // colours added after this call are replaced too.
        m_recolours.push_back(changes);
    }

    ASpriteEx* build(Pictures pictures = Pictures::Uncached) const
    {
        ASpriteEx* s = newObject<ASpriteEx>();
        // The order matters for the cache: fillCache reads the module count set by fillModules and
        // the palette count set by fillPalettes.
        fillModules(*s);
        fillFrames(*s);
        fillAnimations(*s);
        fillPalettes(*s);
        if (pictures == Pictures::Cached) fillCache(*s);
        return s;
    }

    std::vector<std::uint32_t> paletteColours(std::size_t p) const
    {
        std::vector<std::uint32_t> colours = m_colours;
        if (p == 0) return colours;
        for (std::uint32_t& c : colours) {
            // m_recolours has no entry for palette 0, hence p - 1. Each colour is looked up once,
            // by its palette 0 value: with A to B and B to C, A becomes B and not C. Length and
            // order stay those of m_colours, so one set of pixel indices fits every palette.
            auto found = m_recolours[p - 1].find(c);
            if (found != m_recolours[p - 1].end()) c = found->second;
        }
        return colours;
    }

private:
    std::int32_t indexOf(std::uint32_t colour)
    {
        auto found = std::find(m_colours.begin(), m_colours.end(), colour);
        if (found != m_colours.end()) return static_cast<std::int32_t>(found - m_colours.begin());
        m_colours.push_back(colour);
        return static_cast<std::int32_t>(m_colours.size()) - 1;
    }

    std::int32_t add(std::int32_t kind, std::int32_t w, std::int32_t h, std::uint32_t colour,
                     const std::vector<std::int32_t>& indices)
    {
        m_kinds.push_back(kind);
        m_widths.push_back(w);
        m_heights.push_back(h);
        m_moduleColours.push_back(static_cast<std::int32_t>(colour));
        // The offset is taken before the pixels go in. A shape adds none and so shares its offset
        // with the next module: a 2x2 image, a shape and a 1x3 image get 0, 4 and 4.
        m_offsets.push_back(static_cast<std::int32_t>(m_pixels.size()));
        m_pixels.insert(m_pixels.end(), indices.begin(), indices.end());
        return static_cast<std::int32_t>(m_kinds.size()) - 1;
    }

    void fillModules(ASprite& s) const
    {
        s.m_moduleCount = static_cast<std::int32_t>(m_kinds.size());
        s.m_moduleKind = byteArrayOf(m_kinds);
        s.m_moduleWidth = shortArrayOf(m_widths);
        s.m_moduleHeight = shortArrayOf(m_heights);
        s.m_moduleX = shortArrayOf(std::vector<std::int32_t>(m_kinds.size(), 0));
        s.m_moduleY = shortArrayOf(std::vector<std::int32_t>(m_kinds.size(), 0));
        s.m_moduleColour = intArrayOf(m_moduleColours);
        s.m_shapeParams = shortArrayOf(m_shapeParams);
        s.m_shapeIndex = shortArrayOf(m_shapeIndex);
        s.m_moduleData = byteArrayOf(m_pixels);
        // Offsets are kept as ints because the pixels of all images together can pass the range of
        // a short.
        s.m_moduleDataOffset = intArrayOf(m_offsets);
        s.m_flags = ASprite::kFlagModulePixels | ASprite::kFlagFrameOffsetsShort;
    }

    void fillFrames(ASprite& s) const
    {
        // The list of structs is split into four arrays in the same order, so one index from
        // m_frameFirstModule fits all of them.
        std::vector<std::int32_t> modules, xs, ys, flags;
        for (const FrameModule& fm : m_fms) {
            modules.push_back(fm.module);
            xs.push_back(fm.x);
            ys.push_back(fm.y);
            flags.push_back(fm.flags);
        }
        s.m_frameModuleCount = byteArrayOf(m_frameCounts);
        s.m_frameFirstModule = shortArrayOf(m_frameFirst);
        s.m_frameRects = shortArrayOf(m_rects);
        s.m_fmModule = byteArrayOf(modules);
        s.m_fmOffsetX = shortArrayOf(xs);
        s.m_fmOffsetY = shortArrayOf(ys);
        s.m_fmFlags = byteArrayOf(flags);
    }

    void fillAnimations(ASprite& s) const
    {
        std::vector<std::int32_t> frames, xs, ys, flags;
        for (const AnimationFrame& af : m_afs) {
            frames.push_back(af.frame);
            xs.push_back(af.x);
            ys.push_back(af.y);
            flags.push_back(af.flags);
        }
        s.m_animFrameCount = byteArrayOf(m_animCounts);
        s.m_animFirstFrame = shortArrayOf(m_animFirst);
        s.m_afFrame = byteArrayOf(frames);
        // Every animation frame gets time 1; the builder has no way to set another.
        s.m_afTime = byteArrayOf(std::vector<std::int32_t>(frames.size(), 1));
        s.m_afOffsetX = shortArrayOf(xs);
        s.m_afOffsetY = shortArrayOf(ys);
        s.m_afFlags = byteArrayOf(flags);
    }

    void fillPalettes(ASprite& s) const
    {
        const std::size_t count = 1 + m_recolours.size();
        // The array always has kMaxPalettes slots, of which the first count are filled. The
        // builder must not be given more palettes than that.
        s.m_palettes = newObjectArray(ASprite::kMaxPalettes);
        for (std::size_t p = 0; p < count; ++p) {
            std::vector<std::int32_t> colours;
            for (std::uint32_t c : paletteColours(p)) {
                colours.push_back(static_cast<std::int32_t>(c));
                // One colour that is not fully opaque, in whichever palette, marks the whole
                // sprite: 0x80FF0000 gives 0x80 here and sets it.
                if (c >> 24 != 0xFF) s.m_hasAlpha = 1;
            }
            // A sprite made of shapes only has no colours. It still gets a palette with one entry,
            // in step with the minimum of 1 in m_colourCount.
            if (colours.empty()) colours.push_back(0);
            IntArray* palette = intArrayOf(colours);
            s.m_palettes->data()[p] = palette;
        }
        s.m_paletteCount = static_cast<std::int32_t>(count);
        s.m_colourCount = std::max<std::int32_t>(1, static_cast<std::int32_t>(m_colours.size()));
        s.m_pixelEncoding = 0x5602;
    }

    // Per palette an image of each image module, made from the module's colours.
    void fillCache(ASprite& s) const
    {
        s.m_imageCache = newObjectArray(s.m_paletteCount);
        for (std::int32_t p = 0; p < s.m_paletteCount; ++p) {
            ObjectArray* images = newObjectArray(s.m_moduleCount);
            // Stored before the images are made, so that the sprite reaches the array while the
            // loop goes on allocating.
            s.m_imageCache->data()[p] = images;
            const std::vector<std::uint32_t> colours = paletteColours(static_cast<std::size_t>(p));
            for (std::int32_t m = 0; m < s.m_moduleCount; ++m) {
                const std::int32_t count = m_widths[m] * m_heights[m];
                // Shapes and images without area keep a null entry, so the array can still be
                // indexed by module number.
                if (m_kinds[m] != ASprite::kImage || count == 0) continue;
                std::vector<std::int32_t> argb;
                bool alpha = false;
                for (std::int32_t i = 0; i < count; ++i) {
                    // Uses the builder's own int indices rather than the sprite's bytes, so an
                    // index above 127 needs no masking here.
                    argb.push_back(static_cast<std::int32_t>(colours[m_pixels[m_offsets[m] + i]]));
                    // Alpha is decided per image and palette, unlike the sprite's single flag: an
                    // opaque image stays opaque beside a translucent one.
                    alpha = alpha || colours[m_pixels[m_offsets[m] + i]] >> 24 != 0xFF;
                }
                using Image = javax_microedition_lcdui_Image;
                Image* image =
                    Image::createRGBImage(intArrayOf(argb), m_widths[m], m_heights[m], alpha);
                images->data()[m] = image;
            }
        }
    }

    // The first five run in parallel, one entry per module; m_offsets points into m_pixels, where
    // all images lie one after another.
    std::vector<std::int32_t> m_kinds, m_widths, m_heights, m_moduleColours, m_offsets, m_pixels;
    std::vector<std::int32_t> m_shapeParams, m_shapeIndex;
    std::vector<std::int32_t> m_frameCounts, m_frameFirst, m_rects;
    std::vector<FrameModule> m_fms;
    std::vector<std::int32_t> m_animCounts, m_animFirst;
    std::vector<AnimationFrame> m_afs;
    std::vector<std::uint32_t> m_colours;
    std::vector<std::map<std::uint32_t, std::uint32_t>> m_recolours;
};

// A tiny font. Frame 0 holds the metrics, frame 1 is the glyph of a missing character, then one
// frame per glyph: its first frame module an empty module at (advance, 0), then a solid block
// of width x ascent pixels of colour standing on the origin (or rows pixels below it).
struct Glyph {
    char16_t c = 0;
    std::int32_t advance = 0;
    // With width 0 the glyph has no block but still advances, as a space does.
    std::int32_t width = 0;
    std::uint32_t colour = 0;
    std::int32_t rows = 0;  // else a block of that many rows from the origin down (an underscore)
};

struct FontLayout {
    std::int32_t ascent = 4;
    std::int32_t descent = 1;
    std::int32_t lineSpacing = 2;
    // Must be at least 1, since charMapOf takes the character code modulo this.
    std::int32_t buckets = 3;
    std::uint32_t missingColour = 0xFFFFFFFF;
    std::vector<Glyph> glyphs;
    // Further palettes of the glyph colours.
    std::vector<std::map<std::uint32_t, std::uint32_t>> palettes;
};

// Frames 0 and 1 are taken, so glyph g of the layout is frame 2 + g.
inline constexpr std::int32_t kFirstGlyphFrame = 2;
inline constexpr std::int32_t kMissingAdvance = 4;

// The character map item: the first pair of each bucket in the header, the other pairs in
// one block per bucket. A bucket without characters holds (0, 1).
inline std::vector<std::int32_t> charMapOf(const FontLayout& font)
{
    // With 3 buckets and the glyphs A (65), B (66) and D (68), A and D fall in bucket 2 and B in
    // bucket 0. The header is 3, then 66 3, 0 1 and 65 2; the one block is 2 1 68 4: bucket,
    // number of further pairs, then the pairs.
    const std::int32_t n = font.buckets;
    std::vector<std::vector<std::int32_t>> buckets(static_cast<std::size_t>(n));
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        auto& bucket = buckets[font.glyphs[g].c % n];
        // The bucket comes from the unsigned code, while the stored key is signed: 0x8001 goes to
        // bucket 0 of 3 but is kept as -32767.
        bucket.push_back(static_cast<std::int16_t>(font.glyphs[g].c));
        bucket.push_back(kFirstGlyphFrame + static_cast<std::int32_t>(g));
    }
    std::vector<std::int32_t> map = {n};
    for (auto& bucket : buckets) {
        // The filler leads to frame 1, the missing character. It is written back to the bucket,
        // which then has just one pair and gets no block below.
        if (bucket.empty()) bucket = {0, 1};
        map.insert(map.end(), bucket.begin(), bucket.begin() + 2);
    }
    for (std::int32_t b = 0; b < n; ++b) {
        const auto& bucket = buckets[b];
        if (bucket.size() <= 2) continue;
        map.push_back(b);
        map.push_back(static_cast<std::int32_t>(bucket.size() / 2 - 1));
        map.insert(map.end(), bucket.begin() + 2, bucket.end());
    }
    return map;
}

inline SpriteBuilder fontBuilder(const FontLayout& font)
{
    SpriteBuilder b;
    // One empty module serves all frames; only its offsets in a frame carry meaning.
    const std::int32_t empty = b.shape(ASprite::kEmpty, 0, 0, 0);
    // The metrics are the y offsets of three empty modules: -4, 1 and 3 with the default layout.
    b.frame({{empty, 0, -font.ascent},
             {empty, 0, font.descent},
             {empty, 0, font.descent + font.lineSpacing}});
    // One column narrower than the advance, so that neighbouring missing characters stay apart.
    const std::int32_t box = b.solid(kMissingAdvance - 1, font.ascent, font.missingColour);
    b.frame({{empty, kMissingAdvance, 0}, {box, 0, -font.ascent}});
    for (const Glyph& g : font.glyphs) {
        const std::int32_t rows = g.rows > 0 ? g.rows : font.ascent;
        const std::int32_t block = g.width > 0 ? b.solid(g.width, rows, g.colour) : empty;
        // The advance module must come first. With ascent 4 a normal block covers rows -4 to -1,
        // just above the origin; one with rows set starts at row 0 and goes down.
        b.frame({{empty, g.advance, 0}, {block, 0, g.rows > 0 ? 0 : -font.ascent}});
    }
    for (const auto& changes : font.palettes) b.addPalette(changes);
    return b;
}

// The font with its character map set.
inline ASpriteEx* buildFont(const FontLayout& font, Pictures pictures = Pictures::Cached)
{
    // Unlike SpriteBuilder::build, this caches pictures unless told otherwise.
    ASpriteEx* s = fontBuilder(font).build(pictures);
    s->setCharMap(shortArrayOf(charMapOf(font)));
    return s;
}

// A black mutable target and its Graphics, read back pixel by pixel as RGB565. The holder keeps
// target and graphics reachable.
struct Canvas {
    javax_microedition_lcdui_Image* target = nullptr;
    javax_microedition_lcdui_Graphics* graphics = nullptr;

    static Canvas make(std::int32_t width, std::int32_t height)
    {
        Canvas c;
        c.target = javax_microedition_lcdui_Image::createImage(width, height);
        c.graphics = c.target->getGraphics();
        return c;
    }
    std::uint16_t at(std::int32_t x, std::int32_t y) const
    {
        // Rows are rowPixels() apart, which need not equal the width. Coordinates are not checked,
        // so they must lie inside the target.
        return target->pixels()[y * target->rowPixels() + x];
    }
    void clear() const
    {
        // The clip is opened first, as a smaller one left by a test would limit the fill.
        // Afterwards the full clip and colour 0 remain set.
        graphics->setClip(0, 0, target->m_width, target->m_height);
        graphics->setColor(0);
        graphics->fillRect(0, 0, target->m_width, target->m_height);
    }
    // Black is the background here, so a canvas with only black drawing on it also counts as
    // blank.
    bool blank() const { return bounds(0) == "none"; }
    // The smallest rectangle "x,y wxh" holding every pixel that is not background ("none").
    std::string bounds(std::uint16_t background = 0) const
    {
        // Starts inside out, so the first differing pixel sets all four edges; right stays -1 if
        // there is none. The edges are inclusive, hence the + 1 below: pixels (2, 1) and (4, 3)
        // give "2,1 3x3".
        std::int32_t left = target->m_width, top = target->m_height, right = -1, bottom = -1;
        for (std::int32_t y = 0; y < target->m_height; ++y) {
            for (std::int32_t x = 0; x < target->m_width; ++x) {
                if (at(x, y) == background) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return "none";
        return std::to_string(left) + "," + std::to_string(top) + " " +
               std::to_string(right - left + 1) + "x" + std::to_string(bottom - top + 1);
    }
    // Every pixel, for comparing two drawings.
    std::vector<std::uint16_t> pixels() const
    {
        const std::uint16_t* p = target->pixels();
        // Copies whole rows of rowPixels(), so compare only canvases of the same size.
        return {p, p + target->rowPixels() * target->m_height};
    }
};

// Drops alpha and the low bits of each channel, keeping 5, 6 and 5: 0xFFFF8040 becomes 0xFC08.
inline constexpr std::uint16_t rgb565(std::uint32_t argb)
{
    return static_cast<std::uint16_t>((argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) |
                                      (argb >> 3 & 0x001F));
}

}  // namespace spritefixture
