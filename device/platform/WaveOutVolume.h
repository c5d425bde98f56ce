#pragma once

#include <cstdint>

// The volume of wave-out device 0: the left channel in the low 16 bits, the right in the
// high 16 bits, 0xFFFF each at full volume. The volume keys and the players write it on the
// main thread; the mixer reads it on the output thread at every pass, so it is an atomic.
namespace waveout {

std::uint32_t volume();
void setVolume(std::uint32_t volume);

}  // namespace waveout
