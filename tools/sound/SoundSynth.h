#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The generator of the game's own sounds: short effects as WAV (the canonical 44-byte header,
// 16-bit PCM) and the music pieces as Ogg Vorbis, each synthesised from tones and envelopes
// and kept small, since every sound stays in memory as a preloaded player.
namespace sound {

inline constexpr std::int32_t kSoundCount = 24;

// Every sound is mono at this rate: effects as 16-bit PCM, music as Ogg Vorbis.
inline constexpr int kSampleRate = 22050;

struct SoundFile {
    std::vector<std::uint8_t> bytes;  // the whole file
    std::string error;                // names the fault; bytes empty then
    std::size_t frames = 0;           // the sound's length in samples at kSampleRate
};

// Sound id 0..kSoundCount-1 as a whole file; an error for any other id.
[[nodiscard]] SoundFile synthesiseSound(std::int32_t id);

}  // namespace sound
