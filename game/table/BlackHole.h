#pragma once

#include "game/core/GameParts.h"
#include "game/table/Cards.h"

#include <cstdint>

// Black hole's table (state 31): 17 fans of three face-up cards in the 21 cells of a 7 x 3
// grid (cell = row x 7 + column; cells 3, 9, 10 and 11 round the hole stay empty) and the
// hole's top card (cGame_s_baseCard). Nothing is ever held; the only zone is 0.
namespace blackhole {

inline constexpr std::int32_t kColumns = 7;
inline constexpr std::int32_t kCells = 21;
inline constexpr std::int32_t kFanCards = 3;
inline constexpr std::int32_t kCards = 51;  // every card but the hole's first
inline constexpr std::int32_t kCellX = 103;
inline constexpr std::int32_t kCellY = 54;
inline constexpr std::int32_t kCellWidth = 92;
inline constexpr std::int32_t kCellHeight = 124;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kHoleX = 365;
inline constexpr std::int32_t kHoleY = 195;
// The hole's first card, which the deal leaves out of the fans.
inline constexpr std::int32_t kHoleRank = card::kAce;
inline constexpr std::int32_t kHoleSuit = 3;
// The pack the deal shuffles, the hole's first card with it.
inline constexpr std::int32_t kShuffledCards = 52;

// The deal's table: 21 cells of three slots, no foundations, waste or cells, a hand of one;
// the deck keeps the 51 fanned cards in the order they were dealt.
inline constexpr TableShape kShape{.piles = kCells,
                                   .pileSlots = kFanCards,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = kCards,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 1};

// The cells round the hole, which never hold a fan.
bool holeCell(std::int32_t cell);
// The cell a grid move reaches from cell: dir 0 up, 1 down, 2 left, 3 right.
std::int32_t gridStep(std::int32_t cell, std::int32_t dir);
// The end card of the fan in cell, or 0.
std::int32_t endCard(std::int32_t cell);

// The select, the keys and the commands of a PLAY_INPUT frame (BlackHoleKeys.cpp).
void select();
void navigate();

}  // namespace blackhole
