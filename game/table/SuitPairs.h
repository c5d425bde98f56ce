#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Suit pairs' table (state 25): four piles of up to 13 face-up cards and a stock of 48 (the
// deck's last cGame_s_stockCount cards), dealt four at a time, one a pile. Two end cards of
// one suit leave together; cGame_s_baseCard is the last removed card at the cursor (0 none).
// A first pick is the pile end selected first of a pair (cGame_s_firstPickPile, -Card; -1
// none). Zones: 0 the piles, 2 the stock.
namespace suitpairs {

inline constexpr std::int32_t kPiles = 4;
inline constexpr std::int32_t kPileSlots = 13;
inline constexpr std::int32_t kPileX = 311;
inline constexpr std::int32_t kPileY = 82;
inline constexpr std::int32_t kPileWidth = 120;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kStockX = 98;
inline constexpr std::int32_t kStockY = 160;
inline constexpr std::int32_t kRemovedX = 218;
inline constexpr std::int32_t kStockCards = 48;
// Removed when the deal is won: every card but one of each suit.
inline constexpr std::int32_t kWinningCleared = 48;
inline constexpr std::int32_t kPileZone = 0;
inline constexpr std::int32_t kStockZone = 2;

// The deal's table: four piles of 13, a deck of 52 whose last 48 are the stock, no hand.
inline constexpr TableShape kShape{.piles = kPiles,
                                   .pileSlots = kPileSlots,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 0};

// The end card of pile k, or 0.
std::int32_t endCard(std::int32_t k);
// Two end cards share a suit.
bool pairLeft();
// The cursor onto the first (or, with last, the last) pile holding cards, in zone 0.
void toFilledPile(bool last);
// A deal of four cards from the stock starts, after the undo record of kind.
void startDeal(std::int32_t kind);

// The keys of a PLAY_INPUT frame (SuitPairsKeys.cpp).
void select();
void navigate();

}  // namespace suitpairs
