#pragma once

#include <cstdint>

// The words of a challenge script, shared by the game's interpreter, the writer of the
// scripts and the archive's checker. A script is a sequence of 16-bit values; a challenge is
// laid out as its bit value, one test, the test's operands, and the separator.
namespace challenge {

inline constexpr std::int32_t kLastBit = 256;  // 0..256: the bit the following tests report
inline constexpr std::int32_t kNoEffect = 257;
inline constexpr std::int32_t kSeparator = 258;  // ends a challenge
inline constexpr std::int32_t kSkip = 259;       // 259 n: the n values after n are skipped
inline constexpr std::int32_t kFirstTest = 260;
inline constexpr std::int32_t kLastTest = 289;
inline constexpr std::int32_t kDone = 357;     // a challenge met, in place of its bit
inline constexpr std::int32_t kLevels = 9;     // per variant, bit 1 << level
inline constexpr std::int32_t kVariants = 12;  // the variants with challenges, 0..11

inline constexpr bool isTest(std::int32_t value)
{
    return value >= kFirstTest && value <= kLastTest;
}
inline constexpr bool isBit(std::int32_t value) { return value >= 0 && value <= kLastBit; }

// The operands that follow a test, 0..2; 0 for a value that is no test.
inline constexpr std::int32_t operandCount(std::int32_t test)
{
    constexpr std::int8_t kCounts[kLastTest - kFirstTest + 1] = {
        1, 1, 0, 1, 0, 1, 1, 1, 2, 2,  // 260..269
        0, 2, 2, 0, 0, 0, 2, 2, 2, 1,  // 270..279
        0, 1, 0, 1, 0, 0, 1, 0, 0, 0,  // 280..289
    };
    return isTest(test) ? kCounts[test - kFirstTest] : 0;
}

// The notice tier of a bit: 2 for bits 1, 2, 4; 0 for 8, 16, 32; 1 for 64, 128, 256; -1 for
// any other bit, which counts in no tier (its notice shows tier 0).
inline constexpr std::int32_t tierOf(std::int32_t bit)
{
    switch (bit) {
    case 1:
    case 2:
    case 4: return 2;
    case 8:
    case 16:
    case 32: return 0;
    case 64:
    case 128:
    case 256: return 1;
    default: return -1;
    }
}

}  // namespace challenge
