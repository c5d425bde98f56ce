#include "runtime/util/Random.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"

java_util_Random::java_util_Random(std::int64_t seed) : Object(ClassId::java_util_Random)
{
    setSeed(seed);
}

void java_util_Random::setSeed(std::int64_t seed)
{
    setState((static_cast<std::uint64_t>(seed) ^ kMultiplier) & kStateMask);
}

std::int32_t java_util_Random::next(std::int32_t bits)
{
    setState((state() * kMultiplier + kIncrement) & kStateMask);
    return static_cast<std::int32_t>(jmath::ushr(static_cast<std::int64_t>(state()), 48 - bits));
}

std::int32_t java_util_Random::nextInt() { return next(32); }

// A power of two takes the top bits of a draw; any other bound rejects the draws of the
// incomplete last stretch of [0, 2^31), so that every result is equally likely. The
// rejection test relies on the wrap of u - r + (n - 1) past the largest int.
std::int32_t java_util_Random::nextInt(std::int32_t n)
{
    if (n <= 0) {
        throwNew(ClassId::java_lang_IllegalArgumentException);
        return 0;
    }
    if ((n & (n - 1)) == 0) {
        return static_cast<std::int32_t>(jmath::shr(jmath::mul(std::int64_t{n}, next(31)), 31));
    }
    std::int32_t draw = next(31);
    std::int32_t result = draw % n;
    while (jmath::add(jmath::sub(draw, result), n - 1) < 0) {
        draw = next(31);
        result = draw % n;
    }
    return result;
}

std::int64_t java_util_Random::nextLong()
{
    const std::int64_t high = next(32);
    const std::int64_t low = next(32);
    return jmath::add(jmath::shl(high, 32), low);
}

std::uint64_t java_util_Random::state() const
{
    return (std::uint64_t{m_seedHigh} << 32) | m_seedLow;
}

void java_util_Random::setState(std::uint64_t state)
{
    m_seedLow = static_cast<std::uint32_t>(state);
    m_seedHigh = static_cast<std::uint32_t>(state >> 32);
}
