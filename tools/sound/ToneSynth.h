#pragma once

#include "tools/sound/SoundSynth.h"

#include <cstdint>
#include <vector>

// Additive tones and noise bursts, mixed into one mono buffer of float samples at kSampleRate.
namespace sound {

struct Partial {
    double ratio;  // of the tone's pitch; partials at or above the Nyquist limit stay silent
    double amplitude;
};

// How a tone sounds: its partials (none: white noise), its loudness over time and its filters.
struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.005;  // seconds from silence to full level
    double decay = 0;       // exponential fall per second from the start, 0 for a held level
    double release = 0.05;  // seconds of linear fade after the tone's length
    double lowpassHz = 0;   // one-pole filters over the tone, 0 for none
    double highpassHz = 0;
};

struct Tone {
    double start;   // seconds
    double length;  // seconds, the release not counted
    double hz;      // unused by noise
    double endHz;   // the pitch glides exponentially to this over the length
    double volume;
};

// A fixed-seed generator, so noise is the same on every run.
class NoiseSource {
public:
    float next();

private:
    std::uint32_t m_state = 0x2545F491u;
};

// Adds the tone into mix, growing mix to hold its release.
void addTone(std::vector<float>& mix, const Timbre& timbre, const Tone& tone, NoiseSource& noise);

// Scales mix so its loudest sample is peak (0..1) and fades its last milliseconds to silence.
void normalise(std::vector<float>& mix, double peak);

// The samples as 16-bit PCM, rounded and clipped.
std::vector<std::int16_t> toPcm16(const std::vector<float>& mix);

}  // namespace sound
