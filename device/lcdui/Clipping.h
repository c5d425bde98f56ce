#pragma once

#include <algorithm>
#include <cstdint>

// Cuts [a, a + length) to [low, high); false when nothing remains.
inline bool clipAxis(std::int64_t& a, std::int64_t& length, std::int64_t low, std::int64_t high)
{
    if (a < low) {
        if (a + length < low) return false;
        length -= low - a;
        a = low;
    }
    if (a + length > high) length = high - a;
    return length > 0;
}

// Whether every element first + r * scan + c (0 <= r < h, 0 <= c < w) of an ARGB block lies
// in an array of length elements; w and h at least 1. Any scan, also negative or zero.
inline bool argbBlockInside(std::int32_t length, std::int64_t first, std::int64_t scan,
                            std::int64_t w, std::int64_t h)
{
    const std::int64_t lastRow = first + (h - 1) * scan;
    return std::min(first, lastRow) >= 0 && std::max(first, lastRow) + w - 1 < length;
}
