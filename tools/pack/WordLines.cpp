/*
 * Splits text into lines of words for a callback and turns the fault it throws into a returned
 * message with its place. numberWord and cardWord convert single words and throw WordFault, which
 * readWordLines catches when they are called from within take. The words are views into source, so
 * they must not outlive its characters.
 */
#include "tools/pack/WordLines.h"

#include <algorithm>
#include <charconv>

namespace pack {

namespace {

constexpr std::string_view kRanks = "23456789TJQKA";
constexpr std::string_view kSuits = "hdsc";

Words wordsOf(std::string_view line)
{
    Words words;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it; the search then gives npos, which min turns into
        // the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

std::string readWordLines(std::string_view source, std::string_view sourceName,
                          const std::function<void(const Words&)>& take)
{
    std::int32_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size();) {
        ++lineNumber;
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        // The comment is cut off before splitting, so a '#' inside a word ends it there: "Th#x"
        // gives "Th".
        const Words words = wordsOf(line.substr(0, std::min(line.find('#'), line.size())));
        if (words.empty()) continue;
        try {
            // Lines before a faulty one have already been taken, and their effects stay.
            // Exceptions other than WordFault pass through to the caller.
            take(words);
        } catch (const WordFault& fault) {
            return std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                   fault.message;
        }
    }
    return "";
}

std::int32_t numberWord(std::string_view word, std::int32_t least, std::int32_t most,
                        const char* what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end must be reached, or "12x" would read as 12. A number too large for 32 bits also gets
    // this fault, not the range one.
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw WordFault{"\"" + std::string(word) + "\" is no number"};
    }
    if (value < least || value > most) {
        throw WordFault{std::string(what) + " " + std::to_string(value) + " is outside " +
                        std::to_string(least) + ".." + std::to_string(most)};
    }
    return value;
}

CardName cardWord(std::string_view word)
{
    // The position in the string is the number itself: "Th" gives rank 8 and suit 0.
    const std::size_t rank = word.size() == 2 ? kRanks.find(word[0]) : std::string_view::npos;
    const std::size_t suit = word.size() == 2 ? kSuits.find(word[1]) : std::string_view::npos;
    if (rank == std::string_view::npos || suit == std::string_view::npos) {
        throw WordFault{"\"" + std::string(word) +
                        "\" is no card (rank 2-9 T J Q K A, suit h d s c)"};
    }
    return {static_cast<std::int32_t>(rank), static_cast<std::int32_t>(suit)};
}

}  // namespace pack
