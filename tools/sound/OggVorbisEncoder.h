#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

struct OggFile {
    std::vector<std::uint8_t> bytes;
    std::string error;  // bytes empty then
};

// Mono samples (-1..1) at rate as one Ogg Vorbis stream of variable bit rate at quality
// (-0.1..1). The stream's serial number is given, so the same samples always give the same
// bytes; the headers take pages of their own and the last page ends the stream.
OggFile encodeOggVorbis(const std::vector<float>& samples, long rate, float quality, int serial);

}  // namespace sound
