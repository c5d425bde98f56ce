/*
 * Renders tones sample by sample and mixes them into a float buffer. addTone builds one tone in a
 * buffer of its own, filters it there and adds it at the tone's start, so no filter state carries
 * over between tones. normalise belongs after the last addTone, since it measures the loudest
 * sample and fades the end of the mix; toPcm16 then converts. Noise tones draw on the caller's
 * NoiseSource, so their order decides which values they get.
 */
#include "tools/sound/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kNyquistShare = 0.45;
constexpr double kEndFadeSeconds = 0.01;

double envelopeAt(const Timbre& timbre, double time, double length)
{
    // The decay runs from time 0, so it already acts during the attack ramp. Past length the
    // release scales down whatever level is left: with release 0.05, a sample 0.025 s after the
    // length has half of it.
    double level = timbre.attack > 0 && time < timbre.attack ? time / timbre.attack : 1;
    level *= std::exp(-timbre.decay * time);
    if (time <= length) return level;
    if (timbre.release <= 0) return 0;
    return level * std::max(0.0, 1 - (time - length) / timbre.release);
}

// The pitch at time: a glide from hz to endHz over the length, then held.
double pitchAt(const Tone& tone, double time)
{
    if (tone.endHz == tone.hz || tone.length <= 0) return tone.hz;
    const double share = std::min(time / tone.length, 1.0);
    // Equal times give equal pitch ratios: from 200 to 800 Hz the halfway pitch is 400, not 500.
    return tone.hz * std::pow(tone.endHz / tone.hz, share);
}

double partialsAt(const std::vector<Partial>& partials, double phase, double hz)
{
    double value = 0;
    for (const Partial& partial : partials) {
        // Sines at or above half the sample rate would alias. The test uses the current pitch, so
        // a glide can silence a partial midway.
        if (partial.ratio * hz >= kNyquistShare * kSampleRate) continue;
        value += partial.amplitude * std::sin(partial.ratio * phase);
    }
    return value;
}

// The phase is not wrapped, so partials of any ratio stay continuous; a double holds it
// exactly enough for minutes of sound.
std::vector<float> renderRaw(const Timbre& timbre, const Tone& tone, NoiseSource& noise)
{
    const auto count = static_cast<std::size_t>((tone.length + timbre.release) * kSampleRate);
    std::vector<float> samples(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double hz = pitchAt(tone, time);
        const double wave =
            timbre.partials.empty() ? noise.next() : partialsAt(timbre.partials, phase, hz);
        samples[i] = static_cast<float>(wave * envelopeAt(timbre, time, tone.length));
        // Adding up the phase keeps the wave continuous while hz changes; computing it as hz times
        // time would bend a glide's pitch.
        phase += kTwoPi * hz / kSampleRate;
    }
    return samples;
}

// One-pole smoothing factor for a cutoff frequency.
double smoothing(double hz) { return 1 - std::exp(-kTwoPi * hz / kSampleRate); }

void filter(std::vector<float>& samples, const Timbre& timbre)
{
    double low = 0;
    double trend = 0;
    // A share of 1 makes low equal the sample, and a share of 0 keeps trend at 0, so an unset
    // filter changes nothing.
    const double lowShare = timbre.lowpassHz > 0 ? smoothing(timbre.lowpassHz) : 1;
    const double highShare = timbre.highpassHz > 0 ? smoothing(timbre.highpassHz) : 0;
    for (float& sample : samples) {
        low += lowShare * (sample - low);
        trend += highShare * (low - trend);
        sample = static_cast<float>(low - trend);
    }
}

}  // namespace

float NoiseSource::next()
{
    // A xorshift step never turns a non-zero state into 0, and 0 would repeat forever.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state / 2147483648.0 - 1);
}

void addTone(std::vector<float>& mix, const Timbre& timbre, const Tone& tone, NoiseSource& noise)
{
    std::vector<float> samples = renderRaw(timbre, tone, noise);
    filter(samples, timbre);
    const auto first = static_cast<std::size_t>(std::lround(tone.start * kSampleRate));
    if (mix.size() < first + samples.size()) mix.resize(first + samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        mix[first + i] += static_cast<float>(tone.volume * samples[i]);
    }
}

void normalise(std::vector<float>& mix, double peak)
{
    float loudest = 0;
    for (float sample : mix) loudest = std::max(loudest, std::abs(sample));
    if (loudest == 0) return;
    const double gain = peak / loudest;
    const auto fade = std::min(mix.size(), static_cast<std::size_t>(kEndFadeSeconds * kSampleRate));
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const std::size_t left = mix.size() - i;
        // The last sample has left = 1 and becomes 0. With a fade of 4 the final factors are 0.5,
        // 0.25 and 0.
        const double tail = left < fade ? static_cast<double>(left - 1) / fade : 1;
        mix[i] = static_cast<float>(mix[i] * gain * tail);
    }
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& mix)
{
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const long value = std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = static_cast<std::int16_t>(value);
    }
    return pcm;
}

}  // namespace sound
