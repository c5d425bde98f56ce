#pragma once

#include "device/platform/PcmSound.h"

#include <cstddef>
#include <cstdint>

namespace amrdecoder {

// The signature of the single-channel narrow-band AMR file format.
inline constexpr char kMagic[] = "#!AMR\n";
inline constexpr std::size_t kMagicSize = 6;

// Decodes a narrow-band AMR file (the signature, then frames of a table-of-contents byte and
// the mode's bytes) to 8 kHz mono PCM. False, with one log line, when the signature is missing,
// a frame has a reserved mode or runs past the end, there is no frame, or the sound would last
// longer than kMaxSoundSeconds.
bool decode(const std::uint8_t* data, std::size_t size, PcmSound& out);

}  // namespace amrdecoder
