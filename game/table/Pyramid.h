#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Pyramid's table (state 26): a triangle of seven rows of face-up cards (pile r is row r, of
// r + 1 slots; a removed card leaves 0), a face-up stock of 24 whose next card plays, and a
// waste. The cursor on the triangle is (cGame_s_cursorPile, cGame_s_cursorCard) = (position,
// row). Zones: 0 the triangle, 2 the stock, 3 the waste. The first pick of a pair is a
// triangle place (position, row), or kWastePick for the waste's top card; kNoPick none.
namespace pyramid {

inline constexpr std::int32_t kRows = 7;
inline constexpr std::int32_t kTriangleX = 372;
inline constexpr std::int32_t kTriangleY = 122;
inline constexpr std::int32_t kPositionStep = 60;
inline constexpr std::int32_t kRowStep = 24;
inline constexpr std::int32_t kStockX = 40;
inline constexpr std::int32_t kWasteX = 100;
inline constexpr std::int32_t kPlaceY = 100;
inline constexpr std::int32_t kCardWidth = 52;
inline constexpr std::int32_t kCardHeight = 86;
inline constexpr std::int32_t kStockCards = 24;
inline constexpr std::int32_t kThirteen = 13;

inline constexpr std::int32_t kTriangle = 0;
inline constexpr std::int32_t kStock = 2;
inline constexpr std::int32_t kWaste = 3;
inline constexpr std::int32_t kNoPick = -1;
inline constexpr std::int32_t kWastePick = -2;

// The hand actions of the table: a select's carry, a stock card to the waste, the recycle.
inline constexpr std::int32_t kActionSelectCarry = 5;
inline constexpr std::int32_t kActionDeal = 8;
inline constexpr std::int32_t kActionRecycle = 9;

// The steps of Pyramid's commands (cGame_s_command): a stock card dealt, the waste recycled.
inline constexpr std::int32_t kStepDeal = 10;
inline constexpr std::int32_t kStepRecycle = 11;

// The deal's table: row r of 1 + r slots, a deck of 52 whose last 24 are the stock, a
// waste of 24. A saved game holds no card in the hand: a save lands the card in flight.
inline constexpr TableShape kShape{.piles = kRows,
                                   .pileSlots = 1,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = 52,
                                   .wasteSlots = kStockCards,
                                   .cellSlots = 0,
                                   .handSlots = 0,
                                   .pileGrowth = 1};

// The card at (position, row), 0 for a removed one or a place outside the triangle.
std::int32_t cardAt(std::int32_t position, std::int32_t row);
std::int32_t cursorCard();
// The stock's next card and the waste's top card; 0 when empty.
std::int32_t stockTop();
std::int32_t wasteTop();
// The waste may go back into the stock: it holds cards and has not been recycled this deal.
bool mayRecycle();
// A card that leaves alone (value 13), and two that leave together (13 between them).
bool isKing(std::int32_t c);
bool makesThirteen(std::int32_t a, std::int32_t b);
bool hasTrianglePick();
void clearPick();
// The cursor onto the exposed card nearest at or right of its position, else the first one
// (s_exposedRight, s_exposedFirst of a list without the cursor card); kept without any.
void cursorToNearest();
// The cursor onto the exposed card at offset of the list; nothing for -1.
void cursorToListed(std::int32_t offset);
// The stock's next card sets off for the waste in the hand.
void dealToWaste();
// The redraw box over the stock and the waste.
void redrawStock();

// The keys and select of a PLAY_INPUT frame (PyramidKeys.cpp); PLAY_HAND_DONE,
// PLAY_APPLY_PAIR and PLAY_AUTO_QUEUE (PyramidPairs.cpp).
void select();
void navigate();
void handDone();
void applyPair();
void runCommand();

}  // namespace pyramid
