#pragma once

#include <cstdint>
#include <vector>

// A whole sound decoded to 16-bit signed PCM, the frames' channels interleaved.
struct PcmSound {
    std::vector<std::int16_t> samples;
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t channels = 0;

    std::uint64_t frames() const { return channels ? samples.size() / channels : 0; }
};

// The longest sound the decoders produce: a longer one is refused, so no input can make them
// take memory without bound.
inline constexpr std::uint32_t kMaxSoundSeconds = 600;
