#pragma once

#include <cstdint>

namespace playscript {

// The first-play flags' store (string constant 127): one byte a variant, state - 20, 15 bytes
// at least. Sets the state's byte, keeping the others (a short or missing record reads as
// zeros), so the variant's deal starts at once instead of offering its lesson. False when
// the store could not be read or written (the runtime's log names why). Main thread, between
// frames.
bool markPlayedBefore(std::int32_t state);

}  // namespace playscript
