#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Golf's table (state 21): seven columns of five face-up cards, a stock of 16 and the waste
// card (cGame_s_baseCard), and the helpers its run step, hand and paint share. Zones: 0 the
// columns, 2 the stock, 3 the waste (the cursor's place once the deal is won).
namespace golf {

inline constexpr std::int32_t kColumns = 7;
inline constexpr std::int32_t kColumnSlots = 5;
inline constexpr std::int32_t kColumnX = 111;
inline constexpr std::int32_t kColumnY = 174;
inline constexpr std::int32_t kColumnWidth = 90;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kRowY = 78;
inline constexpr std::int32_t kStockX = 341;
inline constexpr std::int32_t kWasteX = 401;
inline constexpr std::int32_t kStockCards = 16;
// The open cards a column paints, and those the cursor's target counts.
inline constexpr std::int32_t kPaintOpen = 5;
inline constexpr std::int32_t kTargetOpen = 10;

// The deal's table: seven columns of five, no foundations, no waste pile and no hand; the
// deck of 52 keeps the stock in its last 16 slots.
inline constexpr TableShape kShape{.piles = kColumns,
                                   .pileSlots = kColumnSlots,
                                   .foundations = 0,
                                   .foundationSlots = 0,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 0};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kStock = 2;
inline constexpr std::int32_t kWaste = 3;

// The steps of Golf's commands (cGame_s_command).
inline constexpr std::int32_t kStepCursor = 2;  // then the column and the card
inline constexpr std::int32_t kStepPlay = 7;
inline constexpr std::int32_t kStepTurn = 10;

// A card goes onto the waste card when their ranks are neighbours in the circle Two, Three,
// ..., King, Ace, Two; a missing card fits nothing.
bool fitsWaste(std::int32_t c, std::int32_t waste);
// The last card of column i, or 0 for an empty column.
std::int32_t lastCard(std::int32_t column);
bool columnEmpty(std::int32_t column);
// The cursor onto the next column holding cards, by moveColumnCursor's dir (2 left, 3
// right) from column from; it stays where it is when every column is empty.
void cursorToFilled(std::int32_t from, std::int32_t dir);

// The select and the keys of a PLAY_INPUT frame (GolfKeys.cpp); PLAY_HAND_DONE and
// PLAY_AUTO_QUEUE (GolfHand.cpp).
void select();
void navigate();
void handDone();
void runCommand();

}  // namespace golf
