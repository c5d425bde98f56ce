#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The check of a lesson (game/frontend/TutorialScript.h) and of its fixed deal against what the
// game reads: known opcodes, whole instructions, the texts, layouts and scene pairs they name
// present, and the piles and indexes of the waits inside the variant's table; a deal of whole
// cards that the variant's deck holds.
namespace contentcheck {

// What the archive holds, asked by the check: a text (present and not empty), a layout (not
// empty), a scene pair whose items load and hold the sequence.
struct LessonSources {
    std::function<bool(std::int32_t)> text;
    std::function<bool(std::int32_t)> layout;
    std::function<bool(std::int32_t pair, std::int32_t sequence)> scene;
};

// The variant's table as its deal makes it; 0 piles (the bonus round has none): its places go
// unchecked.
struct LessonTable {
    std::int32_t piles = 0;
    std::int32_t pileSlots = 0;  // of pile 0; pile p has pileGrowth x p more
    std::int32_t deckSize = 0;
    std::int32_t pileGrowth = 0;
};

[[nodiscard]] std::vector<std::string> lessonFaults(std::span<const std::int32_t> words,
                                                    const LessonTable& table,
                                                    const LessonSources& sources);

// The deal's faults: more cards than the deck, or in a deck of one pack (52) a card twice
// (ranks and suits are deckFault's).
[[nodiscard]] std::vector<std::string> lessonDeckFaults(std::span<const std::uint8_t> bytes,
                                                        std::int32_t deckSize);

// Black hole's deal laid as its deal lays it: three cards a fan, cell by cell, past the hole's
// first card. A deal that fixes every fan's end card with none of them fitting the hole is
// refused: the game drops a lesson deck that offers no first move.
[[nodiscard]] std::vector<std::string> blackHoleDeckFaults(std::span<const std::uint8_t> bytes);

}  // namespace contentcheck
