#pragma once

#include <cstdint>
#include <vector>

namespace sound {

// Mono 16-bit PCM as a WAV file with the canonical 44-byte header: RIFF, a 16-byte "fmt "
// chunk and the "data" chunk, nothing else, so a reader may take every field at its fixed
// offset and the samples from byte 44.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& pcm, std::uint32_t rate);

}  // namespace sound
