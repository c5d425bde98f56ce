#pragma once

#include "runtime/Object.h"

#include <cstdint>

// The pseudo-random generator of the class library, step for step Java's: the linear
// congruential generator of drand48 (x' = x * 0x5DEECE66D + 11 mod 2^48), whose draws are
// the top bits of the new state. Invariant: m_seedHigh < 2^16.
class java_util_Random final : public Object {
public:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
    static constexpr std::uint64_t kIncrement = 11;
    static constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;

    explicit java_util_Random(std::int64_t seed);

    // The state becomes (seed XOR kMultiplier) mod 2^48.
    void setSeed(std::int64_t seed);
    // One step; the top bits of the new state, 1 <= bits <= 32, as a signed int.
    std::int32_t next(std::int32_t bits);
    std::int32_t nextInt();
    // Uniform in [0, n); n <= 0 raises java_lang_IllegalArgumentException and gives 0.
    std::int32_t nextInt(std::int32_t n);
    // Two draws, the first as the high word, the second added as a signed low word.
    std::int64_t nextLong();

    std::uint64_t state() const;

    std::uint32_t m_seedLow;   // bits 0..31 of the state
    std::uint32_t m_seedHigh;  // bits 32..47 of the state

private:
    void setState(std::uint64_t state);
};
