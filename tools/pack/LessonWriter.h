#pragma once

#include "tools/pack/SequenceWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The writer of lessons (game/frontend/TutorialScript.h holds the words the game reads) and
// of the fixed deals they play, from text descriptions (WordLines.h: "#" comments, blank lines
// skipped; cards named as "Th", "As").
//
// A lesson (content/lessons/*.txt) has one instruction a line:
//   panel LAYOUT                      the panel layout, 0..97 or -1 for none
//   scene-layout LAYOUT               the layout under the scene, 0..97
//   show-panel TEXT PANEL PAIR SEQ X EXTRA
//                                     the panel with its scene: scene text, panel text, the
//                                     scene pair's first layout item (57..96), its sequence
//                                     (0..126), the scene's x, the panel's extra height
//   show-text NOTE PANEL              the text box: note text and panel text
//   show-note TEXT                    the note
//   wait-key                          until Next, select or game key 11
//   wait-move CARD PILE INDEX present|gone
//   wait-cards CARD PILE INDEX CARD PILE INDEX
//   wait-table N                      until at most N cards lie in the piles
//   wait-foundations N                until the foundations hold exactly N cards
//   hand on|off
//   restore-hand                      the hand back, the scene stopped
//   spots PILE CARD PILE CARD         the two lit places, -1 for none
// Texts are ids 0..32767 or -1 (none), piles 0..63 (spots also -1, none, -5 -5, the
// foundation row, as the foundation painter names its cards, and -2 CARD, the thirteen-card
// reserve's card as its painter names it),
// indexes 0..63, counts 0..255, x and extra height -800..800.
//
// A deck (content/decks/*.txt) lists cards by name, the first the deck's card 0.
namespace pack {

struct LessonDescription {
    std::vector<std::int32_t> words;
    std::string error;  // "NAME:LINE: fault"; words meaningless then
};

// Refuses an unknown word, a wrong operand count and a value outside its range.
[[nodiscard]] LessonDescription parseLessonDescription(std::string_view source,
                                                       std::string_view sourceName);
// Big-endian 16-bit words.
[[nodiscard]] std::vector<std::uint8_t> lessonBytes(const std::vector<std::int32_t>& words);

struct DeckDescription {
    std::vector<std::uint8_t> bytes;  // (rank, suit) pairs
    std::string error;
};

// Refuses a word that is no card name.
[[nodiscard]] DeckDescription parseDeckDescription(std::string_view source,
                                                   std::string_view sourceName);

}  // namespace pack
