#pragma once

#include "tools/sound/Notation.h"
#include "tools/sound/ToneSynth.h"

#include <vector>

namespace sound {

// One line of notes played with one timbre.
struct Voice {
    const Timbre* timbre;
    std::vector<NoteEvent> events;
    double volume;
    double glide = 1;  // each note's pitch ends at this multiple of its start
};

struct Score {
    double secondsPerBeat;
    std::vector<Voice> voices;
};

// Every voice's notes mixed into one buffer, unscaled.
std::vector<float> renderScore(const Score& score);

}  // namespace sound
