/*
 * Keeps one process-wide volume word that starts at full volume on both channels.
 */
#include "device/platform/WaveOutVolume.h"

#include <atomic>

namespace waveout {

namespace {
std::atomic<std::uint32_t> s_volume{0xFFFFFFFF};
}

std::uint32_t volume() { return s_volume.load(); }

void setVolume(std::uint32_t volume) { s_volume.store(volume); }

}  // namespace waveout
