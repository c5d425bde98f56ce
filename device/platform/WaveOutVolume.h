#pragma once

#include <cstdint>

// The volume of wave-out device 0: the left channel in the low 16 bits, the right in the
// high 16 bits, 0xFFFF each at full volume. Main thread only: the volume keys read and write
// it between frames; the mixer reads it when it mixes.
namespace waveout {

std::uint32_t volume();
void setVolume(std::uint32_t volume);

}  // namespace waveout
