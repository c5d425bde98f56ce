/*
 * Holds the sounds as constant data: timbres first, then effects and pieces that point to them,
 * then the table that recipeOf indexes by sound id. The note strings are parsed only when a sound
 * is made, so a mistake in one shows up as an error then, not when compiling. A piece's melody and
 * harmony must add up to the same number of beats, or scoreOfPiece refuses it; in kMeadows both
 * come to 36. Layers of an effect are not compared, so their timing has to be matched by hand.
 */
#include "tools/sound/Recipes.h"

#include "tools/sound/SoundSynth.h"

namespace sound {

namespace {

// Timbres: partials, then attack, decay, release (seconds, per second, seconds) and filters.
const Timbre kClick{{{1, 1}, {2, 0.3}}, 0.001, 40, 0.02};
const Timbre kTick{{{1, 1}}, 0.001, 90, 0.01};
const Timbre kBlip{{{1, 1}, {2, 0.15}}, 0.005, 18, 0.03};
// The partials are not whole multiples of the first, which gives a metallic ring instead of a
// plain harmonic tone.
const Timbre kBell{{{1, 1}, {2.76, 0.45}, {5.4, 0.22}, {8.93, 0.08}}, 0.002, 4, 0.12};
const Timbre kGlass{{{1, 1}, {3.01, 0.3}, {6.2, 0.1}}, 0.002, 9, 0.08};
const Timbre kThud{{{1, 1}, {2, 0.4}, {3, 0.2}}, 0.003, 14, 0.04, 900};
const Timbre kBuzz{{{1, 1}, {3, 0.45}, {5, 0.3}, {7, 0.2}}, 0.005, 5, 0.05, 1400};
// This timbre and the next four have no partials, so the lines that use them contain only "x"
// hits; a pitched note would have nothing to sound.
const Timbre kSnap{{}, 0.001, 70, 0.01, 2600, 250};
const Timbre kFlip{{}, 0.002, 55, 0.01, 7000, 2200};
const Timbre kSwish{{}, 0.03, 25, 0.02, 5000, 1200};
const Timbre kSlide{{}, 0.04, 14, 0.04, 1800, 300};
const Timbre kHiss{{}, 0.001, 120, 0.005, 3500};
const Timbre kMellow{{{1, 1}, {3, 0.11}, {5, 0.04}}, 0.02, 0.6, 0.25};
const Timbre kWarmPad{{{1, 1}, {2, 0.25}, {3, 0.12}}, 0.12, 0.3, 0.6, 1800};

const Timbre kFlute{{{1, 1}, {2, 0.2}, {3, 0.08}}, 0.04, 0.4, 0.12};
const Timbre kPluck{{{1, 1}, {2, 0.5}, {3, 0.3}, {4, 0.15}}, 0.003, 2.5, 0.15, 3500};
const Timbre kReed{{{1, 1}, {2, 0.15}, {3, 0.4}, {5, 0.2}, {7, 0.08}}, 0.03, 0.3, 0.1, 2400};
const Timbre kHorn{{{1, 1}, {2, 0.6}, {3, 0.35}, {4, 0.2}}, 0.07, 0.3, 0.2, 1800};
const Timbre kMarimba{{{1, 1}, {4, 0.3}, {9.9, 0.05}}, 0.002, 6, 0.1};
const Timbre kBrass{
    {{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.2}, {6, 0.16}}, 0.04, 0.5, 0.12, 2600};
const Timbre kKeys{{{1, 1}, {2, 0.3}, {3, 0.1}}, 0.004, 1.2, 0.3};
// A decay rate of 0 keeps the level up for as long as a chord is held, which suits the four-beat
// chords of a Pad backing; kDrone does the same.
const Timbre kOrgan{{{1, 1}, {2, 0.4}, {4, 0.15}}, 0.05, 0, 0.3, 2000};
// Plays the chords of the pieces whose backing is Arpeggio or Pulse, where the notes are short and
// repeated.
const Timbre kSoftPluck{{{1, 1}, {2, 0.3}, {3, 0.1}}, 0.004, 3.5, 0.12, 2500};
const Timbre kBass{{{1, 1}, {2, 0.35}, {3, 0.1}}, 0.01, 1.5, 0.15, 900};
const Timbre kDrone{{{1, 1}, {2, 0.3}}, 0.3, 0, 0.8, 1200};

// With one second per beat, as in the effects other than the two jingles, note lengths read as
// seconds. A5 lasts 0.06 s and glides from 880 Hz to 0.7 of that, 616 Hz. Volumes only balance the
// layers, since the finished mix is scaled to the peak of 0.6.
const Effect kConfirm{1, 0.6, {{&kClick, "A5:0.06", 1, 0.7}, {&kHiss, "x:0.01", 0.25}}};
const Effect kMove{1, 0.35, {{&kTick, "E6:0.025", 1, 0.85}}};
// Both layers last 8 beats, 1 + 2 + 1 + 4 in the melody, which makes 2 seconds at 0.25 s per beat.
const Effect kLossJingle{
    0.25, 0.7, {{&kMellow, "G4:1 Eb4:2 F4:1 C4:4", 1, 1}, {&kWarmPad, "C3+G3:8", 0.3}}};
// The rest of 4 beats brings the pad in after 0.6 s, while G5 is still held. The melody runs to
// beat 14, 2.1 s, and the pad to beat 13.
const Effect kWinJingle{
    0.15, 0.75, {{&kKeys, "G4 C5 E5 G5:2 E5 G5 C6:7", 1}, {&kWarmPad, "-:4 C4+E4+G4:9", 0.3}}};
const Effect kNotice{1, 0.5, {{&kBell, "E5:0.15 B5:0.7", 1}}};
// The short rest delays the glass note by 20 ms, so it starts within the 30 ms snap.
const Effect kFoundation{1, 0.55, {{&kSnap, "x:0.03", 0.7}, {&kGlass, "-:0.02 E6:0.2", 0.6}}};
const Effect kDealWon{1, 0.6, {{&kKeys, "C5:0.07 E5:0.07 G5:0.07 C6:0.45", 1}}};
// A2 falls from 110 Hz to 66 Hz over 0.18 s, with the noise hit covering only its first 40 ms.
const Effect kRefusal{1, 0.7, {{&kThud, "A2:0.18", 1, 0.6}, {&kSnap, "x:0.04", 0.4}}};
const Effect kLevelChange{1, 0.35, {{&kBlip, "D5:0.08", 1, 1.5}}};
const Effect kTargetReached{1, 0.55, {{&kBell, "G5:0.12 D6:0.5", 1}}};
const Effect kShortOfPoints{1, 0.45, {{&kBuzz, "E3:0.15 C3:0.3", 1}}};
const Effect kHint{1, 0.35, {{&kGlass, "E6:0.06 B6:0.06 E7:0.25", 1}}};
const Effect kCardTurned{1, 0.45, {{&kFlip, "x:0.035", 1}, {&kTick, "A5:0.02", 0.15}}};
const Effect kCardDown{1, 0.55, {{&kSnap, "x:0.05", 1}, {&kThud, "C3:0.04", 0.3, 0.7}}};
const Effect kUndo{1, 0.4, {{&kBlip, "E5:0.14", 1, 0.6}}};
// The faint tick rises under the noise, from about 523 Hz to 733 Hz.
const Effect kPickUp{1, 0.4, {{&kSwish, "x:0.06", 1}, {&kTick, "C5:0.04", 0.2, 1.4}}};
const Effect kWasteSlide{1, 0.35, {{&kSlide, "x:0.12", 1}}};

// Clover Meadows: a waltz in G on the flute.
const Piece kMeadows{138,
                     3,
                     Backing::Pulse,
                     &kFlute,
                     &kSoftPluck,
                     &kBass,
                     "D5 G5 A5 B5:2 G5 A5 G5 E5 D5:3 E5 F#5 G5 A5:2 B5 A5 G5 F#5 E5:2 D5 "
                     "G5 B5 D6 C6:2 A5 G5 A5 F#5 G5:3",
                     "G3+B3+D4:3 G3+B3+D4:3 C3+E3+G3:3 G3+B3+D4:3 C3+E3+G3:3 D3+F#3+A3:3 "
                     "D3+F#3+A3:3 E3+G3+B3:3 G3+B3+D4:3 C3+E3+G3:3 D3+F#3+A3:3 G3+B3+D4:3"};

// Heartwood Forest: A minor, plucked over arpeggios.
const Piece kForest{92,
                    4,
                    Backing::Arpeggio,
                    &kPluck,
                    &kSoftPluck,
                    &kBass,
                    "A4:1.5 C5:0.5 E5 D5 C5 B4 A4:2 G4:1.5 A4:0.5 B4 C5 D5:3 -:1 "
                    "E5:1.5 F5:0.5 E5 D5 C5 D5 E5:2 D5 C5 B4 G#4 A4:4",
                    "A3+C4+E4:4 F3+A3+C4:4 C4+E4+G4:4 G3+B3+D4:4 A3+C4+E4:4 C4+E4+G4:4 "
                    "D4+F4+A4:2 E3+G#3+B3:2 A3+C4+E4:4"};

// Diamond Desert: E with a raised third over a drone, on a reed.
const Piece kDesert{104,
                    4,
                    Backing::Pad,
                    &kReed,
                    &kDrone,
                    &kBass,
                    "E4 F4:0.5 G#4:0.5 A4:2 B4 C5:0.5 B4:0.5 A4 G#4 A4 G#4:0.5 F4:0.5 E4:2 "
                    "-:1 E4:0.5 F4:0.5 G#4 B4 C5:1.5 B4:0.5 A4 B4 C5:0.5 D5:0.5 C5 B4:2 "
                    "A4 G#4 F4 G#4 E4:4",
                    "E3+G#3+B3:4 E3+G#3+B3:4 F3+A3+C4:2 E3+G#3+B3:2 E3+G#3+B3:4 A3+C4+E4:4 "
                    "A3+C4+E4:2 E3+G#3+B3:2 D3+F3+A3:2 E3+G#3+B3:2 E3+G#3+B3:4"};

// Spadepeak Mountains: C minor, slow, a horn over an organ.
const Piece kMountains{88,
                       4,
                       Backing::Pad,
                       &kHorn,
                       &kOrgan,
                       &kBass,
                       "C4 Eb4 G4:2 F4 Eb4 D4:2 Eb4 F4 G4 Ab4 G4:4 "
                       "C5:1.5 Bb4:0.5 Ab4 G4 F4 Ab4 G4:2 F4 Eb4 D4 B3 C4:4",
                       "C3+Eb3+G3:4 F3+Ab3+C4:2 G3+B3+D4:2 Ab3+C4+Eb4:4 G3+B3+D4:4 "
                       "Ab3+C4+Eb4:2 Eb3+G3+Bb3:2 F3+Ab3+C4:2 C3+Eb3+G3:2 F3+Ab3+C4:2 G3+B3+D4:2 "
                       "C3+Eb3+G3:4"};

// Jokers' Isles: a bouncy F major on the marimba.
const Piece kIsles{132,
                   4,
                   Backing::Pulse,
                   &kMarimba,
                   &kSoftPluck,
                   &kBass,
                   "C5:0.5 A4:0.5 C5:0.5 F5:1.5 -:1 E5:0.5 F5:0.5 G5:0.5 F5:0.5 E5 C5 "
                   "D5:0.5 E5:0.5 F5:0.5 D5:0.5 Bb4 D5 C5:3 -:1 "
                   "A4:0.5 Bb4:0.5 C5:0.5 A4:0.5 F4 A4 G4:0.5 A4:0.5 Bb4:0.5 G4:0.5 E4 G4 "
                   "F4:0.5 A4:0.5 C5:0.5 F5:0.5 E5 G5 F5:2 -:2",
                   "F3+A3+C4:4 C3+E3+G3:4 Bb3+D4+F4:4 C3+E3+G3:4 F3+A3+C4:4 C3+E3+G3:4 "
                   "F3+A3+C4:2 C3+E3+G3:2 F3+A3+C4:4"};

// Crown Castle: a fanfare in D on brass.
const Piece kCastle{
    100,
    4,
    Backing::Pad,
    &kBrass,
    &kWarmPad,
    &kBass,
    "D4:0.75 D4:0.25 A4 D5:1.5 A4:0.5 B4 G4 A4:2 F#4:0.75 G4:0.25 A4 B4 C#5 D5:3 -:1 "
    "E5:0.75 D5:0.25 C#5 B4 A4 G4 B4 A4 F#4 E4 F#4 G4:0.5 E4:0.5 C#4 D4:4",
    "D3+F#3+A3:4 G3+B3+D4:2 A3+C#4+E4:2 D3+F#3+A3:2 A3+C#4+E4:2 D3+F#3+A3:4 "
    "A3+C#4+E4:4 G3+B3+D4:2 D3+F#3+A3:2 E3+G3+B3:2 A3+C#4+E4:2 D3+F#3+A3:4"};

// The title: C major, bright keys over arpeggios.
const Piece kTitle{108,
                   4,
                   Backing::Arpeggio,
                   &kKeys,
                   &kSoftPluck,
                   &kBass,
                   "E5 G5 C6:1.5 B5:0.5 A5 G5 E5:2 F5 A5 G5:1.5 E5:0.5 D5:4 "
                   "E5 G5 C6:1.5 D6:0.5 E6 D6 C6 A5 G5 F5:0.5 E5:0.5 D5 B4 C5:4",
                   "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 C4+E4+G4:4 A3+C4+E4:2 F3+A3+C4:2 "
                   "D4+F4+A4:2 G3+B3+D4:2 C4+E4+G4:4"};

// A row's position is its sound id, so inserting or moving a row renumbers sounds, and with them
// the serial numbers of the music streams. The rows copy the constants above, which must therefore
// be defined before this table. A row too few would still compile and leave a null role and an
// effect without layers at the end.
const Recipe kRecipes[kSoundCount] = {
    {"confirm", kConfirm},
    {"move", kMove},
    {"loss", kLossJingle},
    {"win", kWinJingle},
    {"Clover Meadows", kMeadows},
    {"Heartwood Forest", kForest},
    {"Diamond Desert", kDesert},
    {"Spadepeak Mountains", kMountains},
    {"Jokers' Isles", kIsles},
    {"Crown Castle", kCastle},
    {"notice", kNotice},
    {"onto a foundation, pair removed", kFoundation},
    {"deal won", kDealWon},
    {"refusal", kRefusal},
    {"level change", kLevelChange},
    {"target reached", kTargetReached},
    {"short of points", kShortOfPoints},
    {"hint", kHint},
    {"card turned", kCardTurned},
    {"card put down", kCardDown},
    {"undo", kUndo},
    {"pick up", kPickUp},
    {"waste slide", kWasteSlide},
    {"title", kTitle},
};

}  // namespace

// The id must already be within 0..kSoundCount-1, as synthesiseSound makes sure; the reference
// stays valid until the program ends.
const Recipe& recipeOf(std::int32_t id) { return kRecipes[id]; }

}  // namespace sound
