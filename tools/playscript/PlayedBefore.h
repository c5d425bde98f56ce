#pragma once

#include <cstdint>

namespace playscript {

// Marks the variant of a table state as played before, so its deal starts at once instead of
// offering its lesson: the state's first-play flag (state - 20) becomes 1 in the game's
// loaded flags when the game has loaded them, and in the first-play store (string constant
// 127, 15 bytes at least; a short or missing record reads as zeros, a longer one keeps its
// length). False when no flags array can be had. Main thread, between frames.
bool markPlayedBefore(std::int32_t state);

}  // namespace playscript
