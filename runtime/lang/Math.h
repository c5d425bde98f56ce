#pragma once

#include "runtime/JavaMath.h"

#include <cstdint>

// The integer part of the class library's Math: no instances, no state.
class java_lang_Math {
public:
    java_lang_Math() = delete;

    // The smallest int is its own absolute value.
    static constexpr std::int32_t abs(std::int32_t a) { return a < 0 ? jmath::neg(a) : a; }
    static constexpr std::int32_t max(std::int32_t a, std::int32_t b) { return a >= b ? a : b; }
    static constexpr std::int32_t min(std::int32_t a, std::int32_t b) { return a <= b ? a : b; }
    static constexpr std::int64_t max(std::int64_t a, std::int64_t b) { return a >= b ? a : b; }
    static constexpr std::int64_t min(std::int64_t a, std::int64_t b) { return a <= b ? a : b; }
};
