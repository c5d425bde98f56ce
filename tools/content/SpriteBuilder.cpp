/*
 * Builds a sprite item's bytes from its text description. buildSpriteFile reads and parses the
 * description, buildSpriteSource turns it and its pictures into the writer's input, and
 * writeSpriteItem tries the pixel encodings and keeps the shortest result. Inside Build, the
 * stored pixels are quantised once, and the resulting index list ties modules and further palettes
 * together by pixel position. A fault there is thrown as Fault and becomes the error string of the
 * result.
 */
#include "tools/content/SpriteBuilder.h"

#include "tools/content/ColourQuantiser.h"
#include "tools/content/ItemBuilder.h"
#include "tools/content/PictureSource.h"
#include "tools/sprite/SpriteParts.h"

#include <cstdio>

namespace content {

namespace {

// Thrown by Build::fail with the place already in the message, and caught in buildSpriteSource, so
// it does not leave this file.
struct Fault {
    std::string message;
};

// The order decides ties: writeSpriteItem replaces its best result only by a strictly shorter one,
// so the earlier encoding wins.
constexpr sprite::Encoding kEncodings[] = {
    sprite::Encoding::RunsInByte, sprite::Encoding::RunOrSingle, sprite::Encoding::RunsAndLiterals,
    sprite::Encoding::FourBits,   sprite::Encoding::TwoBits,     sprite::Encoding::OneBit,
    sprite::Encoding::Byte,
};

std::string at(const std::string& name, std::int32_t line)
{
    return name + ":" + std::to_string(line) + ": ";
}

std::string hex(std::uint32_t colour)
{
    // Room enough: "0x", eight digits and the terminator take 11 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

// A colour the game's 16-bit pictures would show as transparent: its RGB565 form is their key.
bool isColourKey(std::uint32_t colour)
{
    // A fully transparent colour passes. Others are tested with alpha forced to 255, so a
    // translucent colour is judged by its red, green and blue alone.
    return (colour >> 24) != 0 &&
           !sprite::parts::colourFault(sprite::PaletteFormat::Rgb565, 0xFF000000 | colour).empty();
}

// The work of one build. It keeps references to the caller's description, folder and name, so it
// must not outlive them, and run moves the result out, so an object serves for one run.
class Build {
public:
    Build(const SpriteDescription& description, const std::filesystem::path& folder,
          const std::string& name)
        : m_d(description), m_folder(folder), m_name(name)
    {
    }

    sprite::SpriteSource run()
    {
        const sprite::Picture picture = load(m_d.picture, m_d.picture.width, m_d.picture.height);
        // Must come before storedPixels, which copies the module rectangles without checking
        // bounds.
        checkModules(picture);
        // colours.indices runs in the order of storedPixels; addModules and addPalette depend on
        // that same order.
        const QuantisedColours colours = quantiseColours(storedPixels(picture), m_d.colours);
        checkKey(colours.palette, m_d.picture.line);
        m_out.palettes.push_back(colours.palette);
        for (const PictureLine& line : m_d.palettes) addPalette(line, picture, colours);
        addModules(picture, colours);
        addFrames();
        addAnimations();
        return std::move(m_out);
    }

private:
    [[noreturn]] void fail(std::int32_t line, const std::string& message) const
    {
        throw Fault{at(m_name, line) + message};
    }

    sprite::Picture load(const PictureLine& line, std::int32_t width, std::int32_t height) const
    {
        // For a PNG the width and height have no effect, so callers that need a certain size must
        // compare it afterwards.
        sprite::PictureFile file = readPicture(m_folder / line.path, width, height);
        if (!file.error.empty()) fail(line.line, line.path + ": " + file.error);
        return std::move(file.picture);
    }

    void checkModules(const sprite::Picture& picture) const
    {
        for (const ModuleLine& m : m_d.modules) {
            // The sums fit in 32 bits: the furthest right edge a grid can give is 65535 * 256 +
            // 65535 = 16842495.
            if (m.x + m.width > picture.width || m.y + m.height > picture.height)
                fail(m.line, "a module outside the picture of " + std::to_string(picture.width) +
                                 " x " + std::to_string(picture.height));
        }
    }

    // The pixels the sprite keeps: the whole picture for a sheet, else every module's
    // rectangle in turn, rows from the top.
    std::vector<std::uint32_t> storedPixels(const sprite::Picture& picture) const
    {
        if (m_d.form == SpriteForm::Sheet) return picture.argb;
        std::vector<std::uint32_t> pixels;
        for (const ModuleLine& m : m_d.modules) {
            for (std::int32_t y = m.y; y < m.y + m.height; ++y) {
                // In a picture 10 pixels wide, a module at (2, 3) of width 4 has its first row
                // start at pixel 30 and copies pixels 32 to 35.
                const auto row =
                    picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
                pixels.insert(pixels.end(), row + m.x, row + m.x + m.width);
            }
        }
        return pixels;
    }

    // Refuses a palette with the key colour, at the line of the picture the palette came from.
    void checkKey(const std::vector<std::uint32_t>& palette, std::int32_t line) const
    {
        for (std::uint32_t colour : palette) {
            if (isColourKey(colour))
                fail(line, "colour " + hex(colour) +
                               " is the transparent magenta of the game's 16-bit pictures");
        }
    }

    void addPalette(const PictureLine& line, const sprite::Picture& main,
                    const QuantisedColours& colours)
    {
        // The description holds no size for a palette picture, so the main picture's is passed: an
        // SVG is rasterised to match, while a PNG keeps its own size and is compared next.
        const sprite::Picture other = load(line, main.width, main.height);
        if (other.width != main.width || other.height != main.height)
            fail(line.line, line.path + ": " + std::to_string(other.width) + " x " +
                                std::to_string(other.height) + ", not the picture's size");
        // The same rectangles are cut from the other picture, so its pixel i lies where the main
        // picture has index i.
        m_out.palettes.push_back(recolouredPalette(colours, storedPixels(other)));
        checkKey(m_out.palettes.back(), line.line);
    }

    // The width * height pixels starting at stored pixel first, each replaced by its palette 0
    // colour. The picture thus holds quantised colours, not the ones read from the file.
    sprite::Picture inPalette(const QuantisedColours& colours, std::size_t first,
                              std::int32_t width, std::int32_t height) const
    {
        sprite::Picture pixels{width, height, {}};
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = first; i < first + count; ++i)
            pixels.argb.push_back(colours.palette[colours.indices[i]]);
        return pixels;
    }

    void addModules(const sprite::Picture& picture, const QuantisedColours& colours)
    {
        const bool sheet = m_d.form == SpriteForm::Sheet;
        m_out.form = sheet ? sprite::PictureForm::SheetPicture : sprite::PictureForm::ModulePixels;
        // For a sheet the stored pixels are the whole picture, so it starts at index 0 and the
        // modules carry only their rectangles.
        if (sheet) m_out.sheet = inPalette(colours, 0, picture.width, picture.height);
        std::size_t first = 0;
        for (const ModuleLine& m : m_d.modules) {
            sprite::Module module;
            module.width = m.width;
            module.height = m.height;
            module.sheetX = m.x;
            module.sheetY = m.y;
            if (!sheet) module.pixels = inPalette(colours, first, m.width, m.height);
            // Steps past this module's pixels in storedPixels order: after modules of 4 x 2 and 3
            // x 3, the third starts at 8 + 9 = 17.
            first += static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height);
            m_out.modules.push_back(std::move(module));
        }
    }

    void addFrames()
    {
        for (const FrameLines& lines : m_d.frames) {
            sprite::Frame frame;
            // The module numbers need no check here, since parseSpriteDescription refuses one past
            // the module table.
            for (const PutLine& put : lines.puts)
                frame.modules.push_back({put.module, put.x, put.y, put.flags});
            m_out.frames.push_back(std::move(frame));
        }
    }

    void addAnimations()
    {
        for (const AnimationLines& lines : m_d.animations) {
            sprite::Animation animation;
            for (const ShowLine& show : lines.shows)
                animation.frames.push_back({show.frame, show.ticks, show.x, show.y, show.flags});
            m_out.animations.push_back(std::move(animation));
        }
    }

    const SpriteDescription& m_d;
    const std::filesystem::path& m_folder;
    const std::string& m_name;
    sprite::SpriteSource m_out;
};

}  // namespace

SpriteSourceBuild buildSpriteSource(const SpriteDescription& description,
                                    const std::filesystem::path& folder, const std::string& name)
{
    // Only a Fault becomes an error string; other exceptions pass on to the caller.
    try {
        return {Build(description, folder, name).run(), ""};
    } catch (const Fault& fault) {
        return {{}, fault.message};
    }
}

SpriteFile writeSpriteItem(const sprite::SpriteSource& source, const std::string& name,
                           std::int32_t formLine)
{
    // A sheet has no pixel encoding to choose, so it is written once.
    if (source.form != sprite::PictureForm::ModulePixels) {
        sprite::SpriteBytes bytes = sprite::writeSprite(source);
        if (!bytes.error.empty()) return {{}, at(name, formLine) + bytes.error};
        return {std::move(bytes.bytes), ""};
    }
    SpriteFile best;
    // Palette 0's size stands for the colour count, so the source must have at least one palette.
    const auto colours = static_cast<std::int32_t>(source.palettes.front().size());
    for (sprite::Encoding encoding : kEncodings) {
        // Skips an encoding that cannot index this many colours, so the writer is not asked for
        // it.
        if (colours > sprite::parts::maxColours(encoding)) continue;
        sprite::SpriteSource trial = source;
        trial.encoding = encoding;
        sprite::SpriteBytes bytes = sprite::writeSprite(trial);
        // A writer's fault ends the search at once, even if an earlier encoding succeeded.
        if (!bytes.error.empty()) return {{}, at(name, formLine) + bytes.error};
        // An empty best means nothing has been kept yet. With sizes 120, 95 and 95 the second
        // result stays.
        if (best.bytes.empty() || bytes.bytes.size() < best.bytes.size())
            best.bytes = std::move(bytes.bytes);
    }
    return best;
}

SpriteFile buildSpriteFile(const std::filesystem::path& contentDir, const std::string& path)
{
    std::string text;
    if (!readContentFile(contentDir / path, text)) return {{}, path + ": cannot be read"};
    const SpriteDescription description = parseSpriteDescription(text, path);
    if (!description.error.empty()) return {{}, description.error};
    const std::filesystem::path folder = (contentDir / path).parent_path();
    const SpriteSourceBuild build = buildSpriteSource(description, folder, path);
    if (!build.error.empty()) return {{}, build.error};
    // A description without a form statement has formLine 0, so the writer's faults are then given
    // at the picture line, which a parsed description is sure to have.
    const std::int32_t line =
        description.formLine != 0 ? description.formLine : description.picture.line;
    return writeSpriteItem(build.source, path, line);
}

}  // namespace content
