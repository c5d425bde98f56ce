#pragma once

#include "device/platform/PcmSound.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace midirenderer {

// The rate at which MIDI is rendered: stereo at this rate.
inline constexpr std::uint32_t kSamplesPerSecond = 22050;

// Renders a Standard MIDI File whole with the General MIDI sound font at soundFontPath, as fast
// as the synthesizer runs, until its player has played every track. False, with one log line,
// when the file's chunks do not lie within its bytes, the sound font cannot be loaded, or the
// play would last longer than kMaxSoundSeconds.
bool render(const std::uint8_t* data, std::size_t size, const std::string& soundFontPath,
            PcmSound& out);

// Whether the bytes form a Standard MIDI File: an "MThd" header of at least 6 bytes, then
// chunks that all lie within the data, as many "MTrk" ones as the header counts (at least one).
bool isWellFormed(const std::uint8_t* data, std::size_t size);

}  // namespace midirenderer
