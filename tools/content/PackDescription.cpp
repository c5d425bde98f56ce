/*
 * Parses a pack description: a header with the entry name and item total, then lines that each
 * give an item or range its kind and arguments. parsePackDescription splits the source into lines
 * and words, and the helpers check them and fill the PackDescription. The header must come first,
 * because its total bounds the item numbers and sizes the record of items already listed. Helpers
 * throw a fault without a position; the parser adds file and line and stops at the first one.
 */
#include "tools/content/PackDescription.h"

#include "tools/content/DescriptionWords.h"

namespace content {

namespace {

constexpr std::int32_t kMaxTotal = 65535;
constexpr std::int32_t kHighestRank = 12;
constexpr std::int32_t kHighestSuit = 3;

// The form of what follows the kind's name, which readArguments checks and stores. Pairs and Words
// take any number of values, including none.
enum class Arguments { None, Path, Number, Pairs, Words };

struct KindName {
    std::string_view name;
    ItemKind kind;
    Arguments arguments;
};

// A new kind needs a row here to be recognised and a case in buildItem to be built.
constexpr KindName kKinds[] = {
    {"empty", ItemKind::Empty, Arguments::None},
    {"font", ItemKind::Font, Arguments::None},
    {"charmap", ItemKind::CharMap, Arguments::None},
    {"texts", ItemKind::Texts, Arguments::Path},
    {"sound", ItemKind::Sound, Arguments::Number},
    {"cosine", ItemKind::Cosine, Arguments::None},
    {"deck", ItemKind::Deck, Arguments::Pairs},
    {"words", ItemKind::Words, Arguments::Words},
    {"file", ItemKind::File, Arguments::Path},
    {"sprite", ItemKind::Sprite, Arguments::Path},
    {"layout", ItemKind::Layout, Arguments::Path},
    {"challenges", ItemKind::Challenges, Arguments::Path},
    {"lesson", ItemKind::Lesson, Arguments::Path},
    {"cards", ItemKind::Cards, Arguments::Path},
    {"scene-objects", ItemKind::SceneObjects, Arguments::Path},
    {"scene-sequences", ItemKind::SceneSequences, Arguments::Path},
};

using Fault = DescriptionFault;

// Names must match exactly, letter case included. The reference is into the constant table, so it
// stays valid.
const KindName& kindOf(std::string_view name)
{
    for (const KindName& kind : kKinds) {
        if (kind.name == name) return kind;
    }
    throw Fault{"unknown item kind \"" + std::string(name) + "\""};
}

// Reads "7" as 7..7 and "4..9" as both ends inclusive. With a total of 10 the highest item is 9,
// so "4..10" is a fault, and "4.." fails because its second number is an empty word.
void readItems(std::string_view word, std::int32_t total, ItemLine& item)
{
    const std::size_t dots = word.find("..");
    // Without dots the position is npos, and substr then gives the whole word.
    const std::string_view first = word.substr(0, dots);
    item.first = numberOf(first, 0, total - 1, "item");
    item.last = dots == std::string_view::npos
                    ? item.first
                    : numberOf(word.substr(dots + 2), 0, total - 1, "item");
    if (item.last < item.first) throw Fault{"the range " + std::string(word) + " runs backwards"};
}

void readDeck(const std::vector<std::string_view>& words, ItemLine& item)
{
    // The two words before the pairs, items and kind, do not change whether the count is even: "0
    // deck 12 3 0 1" has six words and two pairs.
    if (words.size() % 2 != 0) throw Fault{"a deck is pairs of rank and suit"};
    for (std::size_t i = 2; i < words.size(); i += 2) {
        item.numbers.push_back(numberOf(words[i], 0, kHighestRank, "rank"));
        item.numbers.push_back(numberOf(words[i + 1], 0, kHighestSuit, "suit"));
    }
}

void readArguments(const KindName& kind, const std::vector<std::string_view>& words, ItemLine& item)
{
    // Cannot wrap below zero, since readItemLine has already required two words.
    const std::size_t count = words.size() - 2;
    const bool one = kind.arguments == Arguments::Path || kind.arguments == Arguments::Number;
    if ((kind.arguments == Arguments::None && count != 0) || (one && count != 1)) {
        throw Fault{std::string(kind.name) + " takes " + (one ? "one argument" : "no argument")};
    }
    if (kind.arguments == Arguments::Path) item.path = words[2];
    if (kind.arguments == Arguments::Number)
        item.numbers.push_back(numberOf(words[2], 0, kMaxTotal, "sound"));
    if (kind.arguments == Arguments::Pairs) readDeck(words, item);
    if (kind.arguments == Arguments::Words) {
        for (std::size_t i = 2; i < words.size(); ++i)
            item.numbers.push_back(numberOf(words[i], -32768, 32767, "word"));
    }
}

void readHeader(const std::vector<std::string_view>& words, PackDescription& pack)
{
    if (words.size() != 3 || words[0] != "pack")
        throw Fault{"the first line is not \"pack ENTRY TOTAL\""};
    pack.entry = words[1];
    // A total of at least 1 keeps total - 1, the upper limit for item numbers, from going
    // negative.
    pack.total = numberOf(words[2], 1, kMaxTotal, "item total");
}

void readItemLine(const std::vector<std::string_view>& words, std::vector<bool>& listed,
                  PackDescription& pack)
{
    if (words.size() < 2) throw Fault{"an item line is \"ITEMS KIND [ARGUMENTS]\""};
    ItemLine item;
    readItems(words[0], pack.total, item);
    const KindName& kind = kindOf(words[1]);
    item.kind = kind.kind;
    readArguments(kind, words, item);
    // Marks every item of the range, so overlaps are caught as well as exact repeats: "2..4"
    // followed by "4..6" faults at item 4. Items left unmarked are allowed.
    for (std::int32_t i = item.first; i <= item.last; ++i) {
        if (listed[static_cast<std::size_t>(i)])
            throw Fault{"item " + std::to_string(i) + " listed twice"};
        listed[static_cast<std::size_t>(i)] = true;
    }
    // Added last, so the caller finds this item at the back of the list and can set its line
    // number.
    pack.items.push_back(std::move(item));
}

}  // namespace

PackDescription parsePackDescription(std::string_view source, std::string_view sourceName)
{
    PackDescription pack;
    std::vector<bool> listed;
    std::int32_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size(); ++lineNumber) {
        // A last line without a line feed ends at the end of the source; start then passes the
        // size and the loop stops.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = wordsOf(line);
        // Lines skipped here still count towards the line number, as the loop header advances it.
        // A comment needs its # in the first column; after a blank it is read as a word. Testing
        // for no words first ensures that front() has a character.
        if (words.empty() || line.front() == '#') continue;
        try {
            // An empty entry name means the header has not been read yet; a word is at least one
            // character long, so a header that was read always sets it.
            if (pack.entry.empty()) {
                readHeader(words, pack);
                pack.line = lineNumber + 1;
                listed.assign(static_cast<std::size_t>(pack.total), false);
            } else {
                readItemLine(words, listed, pack);
                pack.items.back().line = lineNumber + 1;
            }
        } catch (const Fault& fault) {
            // Items parsed before the fault stay in the result, so callers must check error before
            // they use it.
            pack.error = std::string(sourceName) + ":" + std::to_string(lineNumber + 1) + ": " +
                         fault.message;
            return pack;
        }
    }
    if (pack.entry.empty())
        pack.error = std::string(sourceName) + ":1: no \"pack ENTRY TOTAL\" line";
    return pack;
}

}  // namespace content
