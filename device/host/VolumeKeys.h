#pragma once

#include <cstdint>

// The volume keys step each 16-bit channel word of the wave-out volume (left in the low
// word, right in the high word) by a tenth of the range, stopping at the ends. A raise from
// above 0xE664 gives full volume at once (0xE665 gives 0xFFFF, not 0xFFFE), as the handset did.
inline constexpr std::uint32_t kVolumeStep = 0x1999;

constexpr std::uint32_t raisedChannel(std::uint32_t word)
{
    return word > 0xE664 ? 0xFFFF : word + kVolumeStep;
}

constexpr std::uint32_t loweredChannel(std::uint32_t word)
{
    return word < kVolumeStep + 1 ? 0 : word - kVolumeStep;
}

constexpr std::uint32_t raisedVolume(std::uint32_t volume)
{
    return raisedChannel(volume >> 16) << 16 | raisedChannel(volume & 0xFFFF);
}

constexpr std::uint32_t loweredVolume(std::uint32_t volume)
{
    return loweredChannel(volume >> 16) << 16 | loweredChannel(volume & 0xFFFF);
}
