#pragma once

#include <cstdint>

// The step codes of the Klondike family's command scripts (Klondike and Yukon).
namespace family {

inline constexpr std::int32_t kPickUp = 0;
inline constexpr std::int32_t kPutDown = 1;
inline constexpr std::int32_t kFindFoundationCard = 2;
inline constexpr std::int32_t kToFoundationZone = 3;
inline constexpr std::int32_t kMoveCursor = 6;  // then zone, pile, card
inline constexpr std::int32_t kCarry = 7;
inline constexpr std::int32_t kTurnCard = 9;
inline constexpr std::int32_t kDraw = 10;
inline constexpr std::int32_t kRecycle = 11;

// Plays one step; answers the operands it took after it.
std::int32_t playStep(std::int32_t step);
// The card goes onto its suit's foundation: an Ace on an empty one, a Two on the Ace, or the
// next rank up; never an Ace on the King.
bool fitsFoundation(std::int32_t card);

}  // namespace family
