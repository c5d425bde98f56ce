#pragma once

#include "device/platform/WaveOut.h"

#include <cstdint>
#include <vector>

// PCM buffers and formats for the wave-output tests.
namespace wavebuffers {

inline waveout::WaveFormat pcmFormat(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate)
{
    waveout::WaveFormat format;
    format.channels = channels;
    format.bitsPerSample = bits;
    format.samplesPerSecond = rate;
    format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    format.averageBytesPerSecond = rate * format.blockAlign;
    return format;
}

// Little-endian bytes of 16-bit samples.
inline std::vector<std::uint8_t> bytes16(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t sample : samples) {
        bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8));
    }
    return bytes;
}

// count samples of a ramp that never repeats a value nor passes through 0.
inline std::vector<std::int16_t> ramp(std::size_t count, int start = 100, int step = 7)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(start + static_cast<int>(i) * step);
    }
    return samples;
}

// A prepared-to-be header over bytes.
inline waveout::WaveHeader header(const std::vector<std::uint8_t>& bytes, std::uint32_t flags = 0,
                                  std::uint32_t loops = 0)
{
    waveout::WaveHeader header;
    header.data = bytes.data();
    header.length = static_cast<std::uint32_t>(bytes.size());
    header.flags = flags;
    header.loops = loops;
    return header;
}

}  // namespace wavebuffers
