#pragma once

#include <cstdint>

// The tests of a challenge script over the facts of the running deal (the move record, the
// piles, the foundations, the cells, the clock and the flags in cGame's statics).
namespace challenge {

inline constexpr std::int32_t kNoNumber = -2147483647 - 1;

// A test's outcome: whether it passed, and the text of its notice with the number that
// replaces the text's placeholders (kNoNumber: the text as it is).
struct Verdict {
    bool passed = false;
    std::int32_t text = -1;
    std::int32_t number = kNoNumber;
};

// Test 260..289 with its operands a and b (0 where it takes fewer); a value that is no
// test, and test 280, never pass.
[[nodiscard]] Verdict evaluate(std::int32_t test, std::int32_t a, std::int32_t b);

}  // namespace challenge
