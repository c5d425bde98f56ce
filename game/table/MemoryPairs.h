#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Memory pairs (state 32, career slot 5 of every world): eight cards twice, face down in a
// 4 x 4 grid (pile = column, slot = row), played against a clock the frame step counts down.
// The first card turned is the first pick (cGame_s_firstPickPile, cGame_s_firstPickCard; -1
// none); a second card of another cell makes a pair, removed when both cards are the same
// card, else both are turned back after a second. The run step alone places the cursor target
// and the hand on the cursor cell; the painter only draws.
namespace memorypairs {

inline constexpr std::int32_t kSize = 4;
inline constexpr std::int32_t kCards = kSize * kSize;
inline constexpr std::int32_t kGridX = 161;
inline constexpr std::int32_t kGridY = 57;
inline constexpr std::int32_t kCellWidth = 140;
inline constexpr std::int32_t kCellHeight = 87;
// The turn of a selected card, between PLAY_HAND_DONE and PLAY_INPUT or PLAY_APPLY_PAIR.
inline constexpr std::int32_t kTurnPhase = 201;

// The deal's table: the grid and its deck of 16, nothing else.
inline constexpr TableShape kShape{.piles = kSize,
                                   .pileSlots = kSize,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = kCards,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 0};

std::int32_t cardAt(std::int32_t column, std::int32_t row);
// The cursor onto the cell, with its target and the hand on it.
void placeCursor(std::int32_t column, std::int32_t row);
// Select on the cursor cell: a card starts its turn, an empty cell is refused.
void select();
// The cursor keys of a PLAY_INPUT frame (MemoryPairsInput.cpp).
void navigate();

}  // namespace memorypairs
