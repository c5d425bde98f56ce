#pragma once

#include <cstdint>

class ByteArray;

// The card code: one byte a card. Bit 0 present (a slot holding 0 is empty), bits 1-2 the
// suit 0..3 (suits 0 and 1 one colour, 2 and 3 the other; two-suit decks use 0 and 2), bits
// 3-6 the rank code (0 Two .. 8 Ten, 9 Jack, 10 Queen, 11 King, 12 Ace; 14 the joker), bit 7
// face up. The Ace ranks highest: every rule that puts it next to the Two says so. 255 is the
// answer "no card" of the operations that look for one and is never stored in a pile.
//
// Cards travel as int 0..255 (the byte read unsigned); piles hold them as signed bytes.
namespace card {

inline constexpr std::int32_t kPresent = 1;
inline constexpr std::int32_t kFaceUp = 0x80;
inline constexpr std::int32_t kNone = 255;

inline constexpr std::int32_t kTwo = 0;
inline constexpr std::int32_t kKing = 11;
inline constexpr std::int32_t kAce = 12;
inline constexpr std::int32_t kJoker = 14;

inline constexpr std::int32_t rank(std::int32_t c) { return (c & 127) >> 3; }
inline constexpr std::int32_t suit(std::int32_t c) { return (c & 6) >> 1; }
inline constexpr bool present(std::int32_t c) { return (c & kPresent) != 0; }
inline constexpr bool faceUp(std::int32_t c) { return (c & kFaceUp) != 0; }
inline constexpr std::int32_t make(std::int32_t r, std::int32_t s)
{
    return (r << 3 | s << 1 | kPresent) & 0xFF;
}
// Two suits differ in colour exactly when their sum is neither 1 nor 5 (equal suits aside).
inline constexpr bool otherColour(std::int32_t a, std::int32_t b)
{
    return suit(a) + suit(b) != 1 && suit(a) + suit(b) != 5;
}

}  // namespace card

// A pile's slots read unsigned, with the places outside it (or a missing pile) empty; writes
// outside it do nothing. For the table code, which checks its own bounds where a refusal
// matters and must never touch memory outside an array.
std::int32_t slotOf(const ByteArray* pile, std::int32_t index);
void putSlot(ByteArray* pile, std::int32_t index, std::int32_t value);
std::int32_t lengthOf(const ByteArray* pile);
// Pile i of cGame_s_piles, of foundations, or null.
ByteArray* tablePile(std::int32_t i);
ByteArray* foundationPile(std::int32_t i);
std::int32_t tablePileCount();
std::int32_t foundationCount();
// Index of the last present card among the leading ones; -1 for an empty pile.
std::int32_t lastCardIndex(const ByteArray* pile);
