/*
 * Parses a sprite description line by line into a SpriteDescription. parseSpriteDescription strips
 * comments and passes the words of each line to Parser, which finds the handler by the first word
 * and appends to the tables. The last frame or animation added is the open one that put and show
 * extend, so statement order matters there. References between tables are checked only at the end
 * by tableFault, which lets a frame name modules declared further down. The first fault stops the
 * parse and fills the error.
 */
#include "tools/content/SpriteDescription.h"

#include "tools/content/DescriptionWords.h"

#include <algorithm>

namespace content {

namespace {

using Fault = DescriptionFault;
using Words = std::vector<std::string_view>;

// Counts palette 0, which comes from the main picture and is not in the palettes list.
constexpr std::int32_t kMaxPalettes = 16;
constexpr std::int32_t kMaxColours = 256;
constexpr std::int32_t kMaxNumber = 255;  // module and frame numbers are bytes
constexpr std::int32_t kMaxModulePixels = 36000;
constexpr std::int32_t kMaxSize = 65535;
constexpr std::int32_t kMaxTicks = 255;
// Offsets have the range of a signed 16-bit number.
constexpr std::int32_t kLowOffset = -32768;
constexpr std::int32_t kHighOffset = 32767;

// Fills the caller's description one statement at a time. Handlers throw a Fault without a place;
// the parse loop adds the name and line number.
class Parser {
public:
    explicit Parser(SpriteDescription& sprite) : m_sprite(sprite) {}

    // words must not be empty, since the first one selects the handler.
    void statement(const Words& words, std::int32_t line)
    {
        using Handler = void (Parser::*)(const Words&, std::int32_t);
        // The handlers share one signature so that they fit in this table; a new statement needs
        // an entry here and a handler.
        static const std::pair<std::string_view, Handler> kStatements[] = {
            {"picture", &Parser::picture},     {"palette", &Parser::palette},
            {"form", &Parser::form},           {"colours", &Parser::colours},
            {"module", &Parser::module},       {"grid", &Parser::grid},
            {"frame", &Parser::frame},         {"put", &Parser::put},
            {"animation", &Parser::animation}, {"show", &Parser::show},
        };
        for (const auto& [name, handler] : kStatements) {
            if (name == words[0]) return (this->*handler)(words, line);
        }
        throw Fault{"unknown statement \"" + std::string(words[0]) + "\""};
    }

private:
    // least and most include the statement's own keyword, so "colours N" counts as 2.
    static void count(const Words& words, std::size_t least, std::size_t most,
                      std::string_view form)
    {
        if (words.size() < least || words.size() > most)
            throw Fault{"the statement is \"" + std::string(form) + "\""};
    }

    static PictureLine pictureOf(const Words& words, std::int32_t line)
    {
        // Width and height stay 0 unless given, which is how a PNG at its own size is recorded.
        PictureLine picture{std::string(words[1]), 0, 0, line};
        if (words.size() == 4) {
            picture.width = numberOf(words[2], 1, kMaxSize, "width");
            picture.height = numberOf(words[3], 1, kMaxSize, "height");
        }
        const bool svg = picture.path.ends_with(".svg");
        if (!svg && !picture.path.ends_with(".png")) throw Fault{"a picture is an .svg or a .png"};
        if (svg && words.size() != 4) throw Fault{"an SVG picture needs its WIDTH and HEIGHT"};
        return picture;
    }

    void picture(const Words& words, std::int32_t line)
    {
        count(words, 2, 4, "picture FILE [WIDTH HEIGHT]");
        if (m_sprite.picture.line != 0) throw Fault{"a second picture"};
        m_sprite.picture = pictureOf(words, line);
    }

    void palette(const Words& words, std::int32_t line)
    {
        count(words, 2, 2, "palette FILE");
        // The + 1 stands for the main picture's palette: with 15 already listed, 15 + 1 reaches 16
        // and the next is refused.
        if (m_sprite.palettes.size() + 1 >= kMaxPalettes) throw Fault{"more than 16 palettes"};
        // The size stays 0 here; the builder loads this picture at the main picture's size.
        m_sprite.palettes.push_back({std::string(words[1]), 0, 0, line});
    }

    void form(const Words& words, std::int32_t line)
    {
        count(words, 2, 2, "form pixels | sheet");
        if (words[1] != "pixels" && words[1] != "sheet") throw Fault{"the form is pixels or sheet"};
        // A later form statement replaces an earlier one, together with its line.
        m_sprite.form = words[1] == "sheet" ? SpriteForm::Sheet : SpriteForm::Pixels;
        m_sprite.formLine = line;
    }

    void colours(const Words& words, std::int32_t)
    {
        count(words, 2, 2, "colours N");
        m_sprite.colours = numberOf(words[1], 2, kMaxColours, "colours");
    }

    static ModuleLine rectangleOf(const Words& words, std::int32_t line)
    {
        // Braced initialisers are evaluated left to right, so of several bad numbers the leftmost
        // is reported.
        ModuleLine m{numberOf(words[1], 0, kMaxSize, "x"), numberOf(words[2], 0, kMaxSize, "y"),
                     numberOf(words[3], 1, kMaxSize, "width"),
                     numberOf(words[4], 1, kMaxSize, "height"), line};
        return m;
    }

    void module(const Words& words, std::int32_t line)
    {
        count(words, 5, 5, "module X Y W H");
        m_sprite.modules.push_back(rectangleOf(words, line));
    }

    void grid(const Words& words, std::int32_t line)
    {
        count(words, 7, 7, "grid X Y W H COLUMNS ROWS");
        const ModuleLine cell = rectangleOf(words, line);
        // Each factor may reach 256 alone; tableFault refuses the total if it passes 256 modules.
        const std::int32_t columns = numberOf(words[5], 1, kMaxNumber + 1, "columns");
        const std::int32_t rows = numberOf(words[6], 1, kMaxNumber + 1, "rows");
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < columns; ++c) {
                // "grid 10 20 16 8 3 2" gives modules at (10, 20), (26, 20), (42, 20), then (10,
                // 28), (26, 28), (42, 28). They all carry the grid's line for later faults.
                m_sprite.modules.push_back({cell.x + c * cell.width, cell.y + r * cell.height,
                                            cell.width, cell.height, line});
            }
        }
    }

    // Reads the words from index from to the end as flags, in either order; a repeated flag
    // changes nothing.
    static std::uint8_t flagsOf(const Words& words, std::size_t from)
    {
        std::uint8_t flags = 0;
        for (std::size_t i = from; i < words.size(); ++i) {
            if (words[i] == "flipx") {
                flags |= kFlipX;
            } else if (words[i] == "flipy") {
                flags |= kFlipY;
            } else {
                throw Fault{"unknown flag \"" + std::string(words[i]) + "\""};
            }
        }
        return flags;
    }

    static std::int32_t offsetOf(std::string_view word, std::string_view what)
    {
        return numberOf(word, kLowOffset, kHighOffset, what);
    }

    void frame(const Words& words, std::int32_t line)
    {
        count(words, 2, 2, "frame N");
        const auto next = static_cast<std::int32_t>(m_sprite.frames.size());
        const std::int32_t number = numberOf(words[1], 0, kMaxNumber, "frame");
        // Numbers must rise, so a frame cannot be reopened. next is at least 1 when this throws,
        // so the message names a real frame.
        if (number < next)
            throw Fault{"frame " + std::to_string(number) + " comes after frame " +
                        std::to_string(next - 1)};
        m_sprite.frames.resize(static_cast<std::size_t>(number));
        m_sprite.frames.push_back({{}, line});
        m_inFrame = true;
    }

    void put(const Words& words, std::int32_t line)
    {
        count(words, 4, 6, "put MODULE X Y [flipx] [flipy]");
        // m_inFrame is set only after a frame was added, so back() below has an element.
        if (!m_inFrame) throw Fault{"put outside a frame"};
        m_sprite.frames.back().puts.push_back({numberOf(words[1], 0, kMaxNumber, "module"),
                                               offsetOf(words[2], "x"), offsetOf(words[3], "y"),
                                               flagsOf(words, 4), line});
    }

    void animation(const Words& words, std::int32_t line)
    {
        count(words, 2, 2, "animation N");
        const auto next = static_cast<std::int32_t>(m_sprite.animations.size());
        // Unlike frames, animations cannot be skipped: the number must equal the count so far.
        if (numberOf(words[1], 0, kHighOffset, "animation") != next)
            throw Fault{"the next animation is " + std::to_string(next)};
        m_sprite.animations.push_back({{}, line});
        // Closes the open frame, so a put is refused until the next frame statement and show is
        // accepted.
        m_inFrame = false;
    }

    void show(const Words& words, std::int32_t line)
    {
        count(words, 3, 7, "show FRAME TICKS [X Y] [flipx] [flipy]");
        // Once a frame statement follows, the earlier animation is closed too, although it is
        // still the last in its table.
        if (m_sprite.animations.empty() || m_inFrame) throw Fault{"show outside an animation"};
        // Five words alone do not prove an offset: "show 3 2 flipx flipy" has five and none, while
        // "show 3 2 -4 8" moves the frame. A lone fourth number is read as a flag and refused.
        const bool moved = words.size() >= 5 && words[3] != "flipx" && words[3] != "flipy";
        m_sprite.animations.back().shows.push_back(
            {numberOf(words[1], 0, kMaxNumber, "frame"), numberOf(words[2], 0, kMaxTicks, "ticks"),
             moved ? offsetOf(words[3], "x") : 0, moved ? offsetOf(words[4], "y") : 0,
             flagsOf(words, moved ? 5 : 3), line});
    }

    SpriteDescription& m_sprite;
    // True from a frame statement to the next animation statement; decides whether put or show is
    // in place.
    bool m_inFrame = false;
};

std::string at(std::string_view name, std::int32_t line)
{
    return std::string(name) + ":" + std::to_string(line) + ": ";
}

// The faults that need the whole description: the tables' references and the module sizes.
std::string tableFault(const SpriteDescription& sprite, std::string_view name)
{
    if (sprite.picture.line == 0) return at(name, 1) + "no picture";
    for (const ModuleLine& m : sprite.modules) {
        // The product is taken in 64 bits, since 65535 * 65535 exceeds a 32-bit integer. Sheet
        // modules are exempt, as they hold no pixels of their own.
        if (sprite.form == SpriteForm::Pixels &&
            std::int64_t{m.width} * m.height > kMaxModulePixels)
            return at(name, m.line) + "a module of more than 36000 pixels";
    }
    // The fault names the line of the last module, not of the first one over the limit.
    if (sprite.modules.size() > kMaxNumber + 1)
        return at(name, sprite.modules.back().line) + "more than 256 modules";
    for (const FrameLines& frame : sprite.frames) {
        for (const PutLine& put : frame.puts) {
            // The number was parsed as 0 or more, so the cast to unsigned keeps its value. With no
            // modules, any put is refused here.
            if (static_cast<std::size_t>(put.module) >= sprite.modules.size())
                return at(name, put.line) + "module " + std::to_string(put.module) + " of " +
                       std::to_string(sprite.modules.size());
        }
    }
    for (const AnimationLines& animation : sprite.animations) {
        for (const ShowLine& show : animation.shows) {
            // A skipped frame counts as present, so showing an empty one is accepted.
            if (static_cast<std::size_t>(show.frame) >= sprite.frames.size())
                return at(name, show.line) + "frame " + std::to_string(show.frame) + " of " +
                       std::to_string(sprite.frames.size());
        }
    }
    return "";
}

}  // namespace

SpriteDescription parseSpriteDescription(std::string_view source, std::string_view sourceName)
{
    SpriteDescription sprite;
    Parser parser(sprite);
    std::int32_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size();) {
        ++lineNumber;
        // Without a further newline find gives npos, and min turns that into the end of the text,
        // so a last line needs no newline.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        // Steps over the newline; after the last line start lies past the size and the loop ends.
        start = end + 1;
        // Accepts files with CR LF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // With no '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        const Words words = wordsOf(line);
        if (words.empty()) continue;
        try {
            parser.statement(words, lineNumber);
        } catch (const Fault& fault) {
            // Returns with whatever was parsed so far; a caller must look at error first.
            sprite.error = at(sourceName, lineNumber) + fault.message;
            return sprite;
        }
    }
    sprite.error = tableFault(sprite, sourceName);
    return sprite;
}

}  // namespace content
