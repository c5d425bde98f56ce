/*
 * Reads a sprite from a byte array into ASprite's tables, and accepts it only if its parts agree
 * with each other. ASprite::load clears the sprite and runs a SpriteLoad, which pulls the sections
 * in their stored order through one SpriteReader: header, modules, frame modules, frames,
 * animation frames, animations. Cross references are checked once all of these are in, and the
 * image data comes last. A step that fails records one message and returns false, which ends the
 * load; the message is then logged and the sprite cleared, so no half-read sprite remains.
 */
#include "engine/ASprite.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Bit of a frame module's flags byte: when set, its module byte names another frame, not a module.
constexpr std::int32_t kFrameReference = 0x10;
// Frame references nest at most this deep, and drawing one frame reaches at most this many
// modules: deeper or wider data would exhaust the painter's stack or time.
constexpr std::int32_t kMaxFrameDepth = 32;
constexpr std::int64_t kMaxPaintedModules = 1 << 16;
// The sheet picture: signature and IHDR, then PLTE's length, type, data and CRC.
constexpr std::int32_t kPlteChunkAt = 33;
// 33 is the 8 signature bytes plus the 25 of a whole IHDR chunk; PLTE's data begins 8 bytes later,
// past its length and type.
constexpr std::int32_t kPlteDataAt = 41;

// Bounds-checked little-endian reads over data[position..]; every read past the end fails
// and leaves the position where it was.
class SpriteReader {
public:
    // Null data gives an end of 0, so reads of one byte or more fail. The start position is taken
    // unchecked; a negative one is refused at each read.
    SpriteReader(ByteArray* data, std::int32_t position)
        : m_data(data), m_position(position), m_end(data != nullptr ? data->m_length : 0)
    {
    }

    std::int32_t position() const { return m_position; }
    bool atEnd() const { return m_position >= m_end; }
    bool has(std::int64_t bytes) const
    {
        // Comparing with what is left, in 64 bits, cannot overflow the way position + bytes could.
        // A position already past the end gives a negative rest, so even 0 bytes are refused
        // there.
        return bytes >= 0 && bytes <= static_cast<std::int64_t>(m_end) - m_position;
    }

    // Takes at most 4 bytes, lowest first: 34 12 gives 0x1234. A failed read leaves value at 0.
    bool unsignedValue(std::int32_t bytes, std::uint32_t& value)
    {
        value = 0;
        if (m_position < 0 || !has(bytes)) return false;
        const auto* in = reinterpret_cast<const std::uint8_t*>(m_data->data()) + m_position;
        for (std::int32_t i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
        m_position += bytes;
        return true;
    }

    bool u8(std::int32_t& value) { return narrow(1, value); }
    bool u16(std::int32_t& value) { return narrow(2, value); }
    bool s16(std::int32_t& value) { return signedValue(2, value); }
    // One value of a field that is signed 16-bit when wide, else signed 8-bit.
    bool offset(bool wide, std::int32_t& value) { return signedValue(wide ? 2 : 1, value); }

    bool u32(std::uint32_t& value) { return unsignedValue(4, value); }

    bool skip(std::int64_t bytes)
    {
        if (m_position < 0 || !has(bytes)) return false;
        m_position += static_cast<std::int32_t>(bytes);
        return true;
    }

    // Copies length bytes to target[at..]; target must hold them.
    bool copyTo(ByteArray* target, std::int32_t at, std::int32_t length)
    {
        if (m_position < 0 || !has(length) || target == nullptr || at < 0 ||
            at > target->m_length - length)
            return false;
        // The guard keeps a length of 0 from touching m_data, which may be null.
        if (length > 0)
            std::memcpy(target->data() + at, m_data->data() + m_position,
                        static_cast<std::size_t>(length));
        m_position += length;
        return true;
    }

private:
    bool narrow(std::int32_t bytes, std::int32_t& value)
    {
        std::uint32_t raw = 0;
        const bool ok = unsignedValue(bytes, raw);
        value = static_cast<std::int32_t>(raw);
        return ok;
    }

    // Sign-extends from the width read: the single byte 0xFE and the pair FE FF both give -2.
    bool signedValue(std::int32_t bytes, std::int32_t& value)
    {
        std::uint32_t raw = 0;
        const bool ok = unsignedValue(bytes, raw);
        value = bytes == 1 ? static_cast<std::int8_t>(raw) : static_cast<std::int16_t>(raw);
        return ok;
    }

    ByteArray* m_data;
    std::int32_t m_position;
    std::int32_t m_end;
};

// Maps the stored kind byte to ASprite's own constant. Other bytes give -1, which module() reports
// as a fault; guessing a kind would misplace all later reads, since the record's length depends on
// it.
std::int32_t kindOf(std::int32_t stored)
{
    switch (stored) {
    case 0x00: return ASprite::kImage;
    case 0xFF: return ASprite::kRect;
    case 0xFE: return ASprite::kFilledRect;
    case 0xFC: return ASprite::kArc;
    case 0xFB: return ASprite::kFilledArc;
    case 0xFD: return ASprite::kEmpty;
    case 0xFA: return ASprite::kTriangle;
    case 0xF9: return ASprite::kFilledTriangle;
    default: return -1;
    }
}

bool knownPaletteFormat(std::int32_t format)
{
    return format == 0x8888 || format == 0x4444 || format == 0x5515 || format == 0x6505;
}

// Chunk lengths in the picture are big-endian, unlike the sprite's own fields. There is no bounds
// check here, so the caller must have tested the length first.
std::uint32_t bigEndianAt(const ByteArray* data, std::int32_t at)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(data->data()) + at;
    return static_cast<std::uint32_t>(in[0]) << 24 | in[1] << 16 | in[2] << 8 | in[3];
}

bool chunkTypeAt(const ByteArray* data, std::int32_t at, const char* type)
{
    return std::memcmp(data->data() + at, type, 4) == 0;
}

// Every table of the sprite null and every count 0; the text fields stay.
void clearTables(ASprite& s)
{
    s.m_moduleCount = 0;
    s.m_moduleX = s.m_moduleY = s.m_moduleWidth = s.m_moduleHeight = nullptr;
    s.m_shapeParams = s.m_shapeIndex = nullptr;
    s.m_frameModuleCount = nullptr;
    s.m_frameFirstModule = s.m_frameRects = nullptr;
    s.m_fmModule = s.m_fmFlags = nullptr;
    s.m_fmOffsetX = s.m_fmOffsetY = nullptr;
    s.m_animFrameCount = s.m_afFrame = s.m_afTime = s.m_afFlags = nullptr;
    s.m_animFirstFrame = s.m_afOffsetX = s.m_afOffsetY = nullptr;
    s.m_moduleData = s.m_paletteBlocks = s.m_moduleKind = nullptr;
    s.m_moduleDataOffset = s.m_moduleColour = nullptr;
    s.m_flags = 0;
    s.m_palettes = s.m_imageCache = nullptr;
    s.m_paletteCount = s.m_colourCount = s.m_currentPalette = 0;
    s.m_hasAlpha = 0;
    s.m_pixelEncoding = 0;
    s.m_indexMask = s.m_indexBits = 0;
}

// One load: reads the sections into the sprite and checks what they say of each other. Each
// step returns false after recording the fault.
class SpriteLoad {
public:
    SpriteLoad(ASprite& sprite, ByteArray* data, std::int32_t offset)
        : m_s(sprite), m_in(data, offset), m_data(data)
    {
    }

    // The order is fixed: sections carry no offsets, so each starts where the one before ended.
    // The checks wait for all sections because a frame module may name a frame that is read later.
    // checkFrameGraph comes last, as it indexes tables with values that the earlier checks have
    // put in range.
    bool run()
    {
        if (!header() || !modules() || !frameModules() || !frames() || !animationFrames() ||
            !animations()) {
            return false;
        }
        if (!checkFrames() || !checkFrameModules() || !checkAnimations() || !checkFrameGraph())
            return false;
        // A sprite without modules has no image data to read, whatever its flags say.
        if (m_s.m_moduleCount < 1) return true;
        // Both forms would fill m_moduleData and the palette counts, so one would overwrite the
        // other.
        if ((m_s.m_flags & ASprite::kFlagModulePixels) != 0 &&
            (m_s.m_flags & ASprite::kFlagSheetPicture) != 0) {
            return fail("it has both module pixels and a sheet picture");
        }
        if ((m_s.m_flags & ASprite::kFlagModulePixels) != 0) return modulePixels();
        if ((m_s.m_flags & ASprite::kFlagSheetPicture) != 0) return sheetPicture();
        return true;
    }

    // Points into this object, so it must be used before the SpriteLoad goes away.
    const char* fault() const { return m_fault; }

private:
    // Returns false so that a step can end with "return fail(...)". The format attribute counts
    // this as argument 1, hence 2 and 3. Text beyond the buffer is cut off.
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(m_fault, sizeof m_fault, format, arguments);
        va_end(arguments);
        return false;
    }

    bool cut(const char* section) { return fail("the %s section is cut short", section); }
    bool noRoom(const char* table) { return fail("no room for the %s", table); }
    bool flag(std::int32_t bit) const { return (m_s.m_flags & bit) != 0; }

    // The version is read only to move past it. The flags must be stored before any section is
    // read, since they decide field widths and which fields exist.
    bool header()
    {
        std::int32_t version = 0;
        std::uint32_t flags = 0;
        if (!m_in.u16(version) || !m_in.u32(flags)) return fail("the header is cut short");
        m_s.m_flags = static_cast<std::int32_t>(flags);
        return true;
    }

    // A section's count; 0 for an empty section (a count of 0 or with its top bit set).
    bool sectionCount(const char* section, std::int32_t& count)
    {
        if (!m_in.u16(count)) return cut(section);
        // This caps a count at 32767, so 4 * count in frames() stays well within 32 bits.
        if ((count & 0x8000) != 0) count = 0;
        return true;
    }

    bool modules()
    {
        std::int32_t count = 0;
        if (!m_in.s16(count)) return cut("modules");
        // Read signed, so a count with its top bit set is negative and means an empty section, as
        // in sectionCount.
        if (count < 1) return true;
        m_s.m_moduleKind = newByteArray(count);
        m_s.m_moduleColour = newIntArray(count);
        m_s.m_moduleX = newShortArray(count);
        m_s.m_moduleY = newShortArray(count);
        m_s.m_moduleWidth = newShortArray(count);
        m_s.m_moduleHeight = newShortArray(count);
        if (!allHaveLength(count, {m_s.m_moduleKind, m_s.m_moduleColour, m_s.m_moduleX,
                                   m_s.m_moduleY, m_s.m_moduleWidth, m_s.m_moduleHeight})) {
            return noRoom("modules");
        }
        m_s.m_moduleCount = count;
        for (std::int32_t m = 0; m < count; ++m) {
            if (!module(m)) return false;
        }
        return collectShapes();
    }

    // A record's length depends on its kind and the flags. With byte sizes, an image takes 3
    // bytes, or 7 with a position; a filled rectangle 1 + 4 + 2 = 7; an arc 1 + 4 + 2 + 4 = 11; a
    // triangle, which has corners in place of a size, 1 + 4 + 8 = 13.
    bool module(std::int32_t m)
    {
        std::int32_t stored = 0;
        if (!m_in.u8(stored)) return cut("modules");
        const std::int32_t kind = kindOf(stored);
        if (kind < 0) return fail("module %d has the unknown kind 0x%02X", m, stored);
        m_s.m_moduleKind->data()[m] = static_cast<std::int8_t>(kind);
        std::uint32_t colour = 0;
        // The read is the last operand, so it happens only for shapes; images and empty modules
        // store no colour and get 0.
        if (kind != ASprite::kImage && kind != ASprite::kEmpty && !m_in.u32(colour))
            return cut("modules");
        m_s.m_moduleColour->data()[m] = static_cast<std::int32_t>(colour);
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (kind == ASprite::kImage && flag(ASprite::kFlagModulePositions) &&
            (!m_in.s16(x) || !m_in.s16(y))) {
            return cut("modules");
        }
        m_s.m_moduleX->data()[m] = static_cast<std::int16_t>(x);
        m_s.m_moduleY->data()[m] = static_cast<std::int16_t>(y);
        // The size precedes the shape values in the data, so the two calls must keep this order.
        return moduleSize(m, kind) && shapeParams(kind, m);
    }

    bool moduleSize(std::int32_t m, std::int32_t kind)
    {
        if (kind == ASprite::kTriangle || kind == ASprite::kFilledTriangle) return true;
        const std::int32_t bytes = flag(ASprite::kFlagSizesShort) ? 2 : 1;
        std::uint32_t w = 0;
        std::uint32_t h = 0;
        if (!m_in.unsignedValue(bytes, w) || !m_in.unsignedValue(bytes, h)) return cut("modules");
        // The cast keeps the 16 bits of a large size, and getModuleWidth and getModuleHeight read
        // them back as unsigned.
        m_s.m_moduleWidth->data()[m] = static_cast<std::int16_t>(w);
        m_s.m_moduleHeight->data()[m] = static_cast<std::int16_t>(h);
        return true;
    }

    // Arc angles or triangle corners, kept aside until every module is read.
    bool shapeParams(std::int32_t kind, std::int32_t m)
    {
        std::int32_t count = 0;
        if (kind == ASprite::kArc || kind == ASprite::kFilledArc) count = 2;
        if (kind == ASprite::kTriangle || kind == ASprite::kFilledTriangle) count = 4;
        if (count == 0) return true;
        // Recorded before the values are pushed, so the size at this moment is the index of the
        // module's first value.
        m_shapeModules.push_back({m, static_cast<std::int32_t>(m_shapeParams.size())});
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t value = 0;
            if (!m_in.s16(value)) return cut("modules");
            m_shapeParams.push_back(static_cast<std::int16_t>(value));
        }
        return true;
    }

    // The number of shapes is known only after the last module, so the tables are made here at
    // their exact size. An arc as module 3 followed by a triangle as module 5 gives 6 params and
    // the index 3, 0, 5, 2: module, then first param. Without shapes both tables stay null.
    bool collectShapes()
    {
        if (m_shapeModules.empty()) return true;
        const auto params = static_cast<std::int32_t>(m_shapeParams.size());
        const auto pairs = static_cast<std::int32_t>(2 * m_shapeModules.size());
        m_s.m_shapeParams = newShortArray(params);
        m_s.m_shapeIndex = newShortArray(pairs);
        if (!hasLength(m_s.m_shapeParams, params) || !hasLength(m_s.m_shapeIndex, pairs)) {
            return noRoom("shapes");
        }
        std::memcpy(m_s.m_shapeParams->data(), m_shapeParams.data(),
                    sizeof(std::int16_t) * m_shapeParams.size());
        for (std::size_t i = 0; i < m_shapeModules.size(); ++i) {
            m_s.m_shapeIndex->data()[2 * i] = static_cast<std::int16_t>(m_shapeModules[i].module);
            m_s.m_shapeIndex->data()[2 * i + 1] =
                static_cast<std::int16_t>(m_shapeModules[i].first);
        }
        return true;
    }

    // A record is module, x, y and flags: 4 bytes, or 6 with wide offsets. Whether the module byte
    // names a module or a frame is settled by the flags, and its range is tested only in
    // checkFrameModules.
    bool frameModules()
    {
        std::int32_t count = 0;
        if (!sectionCount("frame modules", count)) return false;
        if (count == 0) return true;
        m_s.m_fmModule = newByteArray(count);
        m_s.m_fmOffsetX = newShortArray(count);
        m_s.m_fmOffsetY = newShortArray(count);
        m_s.m_fmFlags = newByteArray(count);
        if (!allHaveLength(count,
                           {m_s.m_fmModule, m_s.m_fmOffsetX, m_s.m_fmOffsetY, m_s.m_fmFlags})) {
            return noRoom("frame modules");
        }
        const bool wide = flag(ASprite::kFlagFrameOffsetsShort);
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t module = 0, x = 0, y = 0, flags = 0;
            // The operands run left to right, which is the field order in the data; reordering
            // them would mix up the fields.
            if (!m_in.u8(module) || !m_in.offset(wide, x) || !m_in.offset(wide, y) ||
                !m_in.u8(flags)) {
                return cut("frame modules");
            }
            m_s.m_fmModule->data()[i] = static_cast<std::int8_t>(module);
            m_s.m_fmOffsetX->data()[i] = static_cast<std::int16_t>(x);
            m_s.m_fmOffsetY->data()[i] = static_cast<std::int16_t>(y);
            m_s.m_fmFlags->data()[i] = static_cast<std::int8_t>(flags);
        }
        return true;
    }

    // Each frame has a 4-byte record: module count, a skipped byte, and the signed index of its
    // first frame module. The rectangles are not part of the records but follow as one block after
    // the last of them.
    bool frames()
    {
        std::int32_t count = 0;
        if (!sectionCount("frames", count)) return false;
        if (count == 0) return true;
        m_s.m_frameModuleCount = newByteArray(count);
        m_s.m_frameFirstModule = newShortArray(count);
        m_s.m_frameRects = newShortArray(4 * count);
        if (!allHaveLength(count, {m_s.m_frameModuleCount, m_s.m_frameFirstModule}) ||
            !hasLength(m_s.m_frameRects, 4 * count)) {
            return noRoom("frames");
        }
        for (std::int32_t f = 0; f < count; ++f) {
            std::int32_t modules = 0, first = 0;
            if (!m_in.u8(modules) || !m_in.skip(1) || !m_in.s16(first)) return cut("frames");
            m_s.m_frameModuleCount->data()[f] = static_cast<std::int8_t>(modules);
            m_s.m_frameFirstModule->data()[f] = static_cast<std::int16_t>(first);
        }
        return frameRects(count);
    }

    // Four values a frame: signed 16-bit when wide, else a byte read unsigned.
    bool frameRects(std::int32_t frames)
    {
        const bool wide = flag(ASprite::kFlagFrameOffsetsShort);
        for (std::int32_t i = 0; i < 4 * frames; ++i) {
            std::int32_t value = 0;
            // The narrow form is unsigned here, unlike SpriteReader::offset: a byte of 200 stays
            // 200 and does not become -56.
            if (!(wide ? m_in.s16(value) : m_in.u8(value))) return cut("frames");
            m_s.m_frameRects->data()[i] = static_cast<std::int16_t>(value);
        }
        return true;
    }

    // Records are frame, time, x, y and flags, 5 bytes or 7. The offset width has its own flag,
    // separate from the one that frames and frame modules use.
    bool animationFrames()
    {
        std::int32_t count = 0;
        if (!sectionCount("animation frames", count)) return false;
        if (count == 0) return true;
        m_s.m_afFrame = newByteArray(count);
        m_s.m_afTime = newByteArray(count);
        m_s.m_afOffsetX = newShortArray(count);
        m_s.m_afOffsetY = newShortArray(count);
        m_s.m_afFlags = newByteArray(count);
        if (!allHaveLength(count, {m_s.m_afFrame, m_s.m_afTime, m_s.m_afOffsetX, m_s.m_afOffsetY,
                                   m_s.m_afFlags})) {
            return noRoom("animation frames");
        }
        const bool wide = flag(ASprite::kFlagAnimOffsetsShort);
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t frame = 0, time = 0, x = 0, y = 0, flags = 0;
            if (!m_in.u8(frame) || !m_in.u8(time) || !m_in.offset(wide, x) ||
                !m_in.offset(wide, y) || !m_in.u8(flags)) {
                return cut("animation frames");
            }
            m_s.m_afFrame->data()[i] = static_cast<std::int8_t>(frame);
            m_s.m_afTime->data()[i] = static_cast<std::int8_t>(time);
            m_s.m_afOffsetX->data()[i] = static_cast<std::int16_t>(x);
            m_s.m_afOffsetY->data()[i] = static_cast<std::int16_t>(y);
            m_s.m_afFlags->data()[i] = static_cast<std::int8_t>(flags);
        }
        return true;
    }

    // Same record shape as frames: a count byte, a skipped byte, then the signed index of the
    // first animation frame.
    bool animations()
    {
        std::int32_t count = 0;
        if (!sectionCount("animations", count)) return false;
        if (count == 0) return true;
        m_s.m_animFrameCount = newByteArray(count);
        m_s.m_animFirstFrame = newShortArray(count);
        if (!allHaveLength(count, {m_s.m_animFrameCount, m_s.m_animFirstFrame})) {
            return noRoom("animations");
        }
        for (std::int32_t a = 0; a < count; ++a) {
            std::int32_t frames = 0, first = 0;
            if (!m_in.u8(frames) || !m_in.skip(1) || !m_in.s16(first)) return cut("animations");
            m_s.m_animFrameCount->data()[a] = static_cast<std::int8_t>(frames);
            m_s.m_animFirstFrame->data()[a] = static_cast<std::int16_t>(first);
        }
        return true;
    }

    // An empty section leaves its table null, so null counts as 0 here and in the two counts
    // below.
    std::int32_t frameCount() const
    {
        return m_s.m_frameModuleCount != nullptr ? m_s.m_frameModuleCount->m_length : 0;
    }
    std::int32_t fmCount() const
    {
        return m_s.m_fmModule != nullptr ? m_s.m_fmModule->m_length : 0;
    }
    std::int32_t afCount() const { return m_s.m_afFrame != nullptr ? m_s.m_afFrame->m_length : 0; }
    std::int32_t firstModuleOf(std::int32_t f) const { return m_s.m_frameFirstModule->data()[f]; }
    std::int32_t modulesOf(std::int32_t f) const
    {
        // The byte tables are signed; the mask turns a stored -56 back into 200.
        return m_s.m_frameModuleCount->data()[f] & 0xFF;
    }
    std::int32_t fmTarget(std::int32_t i) const { return m_s.m_fmModule->data()[i] & 0xFF; }
    bool fmIsFrame(std::int32_t i) const
    {
        return (m_s.m_fmFlags->data()[i] & kFrameReference) != 0;
    }

    bool checkFrames()
    {
        for (std::int32_t f = 0; f < frameCount(); ++f) {
            const std::int32_t first = firstModuleOf(f);
            // The sum is one past the last entry used: with first 10 and 3 modules out of 12, 13
            // exceeds 12 and the frame is refused. A frame with 0 modules still needs a first
            // index from 0 to the count.
            if (first < 0 || first + modulesOf(f) > fmCount()) {
                return fail("frame %d takes frame modules %d to %d of %d", f, first,
                            first + modulesOf(f) - 1, fmCount());
            }
        }
        return true;
    }

    bool checkFrameModules()
    {
        for (std::int32_t i = 0; i < fmCount(); ++i) {
            const bool isFrame = fmIsFrame(i);
            // The reference bit picks the table that the index must fit. The target is unsigned,
            // so the upper limit is the only one to test.
            const std::int32_t limit = isFrame ? frameCount() : m_s.m_moduleCount;
            if (fmTarget(i) >= limit) {
                return fail("frame module %d names %s %d of %d", i, isFrame ? "frame" : "module",
                            fmTarget(i), limit);
            }
        }
        return true;
    }

    bool checkAnimations()
    {
        const std::int32_t anims =
            m_s.m_animFrameCount != nullptr ? m_s.m_animFrameCount->m_length : 0;
        for (std::int32_t a = 0; a < anims; ++a) {
            const std::int32_t first = m_s.m_animFirstFrame->data()[a];
            const std::int32_t count = m_s.m_animFrameCount->data()[a] & 0xFF;
            if (first < 0 || first + count > afCount()) {
                return fail("animation %d takes animation frames %d to %d of %d", a, first,
                            first + count - 1, afCount());
            }
        }
        // Covers the whole table, including entries that no animation uses.
        for (std::int32_t i = 0; i < afCount(); ++i) {
            const std::int32_t frame = m_s.m_afFrame->data()[i] & 0xFF;
            if (frame >= frameCount())
                return fail("animation frame %d names frame %d of %d", i, frame, frameCount());
        }
        return true;
    }

    // Walks the frame references depth first without recursion: a reference to a frame still
    // on the walk is a cycle. Each finished frame knows its nesting depth and how many modules
    // drawing it reaches.
    bool checkFrameGraph()
    {
        const std::int32_t frames = frameCount();
        m_state.assign(static_cast<std::size_t>(frames), kUnseen);
        m_depth.assign(static_cast<std::size_t>(frames), 0);
        m_painted.assign(static_cast<std::size_t>(frames), 0);
        for (std::int32_t f = 0; f < frames; ++f) {
            // Frames finished during an earlier walk are skipped, so each frame is walked once
            // however many others refer to it.
            if (m_state[f] == kUnseen && !walkFrom(f)) return false;
        }
        return true;
    }

    // One suspended frame of the walk: what a recursive version would keep on the call stack.
    struct Visit {
        std::int32_t frame;
        std::int32_t next;  // the frame's next frame module to look at, from 0
    };

    // path holds the frames from root down to the current one, and kOnPath marks just those. If
    // frame 0 names frame 1 twice, the first reference pushes 1 and the second finds it kDone and
    // moves on, so shared frames are allowed and only loops fail.
    bool walkFrom(std::int32_t root)
    {
        std::vector<Visit> path{{root, 0}};
        m_state[root] = kOnPath;
        while (!path.empty()) {
            // A reference into the vector: the push_back below may move the elements, so top must
            // not be used after it.
            Visit& top = path.back();
            // The frame is finished only after all its references are, so finishFrame finds their
            // depth and module totals ready.
            if (top.next == modulesOf(top.frame)) {
                if (!finishFrame(top.frame)) return false;
                path.pop_back();
                continue;
            }
            // next advances before the target is pushed, so the walk resumes at the following
            // entry when it comes back.
            const std::int32_t i = firstModuleOf(top.frame) + top.next++;
            if (!fmIsFrame(i)) continue;
            const std::int32_t target = fmTarget(i);
            // This also catches a frame that names itself, since it is on the path by then.
            if (m_state[target] == kOnPath)
                return fail("frame %d leads back to frame %d", top.frame, target);
            if (m_state[target] == kUnseen) {
                m_state[target] = kOnPath;
                path.push_back({target, 0});
            }
        }
        return true;
    }

    // A frame without references has depth 1 and paints its own modules. One with 2 modules and
    // two references to a frame that paints 5 at depth 1 gets depth 2 and 2 + 5 + 5 = 12 modules:
    // repeats count each time, because drawing repeats them.
    bool finishFrame(std::int32_t f)
    {
        std::int32_t depth = 1;
        std::int64_t painted = 0;
        for (std::int32_t k = 0; k < modulesOf(f); ++k) {
            const std::int32_t i = firstModuleOf(f) + k;
            if (!fmIsFrame(i)) {
                ++painted;
                continue;
            }
            depth = std::max(depth, m_depth[fmTarget(i)] + 1);
            // Each total added has passed the limit below, and a frame has at most 255 entries, so
            // the sum cannot overflow.
            painted += m_painted[fmTarget(i)];
        }
        if (depth > kMaxFrameDepth) return fail("frame %d nests frames %d deep", f, depth);
        if (painted > kMaxPaintedModules)
            return fail("frame %d draws more than %lld modules", f,
                        static_cast<long long>(kMaxPaintedModules));
        m_depth[f] = depth;
        m_painted[f] = painted;
        m_state[f] = kDone;
        return true;
    }

    // The section holds the palette format, the palette and colour counts, the palettes, the pixel
    // encoding, then the modules' bytes.
    bool modulePixels()
    {
        // Data that ends here is accepted: the sprite keeps its tables but has no palettes or
        // pixels, and decodeModulePixels gives null for it.
        if (m_in.atEnd()) return true;
        std::int32_t format = 0, palettes = 0, colours = 0;
        if (!m_in.u16(format) || !m_in.u8(palettes) || !m_in.u8(colours)) return cut("palettes");
        // The count is one byte, so 256 is written as 0.
        if (colours == 0) colours = 256;
        if (!knownPaletteFormat(format))
            return fail("the palette format 0x%04X is unknown", format);
        if (palettes > ASprite::kMaxPalettes)
            return fail("%d palettes, above %d", palettes, ASprite::kMaxPalettes);
        if (!readPalettes(format, palettes, colours)) return false;
        std::int32_t encoding = 0;
        if (!m_in.u16(encoding)) return cut("palettes");
        if (!ASprite::knownEncoding(encoding))
            return fail("the pixel encoding 0x%04X is unknown", encoding);
        m_s.m_pixelEncoding = static_cast<std::int16_t>(encoding);
        // For other encodings both index fields keep the 0 that clearTables gave them.
        if (encoding == 0x64F0) ASprite::indexBitsFor(colours, m_s.m_indexBits, m_s.m_indexMask);
        return checkModuleSizes() && readModuleData();
    }

    // The whole block is measured first: 2 palettes of 16 two-byte colours need 64 bytes.
    // convertPalette is handed the raw array and a position, not the reader, so this test is what
    // keeps its input within the data, and the skip in the loop cannot fail after it.
    bool readPalettes(std::int32_t format, std::int32_t palettes, std::int32_t colours)
    {
        const std::int32_t size = format == 0x8888 ? 4 : 2;
        if (!m_in.has(static_cast<std::int64_t>(palettes) * colours * size)) return cut("palettes");
        if (m_s.m_palettes == nullptr) m_s.m_palettes = newObjectArray(ASprite::kMaxPalettes);
        if (!hasLength(m_s.m_palettes, ASprite::kMaxPalettes)) return noRoom("palettes");
        for (std::int32_t p = 0; p < palettes; ++p) {
            bool alpha = false;
            IntArray* palette =
                ASprite::convertPalette(format, colours, data(), m_in.position(), alpha);
            if (!hasLength(palette, colours)) return noRoom("palettes");
            m_s.m_palettes->data()[p] = palette;
            // One palette with alpha marks the whole sprite.
            if (alpha) m_s.m_hasAlpha = 1;
            m_in.skip(static_cast<std::int64_t>(colours) * size);
        }
        m_s.m_paletteCount = palettes;
        m_s.m_colourCount = colours;
        return true;
    }

    // Decoded modules go through a shared buffer of this size, so a larger image module is refused
    // at load; decodeModulePixels would return null for it. Shapes are not decoded and have no
    // limit.
    bool checkModuleSizes()
    {
        const std::int64_t limit = statics().TesselConfig_s_pixelBufferSize;
        for (std::int32_t m = 0; m < m_s.m_moduleCount; ++m) {
            if (m_s.m_moduleKind->data()[m] != ASprite::kImage) continue;
            const std::int64_t pixels =
                static_cast<std::int64_t>(m_s.getModuleWidth(m)) * m_s.getModuleHeight(m);
            if (pixels > limit)
                return fail("module %d has %lld pixels, above %lld", m,
                            static_cast<long long>(pixels), static_cast<long long>(limit));
        }
        return true;
    }

    // Two passes: the lengths give each module's offset and the total, then the bytes follow.
    bool readModuleData()
    {
        const std::int32_t count = m_s.m_moduleCount;
        m_s.m_moduleDataOffset = newIntArray(count);
        if (!hasLength(m_s.m_moduleDataOffset, count)) return noRoom("module offsets");
        const std::int32_t start = m_in.position();
        std::int32_t total = 0;
        for (std::int32_t m = 0; m < count; ++m) {
            std::uint32_t length = 0;
            // skip takes 64 bits, so a length such as 0xFFFFFFFF stays a large positive number and
            // is refused.
            if (!moduleLength(length) || !m_in.skip(length)) return cut("module pixels");
            // Offsets count pixel bytes only, without the length fields: lengths 10, 0 and 7 give
            // offsets 0, 10 and 10, with a total of 17. The total cannot overflow, since the bytes
            // were all found in the input.
            m_s.m_moduleDataOffset->data()[m] = total;
            total += static_cast<std::int32_t>(length);
        }
        m_s.m_moduleData = newByteArray(total);
        if (!hasLength(m_s.m_moduleData, total)) return noRoom("module pixels");
        // Goes back to the first length for the second pass.
        m_in = SpriteReader(data(), start);
        for (std::int32_t m = 0; m < count; ++m) {
            std::uint32_t length = 0;
            if (!moduleLength(length)) return cut("module pixels");
            // The result needs no test: the first pass has shown that the bytes exist, and the
            // target has the summed size.
            m_in.copyTo(m_s.m_moduleData, m_s.m_moduleDataOffset->data()[m],
                        static_cast<std::int32_t>(length));
        }
        return true;
    }

    bool moduleLength(std::uint32_t& length)
    {
        return m_in.unsignedValue(flag(ASprite::kFlagLengthsInt) ? 4 : 2, length);
    }

    // The section is a 16-bit picture length, the picture, the palette and colour counts, and one
    // block per palette. It is stepped over once, noting where the parts start, so that tables are
    // made only after the input is known to be long enough.
    bool sheetPicture()
    {
        std::int32_t length = 0;
        if (!m_in.u16(length)) return cut("sheet");
        const std::int32_t pictureAt = m_in.position();
        std::int32_t palettes = 0, colours = 0;
        if (!m_in.skip(length) || !m_in.u8(palettes) || !m_in.u8(colours)) return cut("sheet");
        if (colours == 0) colours = 256;
        if (palettes > ASprite::kMaxPalettes)
            return fail("%d palettes, above %d", palettes, ASprite::kMaxPalettes);
        // A block is 3C colour bytes and a CRC, then C alpha bytes and a CRC. Three palettes of 16
        // colours take 3 * 72 = 216 bytes.
        const std::int32_t blocks = palettes * (4 * colours + 8);
        if (!m_in.has(blocks)) return cut("sheet palettes");
        const std::int32_t blocksAt = m_in.position();
        m_s.m_moduleData = newByteArray(length);
        m_s.m_paletteBlocks = newByteArray(blocks);
        if (!hasLength(m_s.m_moduleData, length) || !hasLength(m_s.m_paletteBlocks, blocks)) {
            return noRoom("sheet");
        }
        // Separate readers copy from the noted positions, so m_in stays behind the section; both
        // ranges were measured above.
        SpriteReader(data(), pictureAt).copyTo(m_s.m_moduleData, 0, length);
        SpriteReader(data(), blocksAt).copyTo(m_s.m_paletteBlocks, 0, blocks);
        m_s.m_paletteCount = palettes;
        m_s.m_colourCount = colours;
        return checkSheetChunks(m_s.m_moduleData, colours);
    }

    // The colour tables that each palette block replaces: PLTE at byte 33 with 3C data bytes,
    // tRNS right after it with C.
    bool checkSheetChunks(const ByteArray* picture, std::int32_t colours)
    {
        // For 16 colours tRNS starts at 41 + 48 + 4 = 93 and its data at 101, the place
        // makeSheetImage writes to. That method copies palette blocks in without looking at the
        // chunks, so a picture laid out differently would be spoilt there.
        const std::int32_t trnsAt = kPlteDataAt + 3 * colours + 4;
        // Must come first: it covers both chunks with their CRCs, and the reads below have no
        // bounds test. With 16 colours it asks for 93 + 8 + 16 + 4 = 121 bytes.
        if (picture->m_length < trnsAt + 8 + colours + 4)
            return fail("the sheet picture is too short for %d colours", colours);
        if (bigEndianAt(picture, kPlteChunkAt) != static_cast<std::uint32_t>(3 * colours) ||
            !chunkTypeAt(picture, kPlteChunkAt + 4, "PLTE")) {
            return fail("the sheet picture has no PLTE chunk of %d colours at byte %d", colours,
                        kPlteChunkAt);
        }
        if (bigEndianAt(picture, trnsAt) != static_cast<std::uint32_t>(colours) ||
            !chunkTypeAt(picture, trnsAt + 4, "tRNS")) {
            return fail("the sheet picture has no tRNS chunk of %d colours after PLTE", colours);
        }
        return true;
    }

    ByteArray* data() const { return m_data; }

    // A frame goes from kUnseen to kOnPath when pushed and to kDone when finished, never back.
    enum : std::uint8_t { kUnseen, kOnPath, kDone };
    struct ShapeModule {
        std::int32_t module;
        std::int32_t first;
    };

    ASprite& m_s;
    // Moves forward through the sections; readModuleData alone sets it back, to read the lengths
    // again.
    SpriteReader m_in;
    ByteArray* m_data;
    std::vector<std::int16_t> m_shapeParams;
    std::vector<ShapeModule> m_shapeModules;
    // This and the two vectors below are indexed by frame and sized in checkFrameGraph. Depth and
    // total mean something only once the state is kDone.
    std::vector<std::uint8_t> m_state;
    std::vector<std::int32_t> m_depth;
    std::vector<std::int64_t> m_painted;
    char m_fault[160] = {};
};

}  // namespace

// Clears first because an empty section assigns nothing, so tables of an earlier sprite would
// otherwise survive into this one. After false the sprite is empty, with null tables and counts of
// 0. offset is where the header starts in data.
bool ASprite::load(ByteArray* data, std::int32_t offset)
{
    java_lang_System::gc();
    clearTables(*this);
    SpriteLoad loading(*this, data, offset);
    const bool loaded = loading.run();
    if (!loaded) {
        logLine("sprite: %s", loading.fault());
        clearTables(*this);
    }
    java_lang_System::gc();
    return loaded;
}
