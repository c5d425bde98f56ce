/*
 * Renders a score by turning each key of each event into one tone, with beats converted to
 * seconds, and adding it to a shared mix.
 */
#include "tools/sound/Score.h"

namespace sound {

namespace {

void addEvent(std::vector<float>& mix, const Voice& voice, const NoteEvent& event,
              double secondsPerBeat, NoiseSource& noise)
{
    for (int key : event.keys) {
        // Passed to hzOfKey, the key -1 would come out as a tone of about 7.7 Hz.
        const double hz = key == kUnpitched ? 0 : hzOfKey(key);
        const Tone tone{event.startBeat * secondsPerBeat, event.beats * secondsPerBeat, hz,
                        hz * voice.glide, voice.volume};
        addTone(mix, *voice.timbre, tone, noise);
    }
}

}  // namespace

std::vector<float> renderScore(const Score& score)
{
    std::vector<float> mix;
    NoiseSource noise;
    for (const Voice& voice : score.voices) {
        for (const NoteEvent& event : voice.events) {
            addEvent(mix, voice, event, score.secondsPerBeat, noise);
        }
    }
    return mix;
}

}  // namespace sound
