#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ByteArray;
class IntArray;
class ObjectArray;
class ShortArray;
class String;
class javax_microedition_lcdui_Graphics;

// A sprite: modules (rectangles of pixels, or drawn shapes), frames of placed modules,
// animations of timed frames, and up to 16 palettes. Fonts are sprites with one frame per glyph
// and a character map. Loaded from a pack item (load), drawn by painting frames down to modules
// (paintFrame -> paintFModule -> paintModule), and measured and drawn as text (setCharMap,
// drawString). Only ASpriteEx objects are made.
//
// Invariant of a loaded sprite: every table agrees with the others. Each frame's frame
// modules lie inside the frame-module table and name modules (or, with flag 0x10, frames)
// that exist; frame references never lead back to a frame being drawn; each animation's
// frames lie inside the animation-frame table and name frames that exist; an image module
// with pixels holds at most TesselConfig_s_pixelBufferSize pixels; the palette count is at
// most 16. load establishes it or leaves the sprite empty; an empty, unloaded or freed
// sprite draws nothing.
class ASprite : public Object {
public:
    // The sprite's flag bits that the loader and the painter read.
    static constexpr std::int32_t kFlagSizesShort = 0x10;
    static constexpr std::int32_t kFlagModulePositions = 0x20;
    static constexpr std::int32_t kFlagLengthsInt = 0x80;
    static constexpr std::int32_t kFlagFrameOffsetsShort = 0x400;
    static constexpr std::int32_t kFlagAnimOffsetsShort = 0x40000;
    static constexpr std::int32_t kFlagModulePixels = 0x1000000;
    static constexpr std::int32_t kFlagSheetPicture = 0x20000000;
    static constexpr std::int32_t kMaxPalettes = 16;

    // Module kinds in m_moduleKind.
    enum ModuleKind : std::int8_t {
        kImage = 0,
        kRect = 1,
        kFilledRect = 2,
        kArc = 3,
        kFilledArc = 4,
        kEmpty = 5,
        kTriangle = 6,
        kFilledTriangle = 7,
    };

    // slot 6: draws module with its top left corner at (x, y).
    virtual void paintModule(javax_microedition_lcdui_Graphics* g, std::int32_t module,
                             std::int32_t x, std::int32_t y, std::int32_t flags);

    // The class initialiser: the transform map, and the text range reset to the whole text.
    static void staticInit();

    // --- Loading and caches (SpriteLoader.cpp, SpriteCache.cpp) ---
    // Reads a whole sprite from data[offset..]. False, after one log line naming the fault,
    // for data that breaks the format or the invariant; the sprite is then left empty.
    [[nodiscard]] bool load(ByteArray* data, std::int32_t offset);
    // Module's pixels decoded with the current palette into s_pixelBuffer (valid until the
    // next decode by any sprite); null without module data.
    IntArray* decodeModulePixels(std::int32_t module);
    void buildCacheImages(std::int32_t palette, std::int32_t firstModule, std::int32_t lastModule,
                          std::int32_t copyFrom);
    void freeImageData();
    void unload();
    std::int32_t getModuleWidth(std::int32_t module) const;
    std::int32_t getModuleHeight(std::int32_t module) const;
    std::int32_t getFrameCount() const;

    // --- Palettes and pixel encodings (SpritePixels.cpp) ---
    // C stored colours of data[position..] in format as ARGB; hasAlpha tells whether one is
    // not opaque. Null for an unknown format or data too short.
    static IntArray* convertPalette(std::int32_t format, std::int32_t colours, ByteArray* data,
                                    std::int32_t position, bool& hasAlpha);
    static void indexBitsFor(std::int32_t colours, std::int32_t& indexBits,
                             std::int32_t& indexMask);
    // One of the seven pixel encodings that decodePixels understands.
    static bool knownEncoding(std::int32_t encoding);
    // Fills s_pixelBuffer with w x h pixels decoded from data[position..]; reads only inside
    // data and writes only inside the buffer.
    static void decodePixels(std::int32_t encoding, ByteArray* data, std::int32_t position,
                             std::int32_t w, std::int32_t h, IntArray* palette,
                             std::int32_t indexBits, std::int32_t indexMask);

    // --- Painting (SpritePainting.cpp) ---
    void paintFrame(javax_microedition_lcdui_Graphics* g, std::int32_t frame, std::int32_t x,
                    std::int32_t y, std::int32_t flags);
    void paintFrameNoOffset(javax_microedition_lcdui_Graphics* g, std::int32_t frame,
                            std::int32_t x, std::int32_t y, std::int32_t flags);
    void paintAFrame(javax_microedition_lcdui_Graphics* g, std::int32_t anim, std::int32_t aframe,
                     std::int32_t x, std::int32_t y, std::int32_t flags, std::int32_t anchorX,
                     std::int32_t anchorY);
    void paintFModule(javax_microedition_lcdui_Graphics* g, std::int32_t frame, std::int32_t index,
                      std::int32_t x, std::int32_t y, std::int32_t flags);
    std::int32_t getFrameWidth(std::int32_t frame) const;
    std::int32_t getFrameHeight(std::int32_t frame) const;
    std::int32_t getFModuleOffsetX(std::int32_t index) const;
    std::int32_t getFModuleOffsetY(std::int32_t index) const;
    std::int32_t getAFrameOffsetX(std::int32_t index) const;
    std::int32_t getAFrameOffsetY(std::int32_t index) const;

    // --- Fonts and text (SpriteText.cpp) ---
    void setCharMap(ShortArray* map);
    std::int32_t mapChar(std::int32_t c) const;
    void updateStringSize(String* text);
    ShortArray* wrapText(String* text, std::int32_t maxWidth);
    void drawString(javax_microedition_lcdui_Graphics* g, String* text, std::int32_t x,
                    std::int32_t y, std::int32_t anchor, bool keepPalette);
    void drawStringAnchored(javax_microedition_lcdui_Graphics* g, String* text, std::int32_t x,
                            std::int32_t y, std::int32_t anchor);
    void drawPageLines(javax_microedition_lcdui_Graphics* g, String* text, ShortArray* lines,
                       std::int32_t x, std::int32_t y, std::int32_t first, std::int32_t count,
                       std::int32_t anchor);

    // Fonts.
    ObjectArray* m_charMap = nullptr;  // buckets, each a ShortArray of (character, frame) pairs
    std::int16_t m_charMapSize = 0;
    std::int32_t m_lineSpacing = 0;
    std::int32_t m_fontHeight = 0;
    std::int32_t m_fontAscent = 0;
    std::int32_t m_fontDescent = 0;
    std::int32_t m_spaceWidth = 0;
    std::int32_t m_charSpacing = 0;
    std::int8_t m_underline = 0;
    std::int8_t m_bold = 0;
    std::int32_t m_savedPalette = 0;

    // Modules.
    std::int32_t m_moduleCount = 0;
    ShortArray* m_moduleX = nullptr;
    ShortArray* m_moduleY = nullptr;
    ShortArray* m_moduleWidth = nullptr;   // read back unsigned
    ShortArray* m_moduleHeight = nullptr;  // read back unsigned
    ShortArray* m_shapeParams = nullptr;
    ShortArray* m_shapeIndex = nullptr;  // pairs (module, first entry of m_shapeParams)

    // Frames and frame modules.
    ByteArray* m_frameModuleCount = nullptr;  // unsigned
    ShortArray* m_frameFirstModule = nullptr;
    ShortArray* m_frameRects = nullptr;  // four a frame; byte rectangles held unsigned
    ByteArray* m_fmModule = nullptr;     // unsigned
    ShortArray* m_fmOffsetX = nullptr;
    ShortArray* m_fmOffsetY = nullptr;
    ByteArray* m_fmFlags = nullptr;

    // Animations and animation frames.
    ByteArray* m_animFrameCount = nullptr;  // unsigned
    ShortArray* m_animFirstFrame = nullptr;
    ByteArray* m_afFrame = nullptr;  // unsigned
    ByteArray* m_afTime = nullptr;   // unsigned ticks
    ShortArray* m_afOffsetX = nullptr;
    ShortArray* m_afOffsetY = nullptr;
    ByteArray* m_afFlags = nullptr;

    // Pictures.
    ByteArray* m_moduleData = nullptr;  // encoded pixels of every module, or the sheet PNG
    IntArray* m_moduleDataOffset = nullptr;
    std::int32_t m_flags = 0;
    ObjectArray* m_palettes = nullptr;  // kMaxPalettes entries, each an IntArray of ARGB
    ByteArray* m_paletteBlocks = nullptr;
    std::int32_t m_paletteCount = 0;
    std::int32_t m_colourCount = 0;
    std::int32_t m_currentPalette = 0;
    std::int8_t m_hasAlpha = 0;
    std::int16_t m_pixelEncoding = 0;
    std::int32_t m_indexMask = 0;
    std::int32_t m_indexBits = 0;
    ObjectArray* m_imageCache = nullptr;  // per palette an ObjectArray of Images
    ByteArray* m_moduleKind = nullptr;
    IntArray* m_moduleColour = nullptr;

protected:
    explicit ASprite(ClassId id);
    ~ASprite() = default;

private:
    void registerFields();
};

// The only sprite class that is made; its paintModule forwards to ASprite's.
class ASpriteEx final : public ASprite {
public:
    ASpriteEx();
    void paintModule(javax_microedition_lcdui_Graphics* g, std::int32_t module, std::int32_t x,
                     std::int32_t y, std::int32_t flags) override;
};
