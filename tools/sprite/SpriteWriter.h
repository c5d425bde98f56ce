#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one writer of the game's sprites (the content of a sprite pack item). Little-endian:
//   u16 version; u32 flags; the modules section (s16 count, then per module: kind byte,
//   u32 colour for shapes, s16 source x and y for image modules with flag 0x20, width and
//   height (u16 each with flag 0x10, else a byte each) for kinds 0 to 5, s16 start and arc
//   angle for arcs, four s16 corners for triangles); frame modules (u16 count, then module
//   byte, x and y (s16 with flag 0x400, else s8), flags byte); frames (u16 count, then
//   count byte, an unused byte, s16 first frame module; then four rectangle values a frame,
//   s16 with flag 0x400, else a byte each); animation frames (u16 count, then frame byte,
//   ticks byte, x and y (s16 with flag 0x40000, else s8), flags byte); animations (u16 count,
//   then count byte, an unused byte, s16 first animation frame). An empty section is its
//   count 0. Then, with module pixels (flag 0x1000000): u16 palette format, palette count,
//   colour count (0 for 256), the palettes, u16 pixel encoding, and per module a length
//   (u32 with flag 0x80, else u16) and its encoded bytes; or, with a sheet picture (flag
//   0x20000000): u16 PNG length, an indexed-colour PNG of every module whose PLTE starts at
//   byte 33 with tRNS right after it, the palette count, colour count (0 for 256) and per
//   palette its PLTE data and CRC, then its tRNS data and CRC.
// The writer chooses the narrowest widths that hold the values and sets the flag bits to
// match; it refuses what the format or the game cannot hold.
namespace sprite {

// An ARGB picture, rows from the top.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> argb;
};

enum class ModuleKind : std::uint8_t {
    Image = 0,
    Rect = 1,
    FilledRect = 2,
    Arc = 3,
    FilledArc = 4,
    Empty = 5,
    Triangle = 6,
    FilledTriangle = 7,
};

struct Module {
    ModuleKind kind = ModuleKind::Image;
    std::int32_t width = 0;  // Image, Rect .. Empty
    std::int32_t height = 0;
    std::uint32_t colour = 0;                     // shapes: 0xAARRGGBB
    std::int32_t startAngle = 0, arcAngle = 0;    // arcs, degrees
    std::int32_t x2 = 0, y2 = 0, x3 = 0, y3 = 0;  // triangles: corners from the module's place
    // Image modules: their pixels (width x height) for a module-pixel sprite, or their place
    // in the sheet for a sheet sprite.
    Picture pixels;
    std::int32_t sheetX = 0, sheetY = 0;
};

inline constexpr std::uint8_t kFrameReference = 0x10;  // a frame module that names a frame

struct FrameModule {
    std::int32_t module = 0;  // or a frame, with kFrameReference in flags
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t flags = 0;  // 1 flip x, 2 flip y, 4 quarter turn, 0x10 frame reference
};

struct Frame {
    std::vector<FrameModule> modules;
    // x, y, width, height; the game reads width and height. Left all 0, the writer stores the
    // bounds of the frame's modules.
    std::int32_t rect[4] = {0, 0, 0, 0};
};

struct AnimationFrame {
    std::int32_t frame = 0;
    std::int32_t ticks = 1;  // 40 ms each
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t flags = 0;
};

struct Animation {
    std::vector<AnimationFrame> frames;
};

enum class PaletteFormat : std::uint16_t {
    Argb8888 = 0x8888,
    Argb4444 = 0x4444,
    Argb1555 = 0x5515,
    Rgb565 = 0x6505,
};

enum class Encoding : std::uint16_t {
    RunsInByte = 0x64F0,   // a byte: run length in the high bits, index in the low bits
    RunOrSingle = 0x27F1,  // b > 127: b - 128 pixels of the next byte's index; else one pixel of b
    RunsAndLiterals =
        0x56F2,  // b > 127: b - 128 literal indices follow; else b pixels of the next index
    FourBits = 0x1600,
    TwoBits = 0x0400,
    OneBit = 0x0200,
    Byte = 0x5602,
};

enum class PictureForm { None, ModulePixels, SheetPicture };

struct SpriteSource {
    std::vector<Module> modules;
    std::vector<Frame> frames;
    std::vector<Animation> animations;
    PictureForm form = PictureForm::ModulePixels;
    PaletteFormat paletteFormat = PaletteFormat::Argb8888;
    Encoding encoding = Encoding::Byte;
    // Palette 0 is the colours of the pictures, in order of first use, unless given here;
    // further palettes recolour it entry by entry and must have its length.
    std::vector<std::vector<std::uint32_t>> palettes;
    Picture sheet;  // SheetPicture: every image module is a rectangle of it
    // Forces the wide forms even where the values fit the narrow ones.
    bool wideSizes = false;
    bool wideOffsets = false;
    bool wideLengths = false;
};

struct SpriteBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // names the module, frame or animation and the fault; bytes empty then
};

// Refuses: more than 32767 modules, 255 frame modules in a frame or frames in an animation,
// 65535 table entries; a module, frame or animation number past its table, or above 255
// where a byte holds it (frame modules, animation frames); frame references
// that lead back to their frame; an image module of more than 36000 pixels or whose pixels
// do not match its size; more than 16 palettes or 256 colours (fewer for the packed
// encodings: 2, 4 and 16), palettes of different lengths, a colour whose alpha the palette
// format cannot hold (0x5515: only 0 and 255; 0x6505: 255, or 0 as its transparent key);
// a sheet PNG above 65535 bytes. Colours are rounded to the format's channels.
[[nodiscard]] SpriteBytes writeSprite(const SpriteSource& source);

}  // namespace sprite
