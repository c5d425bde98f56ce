#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The line reading that the text descriptions of lessons, decks and scenes share: words
// separated by blanks, "#" starting a comment that runs to the line's end, blank lines
// skipped. A fault is thrown as WordFault and reported as "NAME:LINE: fault".
namespace pack {

struct WordFault {
    std::string message;
};

using Words = std::vector<std::string_view>;

// Runs take on the words of each line with its number; "" when every line was taken, else
// the first fault with its place.
[[nodiscard]] std::string readWordLines(std::string_view source, std::string_view sourceName,
                                        const std::function<void(const Words&)>& take);

// The word as a decimal number in least..most, named what in the fault.
std::int32_t numberWord(std::string_view word, std::int32_t least, std::int32_t most,
                        const char* what);

// A card's name: its rank (2..9, T, J, Q, K, A) and suit (h, d, s, c), as "Th" or "As".
// Rank 0 is the Two and 12 the Ace; suits 0 hearts, 1 diamonds, 2 spades, 3 clubs.
struct CardName {
    std::int32_t rank = 0;
    std::int32_t suit = 0;
};
CardName cardWord(std::string_view word);

}  // namespace pack
