#pragma once

#include <cstdint>
#include <vector>

// The quarter-wave cosine table of the career data pack: t[d] = round(4096 cos(2 pi d / 2048))
// for d = 0..512, so t[0] = 4096 and t[512] = 0. Stored as a short typed array with a u16
// count and 16-bit elements.
namespace pack {

inline constexpr std::int32_t kCosineEntries = 513;
inline constexpr std::int32_t kCosineOne = 4096;

[[nodiscard]] std::vector<std::int32_t> cosineTable();

// The typed array's bytes (the item's content).
[[nodiscard]] std::vector<std::uint8_t> cosineItem();

}  // namespace pack
