#pragma once

#include "tools/pack/SequenceWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The writer of challenge scripts (game/progress/ChallengeScript.h holds the words the game
// reads), from a text description or from challenges.
//
// A challenge script's description (content/challenges/*.txt) has one challenge a line:
//   LEVEL TEST OPERANDS...
// LEVEL is 0..8 (the challenge's bit is 1 << LEVEL), TEST one of 260..289, followed by as
// many operands as the test takes (0..2), each a decimal number of 16 bits. "#" starts a
// comment that runs to the line's end; blank lines are skipped. Each challenge is written as its bit, its test, its
// operands and the separator 258, in the order of the lines.
namespace pack {

struct Challenge {
    std::int32_t level = 0;
    std::int32_t test = 0;
    std::vector<std::int32_t> operands;
};

struct ChallengeDescription {
    std::vector<Challenge> challenges;
    std::string error;  // "NAME:LINE: fault"; challenges meaningless then
};

// Refuses a word that is no number, a level outside 0..8, a value that is no test, an
// operand count that is not the test's, and an operand outside 16 bits.
[[nodiscard]] ChallengeDescription parseChallengeDescription(std::string_view source,
                                                             std::string_view sourceName);

// The script's 16-bit values, in order.
[[nodiscard]] std::vector<std::int32_t> challengeWords(const std::vector<Challenge>& challenges);

// The script's big-endian bytes. Refuses what parseChallengeDescription refuses.
[[nodiscard]] ItemBytes encodeChallenges(const std::vector<Challenge>& challenges);

}  // namespace pack
