/*
 * Checks a sprite description and serialises it into the game's binary format. Writer.run first
 * passes the source through a chain of checks and preparation steps that fill in palettes, encoded
 * pictures, frame rectangles and flags, and only when all succeed does writeAll produce bytes. The
 * first failure stops the chain and its text becomes the error. The write functions do no checking
 * of their own: they rely on the earlier steps for ranges, and on the flags for field widths and
 * the sections present.
 */
#include "tools/sprite/SpriteWriter.h"

#include "tools/sprite/SpriteParts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace sprite {
namespace {

constexpr std::size_t kMaxModules = 32767;
// A section count with its top bit set reads as an empty section, and first indices are int16.
constexpr std::size_t kMaxTableEntries = 32767;
// Frame and animation tables store their entry count in one byte.
constexpr std::size_t kMaxPerRecord = 255;
// Frame modules and animation frames name their target in one byte, so a larger table is allowed
// but its later entries cannot be referred to.
constexpr std::int32_t kMaxByteNumber = 255;
constexpr std::int64_t kMaxModulePixels = 36000;
constexpr std::size_t kMaxPalettes = 16;
constexpr std::int32_t kMaxFrameDepth = 32;
// The PNG's length is stored in 16 bits.
constexpr std::size_t kMaxSheetBytes = 65535;

// Bits of the flag word near the start of the sprite. chooseFlags sets them from the data, and the
// write functions test the same bits for field widths, so the header and the layout cannot
// disagree.
constexpr std::uint32_t kFlagSizesShort = 0x10;
constexpr std::uint32_t kFlagModulePositions = 0x20;
constexpr std::uint32_t kFlagLengthsInt = 0x80;
constexpr std::uint32_t kFlagFrameOffsetsShort = 0x400;
constexpr std::uint32_t kFlagAnimOffsetsShort = 0x40000;
constexpr std::uint32_t kFlagModulePixels = 0x1000000;
constexpr std::uint32_t kFlagSheetPicture = 0x20000000;

using Rect = std::array<std::int32_t, 4>;

bool fitsInt16(std::int64_t v)
{
    return v >= std::numeric_limits<std::int16_t>::min() &&
           v <= std::numeric_limits<std::int16_t>::max();
}
bool fitsInt8(std::int64_t v) { return v >= -128 && v <= 127; }
// Shapes are drawn in a colour stored with the module; images and empty modules have none.
bool isShape(ModuleKind k) { return k != ModuleKind::Image && k != ModuleKind::Empty; }
bool isArc(ModuleKind k) { return k == ModuleKind::Arc || k == ModuleKind::FilledArc; }
bool isTriangle(ModuleKind k)
{
    return k == ModuleKind::Triangle || k == ModuleKind::FilledTriangle;
}

std::uint8_t storedKind(ModuleKind kind)
{
    // Indexed by the kind's numeric value, so this table has to follow the order of ModuleKind,
    // and a new kind needs an entry.
    constexpr std::uint8_t kStored[] = {0x00, 0xFF, 0xFE, 0xFC, 0xFB, 0xFD, 0xFA, 0xF9};
    return kStored[static_cast<std::size_t>(kind)];
}

// Appends integers in little-endian order, keeping only the low bytes of a value without any range
// check. Negative values come out as two's complement: -2 in 16 bits is FE FF. Callers must have
// checked ranges first.
class Out {
public:
    void u8(std::int64_t v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::int64_t v) { little(v, 2); }
    void u32(std::int64_t v) { little(v, 4); }
    void value(std::int64_t v, bool wide) { little(v, wide ? 2 : 1); }
    void bytes(const std::vector<std::uint8_t>& b)
    {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
    }
    // Gives access to the buffer itself, so that the palette functions can append to it and run
    // can move it out.
    std::vector<std::uint8_t>& all() { return m_bytes; }

private:
    void little(std::int64_t v, std::int32_t size)
    {
        for (std::int32_t i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_bytes;
};

// Holds the state of one conversion. It refers to the source without copying it, so the source
// must outlive it. Results accumulate in the members, so an object is good for a single run.
class Writer {
public:
    explicit Writer(const SpriteSource& source) : m_src(source) {}

    SpriteBytes run()
    {
        // The order matters, and && stops at the first failure. References are checked before the
        // frame graph uses them as indices; cycles are ruled out before buildRects recurses;
        // module sizes are checked before their pixels are read; palettes exist before pixels are
        // turned into indices; chooseFlags comes last because it looks at the encoded lengths and
        // the rectangles.
        const bool checked = checkCounts() && checkReferences() && checkFrameGraph() &&
                             checkModules() && buildPalettes() && buildPictures() && buildRects() &&
                             chooseFlags();
        if (!checked) return {{}, m_error};
        writeAll();
        return {std::move(m_out.all()), ""};
    }

private:
    // Returns false so that a check can record its message and stop in one return statement.
    bool fail(const std::string& what)
    {
        m_error = what;
        return false;
    }

    // Without modules the picture form is ignored: no palettes are built and no picture section or
    // flag is written.
    bool pictures() const { return m_src.form != PictureForm::None && !m_src.modules.empty(); }
    bool sheet() const { return pictures() && m_src.form == PictureForm::SheetPicture; }
    bool modulePixels() const { return pictures() && m_src.form == PictureForm::ModulePixels; }

    // Checks counts per record and in total. The totals matter because the modules of the frames
    // share one table: 200 frames of 200 modules pass the limit per frame but make 40000 entries,
    // too many for the table.
    bool checkCounts()
    {
        std::size_t frameModules = 0, animationFrames = 0;
        if (m_src.modules.size() > kMaxModules) return fail("more than 32767 modules");
        for (std::size_t f = 0; f < m_src.frames.size(); ++f) {
            if (m_src.frames[f].modules.size() > kMaxPerRecord)
                return fail("frame " + std::to_string(f) + " has more than 255 frame modules");
            frameModules += m_src.frames[f].modules.size();
        }
        for (std::size_t a = 0; a < m_src.animations.size(); ++a) {
            if (m_src.animations[a].frames.size() > kMaxPerRecord)
                return fail("animation " + std::to_string(a) + " has more than 255 frames");
            animationFrames += m_src.animations[a].frames.size();
        }
        for (std::size_t count :
             {m_src.frames.size(), m_src.animations.size(), frameModules, animationFrames}) {
            if (count > kMaxTableEntries) return fail("a table has more than 32767 entries");
        }
        return true;
    }

    bool checkFrameModule(std::size_t f, const FrameModule& fm)
    {
        // The flag decides which table the number belongs to, and so which limit applies.
        const bool isFrame = (fm.flags & kFrameReference) != 0;
        const std::size_t limit = isFrame ? m_src.frames.size() : m_src.modules.size();
        const std::string what = "frame " + std::to_string(f) + " names " +
                                 (isFrame ? "frame " : "module ") + std::to_string(fm.module);
        // The sign is tested before the cast, as a negative number would turn into a huge unsigned
        // one.
        if (fm.module < 0 || static_cast<std::size_t>(fm.module) >= limit)
            return fail(what + " of " + std::to_string(limit));
        if (fm.module > kMaxByteNumber) return fail(what + ", above 255");
        if (!fitsInt16(fm.x) || !fitsInt16(fm.y))
            return fail("frame " + std::to_string(f) + " has an offset outside 16 bits");
        return true;
    }

    // Applies the same rules as checkFrameModule, but the target is always a frame. The duration
    // must fit the one byte it is stored in.
    bool checkAnimationFrame(std::size_t a, const AnimationFrame& af)
    {
        const std::string what =
            "animation " + std::to_string(a) + " names frame " + std::to_string(af.frame);
        if (af.frame < 0 || static_cast<std::size_t>(af.frame) >= m_src.frames.size())
            return fail(what + " of " + std::to_string(m_src.frames.size()));
        if (af.frame > kMaxByteNumber) return fail(what + ", above 255");
        if (af.ticks < 0 || af.ticks > 255)
            return fail("animation " + std::to_string(a) + " has a duration outside 0..255");
        if (!fitsInt16(af.x) || !fitsInt16(af.y))
            return fail("animation " + std::to_string(a) + " has an offset outside 16 bits");
        return true;
    }

    // Later steps index frames and modules with these numbers unchecked, so this has to succeed
    // before any of them runs.
    bool checkReferences()
    {
        for (std::size_t f = 0; f < m_src.frames.size(); ++f) {
            for (const FrameModule& fm : m_src.frames[f].modules) {
                if (!checkFrameModule(f, fm)) return false;
            }
        }
        for (std::size_t a = 0; a < m_src.animations.size(); ++a) {
            for (const AnimationFrame& af : m_src.animations[a].frames) {
                if (!checkAnimationFrame(a, af)) return false;
            }
        }
        return true;
    }

    // OnPath marks frames whose references are still being followed, and Done those that were
    // finished without finding a cycle.
    enum class Visit : std::uint8_t { Unseen, OnPath, Done };

    // Depth-first over frame references, at most kMaxFrameDepth deep: a reference to a frame
    // on the path is a cycle.
    bool visitFrame(std::size_t f, std::int32_t depth)
    {
        if (depth > kMaxFrameDepth)
            return fail("frame " + std::to_string(f) + " nests frames more than 32 deep");
        m_visit[f] = Visit::OnPath;
        for (const FrameModule& fm : m_src.frames[f].modules) {
            if ((fm.flags & kFrameReference) == 0) continue;
            const auto target = static_cast<std::size_t>(fm.module);
            // If frame 0 names frame 1 and frame 1 names frame 0, the walk from 0 meets it again
            // on the path and fails. A frame that names itself is caught too, since it is marked
            // before its references are read.
            if (m_visit[target] == Visit::OnPath)
                return fail("frame " + std::to_string(f) + " leads back to frame " +
                            std::to_string(target));
            // A finished target is not walked again, so a frame shared by many others costs one
            // visit.
            if (m_visit[target] == Visit::Unseen && !visitFrame(target, depth + 1)) return false;
        }
        m_visit[f] = Visit::Done;
        return true;
    }

    bool checkFrameGraph()
    {
        m_visit.assign(m_src.frames.size(), Visit::Unseen);
        // Starts from each frame still unseen, because a cycle may lie among frames that no
        // earlier one refers to.
        for (std::size_t f = 0; f < m_src.frames.size(); ++f) {
            if (m_visit[f] == Visit::Unseen && !visitFrame(f, 1)) return false;
        }
        return true;
    }

    bool checkModule(std::size_t m, const Module& module)
    {
        const std::string name = "module " + std::to_string(m);
        // A triangle is stored by its corners and its width and height are not written, so they
        // are not checked.
        if (!isTriangle(module.kind) && (module.width < 0 || module.height < 0 ||
                                         module.width > 0xFFFF || module.height > 0xFFFF)) {
            return fail(name + " has a size outside 0..65535");
        }
        if (isArc(module.kind) && (!fitsInt16(module.startAngle) || !fitsInt16(module.arcAngle)))
            return fail(name + " has an angle outside 16 bits");
        if (isTriangle(module.kind) && !(fitsInt16(module.x2) && fitsInt16(module.y2) &&
                                         fitsInt16(module.x3) && fitsInt16(module.y3))) {
            return fail(name + " has a corner outside 16 bits");
        }
        // Only images have pixels or a place in the sheet. Which of the two is checked depends on
        // the picture form; with no pictures the size check is enough.
        if (module.kind != ModuleKind::Image) return true;
        if (modulePixels()) return checkModulePixels(name, module);
        if (sheet()) return checkSheetPlace(name, module);
        return true;
    }

    bool checkModulePixels(const std::string& name, const Module& module)
    {
        // Multiplied in 64 bits, since two sizes of up to 65535 can exceed a 32-bit product.
        if (static_cast<std::int64_t>(module.width) * module.height > kMaxModulePixels)
            return fail(name + " has more than 36000 pixels");
        const Picture& p = module.pixels;
        // An image with a zero side passes when its pixel list is empty; buildPictures then stores
        // it with length 0.
        if (p.width != module.width || p.height != module.height ||
            p.argb.size() !=
                static_cast<std::size_t>(module.width) * static_cast<std::size_t>(module.height)) {
            return fail(name + ": its pixels do not match its size");
        }
        return true;
    }

    bool checkSheetPlace(const std::string& name, const Module& module)
    {
        // The position is limited to 16 bits before the sums are evaluated, so adding a size of up
        // to 65535 cannot overflow. The right and bottom edges may touch the sheet's edge.
        const bool inside = module.sheetX >= 0 && module.sheetY >= 0 && fitsInt16(module.sheetX) &&
                            fitsInt16(module.sheetY) &&
                            module.sheetX + module.width <= m_src.sheet.width &&
                            module.sheetY + module.height <= m_src.sheet.height;
        return inside ? true : fail(name + " lies outside the sheet picture");
    }

    bool checkModules()
    {
        for (std::size_t m = 0; m < m_src.modules.size(); ++m) {
            if (!checkModule(m, m_src.modules[m])) return false;
        }
        if (sheet() &&
            (m_src.sheet.width < 1 || m_src.sheet.height < 1 ||
             m_src.sheet.argb.size() != static_cast<std::size_t>(m_src.sheet.width) *
                                            static_cast<std::size_t>(m_src.sheet.height))) {
            return fail("the sheet picture is empty or its pixels do not match its size");
        }
        return true;
    }

    // Every picture whose colours the palettes index, in order.
    std::vector<const Picture*> indexedPictures() const
    {
        std::vector<const Picture*> list;
        if (sheet()) list.push_back(&m_src.sheet);
        for (const Module& module : m_src.modules) {
            if (modulePixels() && module.kind == ModuleKind::Image) list.push_back(&module.pixels);
        }
        return list;
    }

    void collectColours()
    {
        std::vector<std::uint32_t> colours;
        std::unordered_map<std::uint32_t, std::size_t> seen;
        for (const Picture* picture : indexedPictures()) {
            for (std::uint32_t c : picture->argb) {
                // emplace reports whether the colour was new, so palette entries keep the order in
                // which colours first appear.
                if (seen.emplace(c, colours.size()).second) colours.push_back(c);
            }
        }
        // Pictures without a single pixel would give an empty palette, which buildPalettes
        // refuses; one opaque black entry avoids that.
        if (colours.empty()) colours.push_back(0xFF000000);
        m_palettes = {colours};
    }

    // Takes the source's palettes, or collects one from the pictures when there are none. Both
    // ways go through the same limits, so a picture with too many colours for its encoding fails
    // here rather than in the encoder.
    bool buildPalettes()
    {
        if (!pictures()) return true;
        if (m_src.palettes.empty()) {
            collectColours();
        } else {
            m_palettes = m_src.palettes;
        }
        const std::size_t colours = m_palettes[0].size();
        // Module pixels are limited by the index width of their encoding, for example 16 colours
        // with FourBits. The sheet is an 8-bit indexed PNG and can hold 256.
        const std::size_t limit =
            modulePixels() ? static_cast<std::size_t>(parts::maxColours(m_src.encoding)) : 256;
        if (m_palettes.size() > kMaxPalettes) return fail("more than 16 palettes");
        if (colours < 1 || colours > limit)
            return fail("palette 0 has " + std::to_string(colours) + " colours, outside 1.." +
                        std::to_string(limit));
        for (std::size_t p = 0; p < m_palettes.size(); ++p) {
            // The file stores one colour count for all palettes, and pixel indices have to be
            // valid in each of them.
            if (m_palettes[p].size() != colours)
                return fail("palette " + std::to_string(p) + " differs in length from palette 0");
            // The palette format applies to module pixels alone. Sheet palettes are stored with
            // full 8-bit channels, so no colour is refused there.
            for (std::size_t i = 0; modulePixels() && i < colours; ++i) {
                const std::string fault = parts::colourFault(m_src.paletteFormat, m_palettes[p][i]);
                if (!fault.empty())
                    return fail("palette " + std::to_string(p) + " colour " + std::to_string(i) +
                                " " + fault);
            }
        }
        return true;
    }

    // A pixel's index: its exact colour in palette 0, else (module pixels) the entry it rounds
    // to in the palette format.
    bool indicesOf(const Picture& picture, const std::string& name,
                   std::vector<std::uint8_t>& indices)
    {
        std::unordered_map<std::uint32_t, std::uint8_t> exact, rounded;
        const std::vector<std::uint32_t>& palette = m_palettes[0];
        // Goes backwards so that of equal entries the lowest index is written last and wins: if
        // entries 2 and 5 are the same colour, pixels get 2.
        for (std::size_t i = palette.size(); i-- > 0;) {
            exact[palette[i]] = static_cast<std::uint8_t>(i);
            rounded[parts::storedArgb(m_src.paletteFormat, palette[i])] =
                static_cast<std::uint8_t>(i);
        }
        for (std::uint32_t c : picture.argb) {
            auto found = exact.find(c);
            // An exact match comes first, so entries that only become equal by rounding stay
            // distinct for pixels that name them exactly. Otherwise, in Rgb565, a pixel 0xFF111111
            // finds the entry 0xFF101010, since both round to the same value. A sheet pixel has to
            // match exactly.
            if (found == exact.end() && modulePixels()) {
                found = rounded.find(parts::storedArgb(m_src.paletteFormat, c));
                if (found == rounded.end())
                    return fail(name + " uses a colour that palette 0 lacks");
            } else if (found == exact.end()) {
                return fail(name + " uses a colour that palette 0 lacks");
            }
            indices.push_back(found->second);
        }
        return true;
    }

    bool buildPictures()
    {
        if (sheet()) return buildSheet();
        if (!modulePixels()) return true;
        for (std::size_t m = 0; m < m_src.modules.size(); ++m) {
            std::vector<std::uint8_t> indices;
            const Module& module = m_src.modules[m];
            if (module.kind == ModuleKind::Image &&
                !indicesOf(module.pixels, "module " + std::to_string(m), indices))
                return false;
            const auto colours = static_cast<std::int32_t>(m_palettes[0].size());
            // Each module gets an entry, empty for shapes, so that this list stays in step with
            // the modules and writeModulePixels writes a length for each of them.
            m_moduleBytes.push_back(indices.empty()
                                        ? std::vector<std::uint8_t>{}
                                        : parts::encodePixels(m_src.encoding, indices, colours));
        }
        return true;
    }

    bool buildSheet()
    {
        std::vector<std::uint8_t> indices;
        if (!indicesOf(m_src.sheet, "the sheet picture", indices)) return false;
        // The PNG carries palette 0, the one the indices were looked up in. writeSheet adds the
        // palettes after it as separate blocks.
        parts::SheetPng png =
            parts::writeSheetPng(m_src.sheet.width, m_src.sheet.height, indices, m_palettes[0]);
        if (!png.error.empty()) return fail(png.error);
        if (png.bytes.size() > kMaxSheetBytes)
            return fail("the sheet PNG has more than 65535 bytes");
        m_sheetPng = std::move(png.bytes);
        return true;
    }

    // Grows bounds to take in two corners, which may come in either order: a triangle's second or
    // third corner can lie left of or above its first.
    static void widen(Rect& bounds, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1)
    {
        bounds[0] = static_cast<std::int32_t>(std::min<std::int64_t>(bounds[0], std::min(x0, x1)));
        bounds[1] = static_cast<std::int32_t>(std::min<std::int64_t>(bounds[1], std::min(y0, y1)));
        bounds[2] = static_cast<std::int32_t>(std::max<std::int64_t>(bounds[2], std::max(x0, x1)));
        bounds[3] = static_cast<std::int32_t>(std::max<std::int64_t>(bounds[3], std::max(y0, y1)));
    }

    // The box of one frame module as (x0, y0, x1, y1) added into bounds.
    void addFrameModule(const FrameModule& fm, Rect& bounds)
    {
        if ((fm.flags & kFrameReference) != 0) {
            // Recurses through rectOf when the target has no rectangle yet, which ends because
            // checkFrameGraph has refused cycles. The reference stays valid meanwhile, as m_rects
            // has its full size before the first call.
            const Rect& r = rectOf(static_cast<std::size_t>(fm.module));
            return widen(bounds, fm.x + r[0], fm.y + r[1], fm.x + r[0] + r[2], fm.y + r[1] + r[3]);
        }
        const Module& m = m_src.modules[static_cast<std::size_t>(fm.module)];
        if (isTriangle(m.kind)) {
            // The frame module's position is the triangle's first corner and the other two are
            // relative to it, so two calls cover all three.
            widen(bounds, fm.x, fm.y, fm.x + m.x2, fm.y + m.y2);
            return widen(bounds, fm.x, fm.y, fm.x + m.x3, fm.y + m.y3);
        }
        // This flag exchanges the sides: a module of 10 by 20 then covers 20 by 10.
        const bool turned = (fm.flags & 4) != 0;
        widen(bounds, fm.x, fm.y, fm.x + (turned ? m.height : m.width),
              fm.y + (turned ? m.width : m.height));
    }

    // The frame's stored rectangle, or the bounds of its modules when it is left all 0.
    const Rect& rectOf(std::size_t f)
    {
        if (m_rectDone[f]) return m_rects[f];
        const Frame& frame = m_src.frames[f];
        Rect rect = {frame.rect[0], frame.rect[1], frame.rect[2], frame.rect[3]};
        // A frame without modules keeps its zero rectangle; the starting bounds below would
        // otherwise be subtracted from each other and overflow.
        if (rect == Rect{0, 0, 0, 0} && !frame.modules.empty()) {
            // Starts with the bounds inside out, so the first module replaces all four values.
            Rect bounds = {
                std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
            for (const FrameModule& fm : frame.modules) addFrameModule(fm, bounds);
            // Turns corners into position and size: bounds (-4, -8, 12, 8) give the rectangle (-4,
            // -8, 16, 16).
            rect = {bounds[0], bounds[1], bounds[2] - bounds[0], bounds[3] - bounds[1]};
        }
        // Kept for later calls, since buildRects and any number of references may ask for the same
        // frame.
        m_rects[f] = rect;
        m_rectDone[f] = true;
        return m_rects[f];
    }

    bool buildRects()
    {
        m_rects.assign(m_src.frames.size(), Rect{});
        m_rectDone.assign(m_src.frames.size(), false);
        for (std::size_t f = 0; f < m_src.frames.size(); ++f) {
            // Covers given and computed rectangles alike, because modules within range can still
            // span more than 16 bits together.
            for (std::int32_t v : rectOf(f)) {
                if (!fitsInt16(v))
                    return fail("frame " + std::to_string(f) + " has a rectangle outside 16 bits");
            }
        }
        return true;
    }

    // Tells whether offsets and rectangles fit one byte each. Offsets are signed, -128..127, but
    // rectangles are taken as 0..255, so a frame reaching left of or above its origin already
    // needs the wide form. One flag governs both, so a single large value widens them all.
    bool narrowFrameValues() const
    {
        for (const Frame& frame : m_src.frames) {
            for (const FrameModule& fm : frame.modules) {
                if (!fitsInt8(fm.x) || !fitsInt8(fm.y)) return false;
            }
        }
        for (const Rect& rect : m_rects) {
            for (std::int32_t v : rect) {
                if (v < 0 || v > 255) return false;
            }
        }
        return true;
    }

    bool narrowAnimationValues() const
    {
        for (const Animation& animation : m_src.animations) {
            for (const AnimationFrame& af : animation.frames) {
                if (!fitsInt8(af.x) || !fitsInt8(af.y)) return false;
            }
        }
        return true;
    }

    // Picks the narrowest layout that holds the data, unless the source asks for wide fields. It
    // cannot fail and returns true only to fit into run's chain.
    bool chooseFlags()
    {
        bool wideSizes = m_src.wideSizes, positions = false, wideLengths = m_src.wideLengths;
        for (const Module& m : m_src.modules) {
            wideSizes = wideSizes || m.width > 255 || m.height > 255;
            // Positions are left out when every image lies at the sheet's origin; one image
            // elsewhere makes all images store theirs.
            positions = positions || (sheet() && m.kind == ModuleKind::Image &&
                                      (m.sheetX != 0 || m.sheetY != 0));
        }
        // One encoded module longer than 65535 bytes gives every module a 32-bit length.
        for (const std::vector<std::uint8_t>& bytes : m_moduleBytes)
            wideLengths = wideLengths || bytes.size() > 0xFFFF;
        m_flags = (wideSizes ? kFlagSizesShort : 0) | (positions ? kFlagModulePositions : 0) |
                  (wideLengths ? kFlagLengthsInt : 0);
        if (m_src.wideOffsets || !narrowFrameValues()) m_flags |= kFlagFrameOffsetsShort;
        if (m_src.wideOffsets || !narrowAnimationValues()) m_flags |= kFlagAnimOffsetsShort;
        if (modulePixels()) m_flags |= kFlagModulePixels;
        if (sheet()) m_flags |= kFlagSheetPicture;
        return true;
    }

    bool flag(std::uint32_t bit) const { return (m_flags & bit) != 0; }

    // The stored kind comes first, as it tells a reader which of the following fields are present.
    // Shapes add a colour, images a sheet position if the flag is set, arcs their two angles, and
    // triangles have corners in place of a size.
    void writeModule(const Module& m)
    {
        m_out.u8(storedKind(m.kind));
        if (isShape(m.kind)) m_out.u32(m.colour);
        if (m.kind == ModuleKind::Image && flag(kFlagModulePositions)) {
            m_out.u16(m.sheetX);
            m_out.u16(m.sheetY);
        }
        if (!isTriangle(m.kind)) {
            m_out.value(m.width, flag(kFlagSizesShort));
            m_out.value(m.height, flag(kFlagSizesShort));
        }
        if (isArc(m.kind)) {
            m_out.u16(m.startAngle);
            m_out.u16(m.arcAngle);
        }
        if (isTriangle(m.kind)) {
            for (std::int32_t v : {m.x2, m.y2, m.x3, m.y3}) m_out.u16(v);
        }
    }

    // Writes three tables: the modules of all frames in one list, a record per frame, and the
    // rectangles. The list is ordered by frame, so a count and a first index are enough to find a
    // frame's part.
    void writeFrames()
    {
        const bool wide = flag(kFlagFrameOffsetsShort);
        std::size_t count = 0;
        for (const Frame& frame : m_src.frames) count += frame.modules.size();
        m_out.u16(static_cast<std::int64_t>(count));
        for (const Frame& frame : m_src.frames) {
            for (const FrameModule& fm : frame.modules) {
                m_out.u8(fm.module);
                m_out.value(fm.x, wide);
                m_out.value(fm.y, wide);
                m_out.u8(fm.flags);
            }
        }
        m_out.u16(static_cast<std::int64_t>(m_src.frames.size()));
        std::size_t first = 0;
        for (const Frame& frame : m_src.frames) {
            m_out.u8(static_cast<std::int64_t>(frame.modules.size()));
            m_out.u8(0);
            // The running total is the index of the frame's first module: frames with 2, 3 and 1
            // modules get 0, 2 and 5. checkCounts keeps it within 16 bits.
            m_out.u16(static_cast<std::int64_t>(first));
            first += frame.modules.size();
        }
        for (const Rect& rect : m_rects) {
            for (std::int32_t v : rect) m_out.value(v, wide);
        }
    }

    // Uses the same scheme as writeFrames, a joint list followed by count and first index, but
    // with its own width flag and without rectangles.
    void writeAnimations()
    {
        const bool wide = flag(kFlagAnimOffsetsShort);
        std::size_t count = 0;
        for (const Animation& animation : m_src.animations) count += animation.frames.size();
        m_out.u16(static_cast<std::int64_t>(count));
        for (const Animation& animation : m_src.animations) {
            for (const AnimationFrame& af : animation.frames) {
                m_out.u8(af.frame);
                m_out.u8(af.ticks);
                m_out.value(af.x, wide);
                m_out.value(af.y, wide);
                m_out.u8(af.flags);
            }
        }
        m_out.u16(static_cast<std::int64_t>(m_src.animations.size()));
        std::size_t first = 0;
        for (const Animation& animation : m_src.animations) {
            m_out.u8(static_cast<std::int64_t>(animation.frames.size()));
            m_out.u8(0);
            m_out.u16(static_cast<std::int64_t>(first));
            first += animation.frames.size();
        }
    }

    void writeModulePixels()
    {
        m_out.u16(static_cast<std::uint16_t>(m_src.paletteFormat));
        m_out.u8(static_cast<std::int64_t>(m_palettes.size()));
        // The count has one byte, so 256 colours are stored as 0. That is unambiguous, because
        // buildPalettes refuses an empty palette.
        m_out.u8(static_cast<std::int64_t>(m_palettes[0].size() & 0xFF));
        for (const std::vector<std::uint32_t>& palette : m_palettes) {
            for (std::uint32_t c : palette)
                parts::appendStoredColour(m_out.all(), m_src.paletteFormat, c);
        }
        m_out.u16(static_cast<std::uint16_t>(m_src.encoding));
        // Each module's data follows its own length, in module order; shapes contribute just a
        // zero length.
        for (const std::vector<std::uint8_t>& bytes : m_moduleBytes) {
            if (flag(kFlagLengthsInt)) {
                m_out.u32(static_cast<std::int64_t>(bytes.size()));
            } else {
                m_out.u16(static_cast<std::int64_t>(bytes.size()));
            }
            m_out.bytes(bytes);
        }
    }

    void writeSheet()
    {
        m_out.u16(static_cast<std::int64_t>(m_sheetPng.size()));
        m_out.bytes(m_sheetPng);
        m_out.u8(static_cast<std::int64_t>(m_palettes.size()));
        // As with module pixels, 0 stands for 256 colours. The blocks that follow carry no
        // lengths, so their size comes from this count.
        m_out.u8(static_cast<std::int64_t>(m_palettes[0].size() & 0xFF));
        for (const std::vector<std::uint32_t>& palette : m_palettes)
            parts::appendPaletteBlock(m_out.all(), palette);
    }

    // Fixes the order of the sections. It must run after the whole chain of checks, and at most
    // one of the two picture sections is written, since a source has a single form.
    void writeAll()
    {
        m_out.u16(1);
        m_out.u32(m_flags);
        m_out.u16(static_cast<std::int64_t>(m_src.modules.size()));
        for (const Module& m : m_src.modules) writeModule(m);
        writeFrames();
        writeAnimations();
        if (modulePixels()) writeModulePixels();
        if (sheet()) writeSheet();
    }

    const SpriteSource& m_src;
    std::string m_error;
    std::vector<Visit> m_visit;
    std::vector<std::vector<std::uint32_t>> m_palettes;
    std::vector<std::vector<std::uint8_t>> m_moduleBytes;
    std::vector<std::uint8_t> m_sheetPng;
    // Filled on demand by rectOf, with m_rectDone telling a computed rectangle from the initial
    // zeros, which are also a valid result.
    std::vector<Rect> m_rects;
    std::vector<bool> m_rectDone;
    std::uint32_t m_flags = 0;
    Out m_out;
};

}  // namespace

SpriteBytes writeSprite(const SpriteSource& source) { return Writer(source).run(); }

}  // namespace sprite
