/*
 * Splits a description line into words and reads numbers from them, throwing DescriptionFault for
 * a bad one. The words are views into the line, so they last only as long as its text.
 */
#include "tools/content/DescriptionWords.h"

#include <algorithm>
#include <charconv>

namespace content {

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        // The last word has no blank after it; min turns npos into the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::int32_t numberOf(std::string_view word, std::int32_t low, std::int32_t high,
                      std::string_view what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check rejects trailing characters, as in "12x"; a number too large for 32 bits also
    // lands here.
    if (error != std::errc() || end != word.data() + word.size()) {
        throw DescriptionFault{std::string(what) + " \"" + std::string(word) +
                               "\" is not a number"};
    }
    if (value < low || value > high) {
        throw DescriptionFault{std::string(what) + " " + std::to_string(value) + " is outside " +
                               std::to_string(low) + ".." + std::to_string(high)};
    }
    return value;
}

}  // namespace content
