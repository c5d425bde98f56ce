#pragma once

#include "tools/sprite/SpriteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class ASprite;
class String;
class java_io_InputStream;

// The pieces of `contactsheet`: an archive served as the game's resources, the sheet's content
// drawn with the game's own readers and painting, and its layout into one picture.
namespace contactsheet {

// A fault that ends the command, with its one-line message.
struct Failure {
    std::string message;
};

// The archive at path served as the game's resources while the object lives: installed as
// the runtime's resource opener before the runtime starts (the string constants are its first
// read), removed on destruction, after the runtime closed. The index is read by the game's own
// reader at the first open, and entries are found and streamed as the game does it.
class ArchiveOpener {
public:
    // Throws Failure when path is not a readable file or holds no entry.
    explicit ArchiveOpener(std::string path);
    ~ArchiveOpener();

    ArchiveOpener(const ArchiveOpener&) = delete;
    ArchiveOpener& operator=(const ArchiveOpener&) = delete;

    // The index read, throwing Failure when it names no entry.
    void requireEntries();

private:
    java_io_InputStream* open(String* name);
    void loadIndex();

    std::string m_path;
    bool m_indexRead = false;
};

// A labelled block of the sheet: rows of tiles, each row starting on a new line and wrapping
// at the sheet's width; a sprite's frames give a row per palette, a font's sample lines a row
// each.
struct Section {
    sprite::Picture label;  // empty when the archive holds no font to write it with
    std::vector<std::vector<sprite::Picture>> rows;
};

// Item of pack as the game loads a sprite; null when the item is missing, empty or no sprite
// (the game's loader logs why).
[[nodiscard]] ASprite* loadedSprite(String* pack, std::int32_t item);

// The archive's sections, each drawn as the game draws, for the items that the checker's
// tables (tools/contentcheck/ArchiveContents.h) give as fonts and sprites; items that are
// missing are left out, as the checker reports them. First every font, with its pack's
// character map, as a line of sample text in each of its palettes; then every frame of every
// sprite, in each of its palettes (fonts in their first), in table order. Labels read
// "pack/item" with the frame and palette counts, in the first font found (the boot pack's
// when it has one); with more than one palette, each row starts with "palette N".
[[nodiscard]] std::vector<Section> collectSections();

// Then a cell for every layout the layout pack holds ("layouts/ID"): the layout painted by the
// game's interpreter over the screens' plain colour, at its screen's origin, with the
// interface sprites of pack 1 (world 0's background), the boot pack's text-end icons and the
// text pack loaded as the game loads them.
void addLayoutSections(std::vector<Section>& sections);

// The colour the sheet is painted on, and frames' cells on it. The sheet's ground is one the
// game's 16-bit screen holds exactly, so the labels' grounds, drawn by the game, match it.
inline constexpr std::int32_t kSheetGround = 0x292829;
inline constexpr std::int32_t kCellGround = 0x46464C;

// The game's drawing read back into pictures.
// Frame f of sprite on the cell ground, its rectangle's corner at the picture's; a small
// placeholder cell for a frame with an empty rectangle or a side above 2048.
[[nodiscard]] sprite::Picture framePicture(ASprite* sprite, std::int32_t f);
// units drawn with font in its current palette on ground (RGB), measured as the game
// measures them.
[[nodiscard]] sprite::Picture textPicture(ASprite* font, const std::u16string& units,
                                          std::int32_t ground);

// The plain colour of the screens without a picture, and the layouts' cell on it: the frame's
// 800 x 480 with the layout painted at (x, y).
inline constexpr std::int32_t kLayoutGround = 0x3B115A;
[[nodiscard]] sprite::Picture layoutPicture(std::int32_t layout, std::int32_t x, std::int32_t y);

// The sections laid out top to bottom, tiles wrapping at kWrapWidth (or the widest tile).
inline constexpr std::int32_t kWrapWidth = 1600;
[[nodiscard]] sprite::Picture layOut(const std::vector<Section>& sections);

}  // namespace contactsheet
