#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text description of one sprite of the default archive (content/art/*.txt), one
// statement a line, words separated by blanks; "#" starts a comment that runs to the end of
// the line, and blank lines are skipped. FILE is relative to the description's folder.
//   picture FILE [WIDTH HEIGHT]   the picture the modules are cut from: an SVG rasterised at
//                                 WIDTH x HEIGHT pixels (required for an SVG), or a PNG at its
//                                 own size. Exactly one.
//   palette FILE                  the next palette (1, 2, ...): a picture of the same size in
//                                 other colours. Entry i of the palette is the colour this
//                                 picture has where the main picture uses colour i of palette 0
//                                 (the most frequent one, should that differ from pixel to pixel).
//   form pixels | sheet           module pixels (palette format 8888, the smallest pixel
//                                 encoding), or one sheet PNG of the whole picture (at most
//                                 65535 bytes). Pixels when not given.
//   colours N                     palette 0 holds at most N colours (2..256, 256 when not
//                                 given); fewer colours let smaller encodings be chosen.
//   module X Y W H                the next module: the rectangle of the picture at (X, Y)
//   grid X Y W H COLUMNS ROWS     the next COLUMNS x ROWS modules: cells W x H from (X, Y),
//                                 row by row, left to right
//   frame N                       starts frame N; N is at least the next frame number, and the
//                                 frames skipped become empty frames
//   put MODULE X Y [FLAG]...      in a frame: MODULE with its top left corner at (X, Y) from
//                                 the frame's origin, the point the game draws the frame at
//   animation N                   starts animation N; N is the next animation number
//   show FRAME TICKS [X Y] [FLAG]...  in an animation: FRAME for TICKS ticks of 40 ms, its
//                                 origin moved by (X, Y)
// FLAGs are flipx and flipy. Palette 0 is the main picture's colours, quantised to at most
// N colours, every fully transparent pixel one entry. Refused, as "NAME:LINE: fault": a
// statement out of place or malformed, a number out of range, more than 16 palettes, a
// module, frame or animation number past its table or above 255, and (in pixels form) a
// module above 36000 pixels.
namespace content {

enum class SpriteForm { Pixels, Sheet };

inline constexpr std::uint8_t kFlipX = 1;
inline constexpr std::uint8_t kFlipY = 2;

struct PictureLine {
    std::string path;
    std::int32_t width = 0;  // 0 for a PNG: its own size
    std::int32_t height = 0;
    std::int32_t line = 0;
};

struct ModuleLine {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t line = 0;
};

struct PutLine {
    std::int32_t module = 0;
    std::int32_t x = 0, y = 0;
    std::uint8_t flags = 0;
    std::int32_t line = 0;
};

struct FrameLines {
    std::vector<PutLine> puts;
    std::int32_t line = 0;  // 0 for a skipped, empty frame
};

struct ShowLine {
    std::int32_t frame = 0;
    std::int32_t ticks = 1;
    std::int32_t x = 0, y = 0;
    std::uint8_t flags = 0;
    std::int32_t line = 0;
};

struct AnimationLines {
    std::vector<ShowLine> shows;
    std::int32_t line = 0;
};

struct SpriteDescription {
    PictureLine picture;
    std::vector<PictureLine> palettes;  // palettes 1, 2, ...
    SpriteForm form = SpriteForm::Pixels;
    std::int32_t formLine = 0;
    std::int32_t colours = 256;
    std::vector<ModuleLine> modules;
    std::vector<FrameLines> frames;
    std::vector<AnimationLines> animations;
    std::string error;  // "NAME:LINE: fault"; the rest meaningless then
};

[[nodiscard]] SpriteDescription parseSpriteDescription(std::string_view source,
                                                       std::string_view sourceName);

}  // namespace content
