#pragma once

#include <cstdint>
#include <cstdlib>

// The game's generator written out (java.util.Random's 48-bit congruence), so tests derive
// the draws they expect instead of copying numbers from the code under test.
constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;

// The generator written out: the state after seeding, each step, and the draw of bits 47..16.
struct Lcg {
    explicit Lcg(std::int64_t seed)
        : state((static_cast<std::uint64_t>(seed) ^ kMultiplier) & kMask)
    {
    }

    std::int32_t draw()
    {
        state = (state * kMultiplier + 11) & kMask;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 16));
    }

    // a + |draw| mod (b - a), the span wrapped to 32 bits.
    std::int32_t between(std::int32_t a, std::int32_t b)
    {
        const std::int64_t magnitude = std::llabs(std::int64_t{draw()});
        const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) -
                                                    static_cast<std::uint32_t>(a));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                         static_cast<std::uint32_t>(magnitude % span));
    }

    std::uint64_t state;
};
