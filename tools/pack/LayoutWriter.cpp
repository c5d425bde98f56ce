/*
 * Parses layout descriptions into elements and encodes elements as little-endian bytes. The tables
 * at the top drive the parsing: an element's type word picks a table, and the table gives the
 * names it may use, their order, their defaults and how each value is spelled. The parsing helpers
 * throw Fault, which parseLayoutDescription catches and returns as an error with the line number.
 * The encoder works from the elements alone and checks types, value counts, ranges and ids itself,
 * so it also takes elements that did not come from the parser.
 */
#include "tools/pack/LayoutWriter.h"

#include "game/frontend/LayoutFormat.h"

#include <array>
#include <charconv>
#include <set>
#include <span>

namespace pack {

namespace {

// How a value is spelled in the description. A Colour is the one form that fills four values
// instead of one.
enum class Form { Number, HAnchor, VAnchor, Colour };

// The fallback is used when a line leaves the name out. For a Colour it is not read: a colour left
// out becomes four zeros.
struct ValueName {
    std::string_view name;
    std::int32_t fallback;
    Form form = Form::Number;
};

struct TypeForm {
    std::string_view word;
    std::span<const ValueName> names;
};

// The order of names in each of these tables is the order in which the values are stored, whatever
// order a line gives them in. An area with only "height=5" gets the values 0, 5. With colours
// counted as four, a table has to yield the number of values kLayoutValueCounts holds for its
// type, or encodeLayout refuses the element: rect's 7 names make 13 values.
constexpr ValueName kFrame[] = {{"sprite", 0}, {"frame", 0}, {"visible", 1}, {"palette", -1}};
constexpr ValueName kArea[] = {{"width", 0}, {"height", 0}};
constexpr ValueName kText[] = {{"font", 0},
                               {"text", 0},
                               {"visible", 1},
                               {"usealt", 0},
                               {"h", 0, Form::HAnchor},
                               {"v", 0, Form::VAnchor},
                               {"palette", -1},
                               {"altpalette", -1},
                               {"slot", -1}};
constexpr ValueName kTextBox[] = {{"width", 0},
                                  {"height", 0},
                                  {"spacing", -1},
                                  {"font", 0},
                                  {"text", 0},
                                  {"visible", 1},
                                  {"usealt", 0},
                                  {"h", 0, Form::HAnchor},
                                  {"v", 0, Form::VAnchor},
                                  {"palette", -1},
                                  {"altpalette", -1},
                                  {"slot", -1},
                                  {"first", 0},
                                  {"count", -1}};
constexpr ValueName kFill[] = {
    {"visible", 1}, {"width", 0}, {"height", 0}, {"colour", 0, Form::Colour}, {"flag", 0}};
constexpr ValueName kAnim[] = {
    {"sprite", 0}, {"frame", 0}, {"visible", 1}, {"anim", -1}, {"extra", 0}};
constexpr ValueName kRect[] = {{"visible", 1},
                               {"width", 0},
                               {"height", 0},
                               {"colour", 0, Form::Colour},
                               {"colour2", 0, Form::Colour},
                               {"value", 0},
                               {"dropped", 0}};
constexpr ValueName kSubLayout[] = {{"visible", 1}, {"layout", 0}};

// By type number.
constexpr std::array<TypeForm, 9> kTypes = {{{"frame", kFrame},
                                             {"area", kArea},
                                             {"point", {}},
                                             {"text", kText},
                                             {"textbox", kTextBox},
                                             {"fill", kFill},
                                             {"anim", kAnim},
                                             {"rect", kRect},
                                             {"sublayout", kSubLayout}}};

// Matches the place of "layout" in kSubLayout. It can index the finished values directly because
// no colour comes before it to shift them.
constexpr std::int32_t kSubLayoutValue = 1;  // the layout id among a sub-layout's values

struct Fault {
    std::string message;
};

// The views point into the source text and are valid only as long as it is. \r counts as a blank,
// so CRLF line ends leave no stray character in the last word.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::int32_t shortOf(std::string_view word, std::string_view what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Leftover characters are refused, so "12px" is no number. A value beyond 32 bits also gets
    // this message, as from_chars reports an error for it; the next check catches those that only
    // exceed 16.
    if (error != std::errc() || end != word.data() + word.size())
        throw Fault{std::string(what) + " \"" + std::string(word) + "\" is no number"};
    if (value < -32768 || value > 32767)
        throw Fault{std::string(what) + " " + std::string(word) + " is outside 16 bits"};
    return value;
}

// "centre" is valid on both axes and gives a different constant for each. The other words belong
// to one axis, so "h=top" is refused.
std::int32_t anchorOf(std::string_view word, Form form)
{
    if (word == "centre")
        return form == Form::HAnchor ? layout::kAnchorHCenter : layout::kAnchorVCenter;
    if (form == Form::HAnchor && word == "left") return layout::kAnchorLeft;
    if (form == Form::HAnchor && word == "right") return layout::kAnchorRight;
    if (form == Form::VAnchor && word == "top") return layout::kAnchorTop;
    if (form == Form::VAnchor && word == "bottom") return layout::kAnchorBottom;
    throw Fault{"unknown anchor word \"" + std::string(word) + "\""};
}

std::int32_t hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// #AARRGGBB as its four values a, r, g, b.
std::array<std::int32_t, 4> colourOf(std::string_view word)
{
    // Exactly eight digits are needed after the "#"; the alpha cannot be left out.
    if (word.size() != 9 || word[0] != '#')
        throw Fault{"colour \"" + std::string(word) + "\" is not #AARRGGBB"};
    std::array<std::int32_t, 4> parts{};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::int32_t high = hexDigit(word[1 + 2 * k]), low = hexDigit(word[2 + 2 * k]);
        if (high < 0 || low < 0)
            throw Fault{"colour \"" + std::string(word) + "\" is not #AARRGGBB"};
        // #FF24163A gives 255, 36, 22, 58. Split like this, each part fits a 16-bit value, which
        // the whole colour would not.
        parts[k] = high * 16 + low;
    }
    return parts;
}

std::int32_t typeOf(std::string_view word)
{
    for (std::size_t t = 0; t < kTypes.size(); ++t) {
        if (kTypes[t].word == word) return static_cast<std::int32_t>(t);
    }
    throw Fault{"unknown element type \"" + std::string(word) + "\""};
}

std::size_t nameIndex(const TypeForm& form, std::string_view name)
{
    for (std::size_t k = 0; k < form.names.size(); ++k) {
        if (form.names[k].name == name) return k;
    }
    throw Fault{"\"" + std::string(name) + "\" is no value of " + std::string(form.word)};
}

// The named values of one element's words, unnamed ones at their defaults, colours split.
std::vector<std::int32_t> valuesOf(const TypeForm& form, std::span<const std::string_view> words)
{
    // One slot per name, where an empty view means "not given". That works because an empty value
    // such as "width=" is refused below, so a name that was given never looks like one that was
    // not.
    std::vector<std::string_view> given(form.names.size());
    for (std::string_view word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos)
            throw Fault{"\"" + std::string(word) + "\" is not NAME=VALUE"};
        // Splits at the first "=", so a second one stays in the value and is refused there.
        const std::size_t k = nameIndex(form, word.substr(0, equals));
        if (!given[k].empty())
            throw Fault{"\"" + std::string(form.names[k].name) + "\" given twice"};
        given[k] = word.substr(equals + 1);
        if (given[k].empty())
            throw Fault{"\"" + std::string(form.names[k].name) + "\" has no value"};
    }
    std::vector<std::int32_t> values;
    // Walks the table, not the line, which puts the values in stored order and fills the gaps with
    // defaults.
    for (std::size_t k = 0; k < form.names.size(); ++k) {
        const ValueName& name = form.names[k];
        if (name.form == Form::Colour) {
            const auto parts =
                given[k].empty() ? std::array<std::int32_t, 4>{} : colourOf(given[k]);
            values.insert(values.end(), parts.begin(), parts.end());
        } else if (given[k].empty()) {
            values.push_back(name.fallback);
        } else {
            values.push_back(name.form == Form::Number ? shortOf(given[k], name.name)
                                                       : anchorOf(given[k], name.form));
        }
    }
    return values;
}

// The first four words are positional and required. With no more than these, every value of the
// type takes its default.
LayoutElement elementOf(std::span<const std::string_view> words)
{
    if (words.size() < 4) throw Fault{"expected \"TYPE ID X Y [NAME=VALUE]...\""};
    LayoutElement element;
    element.type = typeOf(words[0]);
    element.id = shortOf(words[1], "id");
    element.x = shortOf(words[2], "x");
    element.y = shortOf(words[3], "y");
    element.values = valuesOf(kTypes[static_cast<std::size_t>(element.type)], words.subspan(4));
    if (element.type == layout::LAYOUT_ELEM_SUBLAYOUT) {
        // The nested id is checked here, once the values are complete, since a line without
        // "layout=" still gets the default 0.
        const std::int32_t nested = element.values[kSubLayoutValue];
        if (nested < 0 || nested >= layout::kLayoutCount)
            throw Fault{"sub-layout " + std::to_string(nested) + " is outside 0..97"};
    }
    return element;
}

bool fitsShort(std::int32_t v) { return v >= -32768 && v <= 32767; }

// Low byte first: 300 is 0x012C, written 2C 01. Higher bits are dropped silently, so values have
// to pass fitsShort beforehand.
void putShort(std::vector<std::uint8_t>& bytes, std::int32_t v)
{
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::string elementFault(const LayoutElement& e)
{
    // Has to come first, as the type indexes kLayoutValueCounts next.
    if (e.type < 0 || e.type > layout::kLastElementType)
        return "element type " + std::to_string(e.type) + " is not 0..8";
    const std::int32_t n = layout::kLayoutValueCounts[static_cast<std::size_t>(e.type)];
    if (static_cast<std::int32_t>(e.values.size()) != n) {
        return "element " + std::to_string(e.id) + " has " + std::to_string(e.values.size()) +
               " values, not " + std::to_string(n);
    }
    bool fits = fitsShort(e.id) && fitsShort(e.x) && fitsShort(e.y);
    for (std::int32_t v : e.values) fits = fits && fitsShort(v);
    return fits ? "" : "element " + std::to_string(e.id) + " has a field outside 16 bits";
}

}  // namespace

LayoutDescription parseLayoutDescription(std::string_view source, std::string_view sourceName)
{
    LayoutDescription description;
    std::set<std::int32_t> ids;
    std::int32_t lineNumber = 0;
    // The "<=" lets an empty source, or the empty rest after a final newline, run as one blank
    // line, which is skipped. The step past the end then stops the loop. Counting in the loop
    // header keeps the number right across "continue".
    for (std::size_t at = 0; at <= source.size(); ++lineNumber) {
        const std::size_t end = std::min(source.find('\n', at), source.size());
        const std::vector<std::string_view> words = wordsOf(source.substr(at, end - at));
        at = end + 1;
        // Only a "#" that starts the line's first word makes a comment. Cutting the line at any
        // "#" would break colour values.
        if (words.empty() || words[0].starts_with('#')) continue;
        try {
            LayoutElement element = elementOf(words);
            if (!ids.insert(element.id).second)
                throw Fault{"id " + std::to_string(element.id) +
                            " is used twice; the game finds only the first"};
            description.elements.push_back(std::move(element));
        } catch (const Fault& fault) {
            description.error = std::string(sourceName) + ":" + std::to_string(lineNumber + 1) +
                                ": " + fault.message;
            // One bad line discards the elements already read, so a caller never gets half a
            // layout.
            description.elements.clear();
            return description;
        }
    }
    return description;
}

ItemBytes encodeLayout(const std::vector<LayoutElement>& elements)
{
    ItemBytes out;
    std::set<std::int32_t> ids;
    for (const LayoutElement& e : elements) {
        // Checks and writing share one loop, so a fault in a later element returns an empty
        // result, not the bytes written so far.
        std::string fault = elementFault(e);
        if (fault.empty() && !ids.insert(e.id).second)
            fault = "id " + std::to_string(e.id) + " is used twice";
        if (!fault.empty()) return {{}, fault};
        // An element is a zero byte, four shorts, its values and a closing zero short, 11 bytes
        // plus 2 per value: an area, with two values, takes 15. No element count is written before
        // them.
        out.bytes.push_back(0);
        for (std::int32_t v : {e.type, e.id, e.x, e.y}) putShort(out.bytes, v);
        for (std::int32_t v : e.values) putShort(out.bytes, v);
        putShort(out.bytes, 0);
    }
    return out;
}

}  // namespace pack
