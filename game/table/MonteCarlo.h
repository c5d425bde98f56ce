#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Monte Carlo's table (state 23): a 5 x 5 grid of face-up cards (pile = column, slot = row)
// and a stock of 27. Zones: 0 the grid, 2 the stock. A first pick is the place selected
// first of a pair (cGame_s_firstPickPile, cGame_s_firstPickCard; -1, -1 none).
namespace montecarlo {

inline constexpr std::int32_t kSize = 5;
inline constexpr std::int32_t kPlaces = kSize * kSize;
inline constexpr std::int32_t kGridX = 205;
inline constexpr std::int32_t kGridY = 52;
inline constexpr std::int32_t kCellWidth = 90;
inline constexpr std::int32_t kCellHeight = 84;
inline constexpr std::int32_t kCardHeight = 86;
inline constexpr std::int32_t kStockX = 111;
inline constexpr std::int32_t kStockY = 210;
inline constexpr std::int32_t kGrid = 0;
inline constexpr std::int32_t kStock = 2;
// The left softkey's icon while a consolidation may start.
inline constexpr std::int32_t kConsolidateIcon = 5;

// The deal's table: the grid, a deck of 52 whose last 27 are the stock, nothing held.
inline constexpr TableShape kShape{.piles = kSize,
                                   .pileSlots = kSize,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 0};

std::int32_t cardAt(std::int32_t column, std::int32_t row);
// Both places hold cards of one rank, at most one column and one row apart (not the same).
bool formsPair(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2);
bool consolidateShown();
// The redraw box over the cards at both places (request 2).
void redrawPlaces(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2);

// The cursor keys of a PLAY_INPUT frame (MonteCarloKeys.cpp); true when one acted.
bool navigate();
// One step of a consolidation, PLAY_DEAL_STEP (MonteCarloConsolidate.cpp).
void consolidateStep();

}  // namespace montecarlo
