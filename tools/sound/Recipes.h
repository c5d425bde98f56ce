#pragma once

#include "tools/sound/ToneSynth.h"

#include <cstdint>
#include <variant>
#include <vector>

// What each of the game's sounds is made of, as data: the effects as layers of notes, the music
// as a melody over chords that an accompaniment pattern plays out.
namespace sound {

// One line of an effect, in the notation of Notation.h.
struct Layer {
    const Timbre* timbre;
    const char* notes;
    double volume;
    double glide = 1;  // each note's pitch ends at this multiple of its start
};

// A short sound, stored as WAV.
struct Effect {
    double secondsPerBeat;
    double peak;  // loudest sample, share of full scale
    std::vector<Layer> layers;
};

// How the chords of a piece are played: held, broken into half-beat arpeggios, or struck on the
// beats between the bass notes (bass on the bar's first beat, and on its middle one in 4/4).
// The last chord is always held, so a piece ends on a sustained cadence.
enum class Backing { Pad, Arpeggio, Pulse };

// A music piece, stored as Ogg Vorbis. Each harmony token is one chord, root first; the bass
// plays its root an octave lower.
struct Piece {
    double bpm;
    int beatsPerBar;
    Backing backing;
    const Timbre* lead;
    const Timbre* chords;
    const Timbre* bass;
    const char* melody;
    const char* harmony;
};

struct Recipe {
    const char* role;
    std::variant<Effect, Piece> sound;
};

// The recipe of sound id 0..kSoundCount-1.
const Recipe& recipeOf(std::int32_t id);

}  // namespace sound
