#pragma once

#include <optional>
#include <string>
#include <vector>

// A small text notation for note lines, one token per event, separated by spaces:
//   "C4", "F#5", "Bb3"     a note (octave 4 holds middle C, A4 is 440 Hz)
//   "C3+E3+G3"             notes struck together
//   "x"                    an unpitched hit (noise)
//   "-"                    a rest
// each optionally followed by ":beats" (default 1), e.g. "G4:0.5", "-:2", "x:0.04".
namespace sound {

inline constexpr int kUnpitched = -1;

struct NoteEvent {
    double startBeat;
    double beats;
    std::vector<int> keys;  // MIDI key numbers (kUnpitched for a hit); empty for a rest
};

// The events of a line, or nullopt with the offending token in error.
std::optional<std::vector<NoteEvent>> parseLine(const std::string& line, std::string& error);

double beatsOf(const std::vector<NoteEvent>& events);

double hzOfKey(int key);

}  // namespace sound
