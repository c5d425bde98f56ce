/*
 * Builds scores from text lines: an effect's layers become voices as written, while a piece's
 * harmony is played out twice, as chords and as a bass line below them. scoreOfPiece parses both
 * lines, checks that they are equally long, then passes the harmony to chordLine and bassLine.
 * Both treat its last event apart, so the closing chord is held. Bars are counted from beat 0 of
 * the line.
 */
#include "tools/sound/Arrangement.h"

#include <cmath>

namespace sound {

namespace {

constexpr double kArpeggioBeats = 0.5;
constexpr double kStrikeBeats = 0.5;
constexpr double kChordVolume = 0.3;
constexpr double kBassVolume = 0.55;
// Slack for summed beats that rounding leaves a hair short of the chord's end, where a surplus
// note would otherwise start.
constexpr double kEpsilon = 1e-9;

// Root, third, fifth, the root an octave up, then back down.
constexpr int kArpeggioSteps[] = {0, 1, 2, 3, 2, 1};

// The chord must not be empty. A step past its last key gives the root an octave up: keys 55, 59,
// 62 play as 55, 59, 62, 67, 62, 59.
int arpeggioKey(const std::vector<int>& chord, int step)
{
    const int index = kArpeggioSteps[step % std::size(kArpeggioSteps)];
    if (index < static_cast<int>(chord.size())) return chord[index];
    return chord.front() + 12;
}

void arpeggiate(const NoteEvent& chord, std::vector<NoteEvent>& out)
{
    int step = 0;
    for (double beat = 0; beat + kEpsilon < chord.beats; beat += kArpeggioBeats, ++step) {
        out.push_back({chord.startBeat + beat, kArpeggioBeats, {arpeggioKey(chord.keys, step)}});
    }
}

bool isBassBeat(double beat, int beatsPerBar)
{
    // In 4/4, beat 6 gives 6 % 4 = 2, the middle of the bar; in 3/4 only beats 0, 3, 6 and so on
    // carry bass.
    const int inBar = static_cast<int>(std::lround(beat)) % beatsPerBar;
    return inBar == 0 || (beatsPerBar == 4 && inBar == 2);
}

void strikeBetweenBass(const NoteEvent& chord, int beatsPerBar, std::vector<NoteEvent>& out)
{
    for (double beat = 0; beat + kEpsilon < chord.beats; beat += 1) {
        if (isBassBeat(chord.startBeat + beat, beatsPerBar)) continue;
        out.push_back({chord.startBeat + beat, kStrikeBeats, chord.keys});
    }
}

std::vector<NoteEvent> chordLine(const Piece& piece, const std::vector<NoteEvent>& harmony)
{
    std::vector<NoteEvent> out;
    for (std::size_t i = 0; i < harmony.size(); ++i) {
        const NoteEvent& chord = harmony[i];
        const bool last = i + 1 == harmony.size();
        // Rests must be caught here, because arpeggioKey reads the first key.
        if (chord.keys.empty() || last || piece.backing == Backing::Pad) {
            out.push_back(chord);
        } else if (piece.backing == Backing::Arpeggio) {
            arpeggiate(chord, out);
        } else {
            strikeBetweenBass(chord, piece.beatsPerBar, out);
        }
    }
    return out;
}

// Under a pulse, the root and then the fifth on the bass beats; else the root held.
void bassOf(const Piece& piece, const NoteEvent& chord, bool last, std::vector<NoteEvent>& out)
{
    const int root = chord.keys.front() - 12;
    if (piece.backing != Backing::Pulse || last) {
        out.push_back({chord.startBeat, chord.beats, {root}});
        return;
    }
    // A chord of one or two keys has no third key to use, so the root repeats.
    const int fifth = chord.keys.size() > 2 ? chord.keys[2] - 12 : root;
    bool onRoot = true;
    for (double beat = 0; beat + kEpsilon < chord.beats; beat += 1) {
        if (!isBassBeat(chord.startBeat + beat, piece.beatsPerBar)) continue;
        out.push_back({chord.startBeat + beat, 1, {onRoot ? root : fifth}});
        // The alternation restarts with each chord: in 4/4, a four-beat chord from the start of a
        // bar gets root, then fifth; a two-beat one gets the root alone.
        onRoot = !onRoot;
    }
}

std::vector<NoteEvent> bassLine(const Piece& piece, const std::vector<NoteEvent>& harmony)
{
    std::vector<NoteEvent> out;
    for (std::size_t i = 0; i < harmony.size(); ++i) {
        if (harmony[i].keys.empty()) continue;
        bassOf(piece, harmony[i], i + 1 == harmony.size(), out);
    }
    return out;
}

}  // namespace

std::optional<Score> scoreOfEffect(const Effect& effect, std::string& error)
{
    Score score{effect.secondsPerBeat, {}};
    for (const Layer& layer : effect.layers) {
        auto events = parseLine(layer.notes, error);
        if (!events) return std::nullopt;
        score.voices.push_back({layer.timbre, std::move(*events), layer.volume, layer.glide});
    }
    return score;
}

std::optional<Score> scoreOfPiece(const Piece& piece, std::string& error)
{
    auto melody = parseLine(piece.melody, error);
    // The harmony is parsed only after a good melody, so error keeps the first fault found.
    auto harmony = melody ? parseLine(piece.harmony, error) : std::nullopt;
    if (!harmony) return std::nullopt;
    if (std::abs(beatsOf(*melody) - beatsOf(*harmony)) > kEpsilon) {
        error = "the melody and the harmony differ in length";
        return std::nullopt;
    }
    Score score{60 / piece.bpm, {}};
    score.voices.push_back({piece.lead, std::move(*melody), 1});
    score.voices.push_back({piece.chords, chordLine(piece, *harmony), kChordVolume});
    score.voices.push_back({piece.bass, bassLine(piece, *harmony), kBassVolume});
    return score;
}

}  // namespace sound
