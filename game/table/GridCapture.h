#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Grid capture's table (state 22): 15 cells of one card each in three rows of five (pile =
// cell = row x 5 + column, slot 0), and a stock of three. Zones: 0 the grid, 2 the stock,
// 3 the waste, where a released stock card waits for the hand. A first pick is the cell of
// the capturing card (cGame_s_firstPickPile; -1 none).
namespace gridcapture {

inline constexpr std::int32_t kColumns = 5;
inline constexpr std::int32_t kRows = 3;
inline constexpr std::int32_t kCells = kColumns * kRows;
inline constexpr std::int32_t kStockCards = 3;
// Cells, then the stock: the deck's cards 0..17 of the shuffle.
inline constexpr std::int32_t kDealtCards = kCells + kStockCards;
// One card of the 18 is left when the deal is won.
inline constexpr std::int32_t kWinningCaptures = kDealtCards - 1;
inline constexpr std::int32_t kGridX = 235;
inline constexpr std::int32_t kGridY = 100;
inline constexpr std::int32_t kCellWidth = 100;
inline constexpr std::int32_t kCellHeight = 120;
inline constexpr std::int32_t kStockX = 103;
inline constexpr std::int32_t kStockY = 240;
inline constexpr std::int32_t kWasteX = 143;
inline constexpr std::int32_t kWasteY = 230;
inline constexpr std::int32_t kGrid = 0;
inline constexpr std::int32_t kStock = 2;
inline constexpr std::int32_t kWaste = 3;

// The deal's table: the cells, a shuffled deck of 52 whose cards 15..17 are the stock, a
// waste and a hand of one card each.
inline constexpr TableShape kShape{.piles = kCells,
                                   .pileSlots = 1,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = 52,
                                   .wasteSlots = 1,
                                   .cellSlots = 0,
                                   .handSlots = 1};

std::int32_t cardAt(std::int32_t cell);
// The next stock card, deck[18 - stockCount]; 0 when the stock is empty.
std::int32_t nextStockCard();
// Nothing is held, the stock holds cards, and it has been earned: the k-th stock card after
// k captures (stockCount + captures at least 4).
bool stockAvailable();
// The deal cannot go on: nothing held or waiting on the waste, no capture, and no stock
// card to take.
bool noMoveLeft();
void toZone(std::int32_t zone, std::int32_t cell);

// The cursor keys of a PLAY_INPUT frame (GridCaptureKeys.cpp); true when one acted.
bool navigate();

}  // namespace gridcapture
