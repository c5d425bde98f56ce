#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ASprite;
class String;

// The checks of single items' bytes and texts, each giving its fault or "".
namespace contentcheck {

// A sound item: a WAV (marker within the first 24 bytes) with the canonical 44-byte header,
// or else an Ogg Vorbis stream that the game's Ogg source opens.
[[nodiscard]] std::string soundFault(std::span<const std::uint8_t> bytes,
                                     std::string_view wavMarker);

// A deck item: byte pairs of rank 0..12 and suit 0..3.
[[nodiscard]] std::string deckFault(std::span<const std::uint8_t> bytes);

// A text drawn with font: the first character that the font's map lacks, as the game's text
// drawing meets them (its control units and escapes skipped).
[[nodiscard]] std::string missingCharacterFault(const String* text, const ASprite& font);

}  // namespace contentcheck
