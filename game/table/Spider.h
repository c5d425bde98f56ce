#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Spider's table (state 30), two suits: its places, the zones of its cursor and the helpers its
// run step, hand and paint share. Zones: 0 the columns, 1 the foundations (only with a whole
// run held; the slot is the first empty one), 2 the stock.
namespace spider {

inline constexpr std::int32_t kColumns = 10;
inline constexpr std::int32_t kColumnX = 93;
inline constexpr std::int32_t kColumnY = 160;
inline constexpr std::int32_t kColumnWidth = 64;
inline constexpr std::int32_t kStep = 20;
inline constexpr std::int32_t kRowY = 80;
inline constexpr std::int32_t kStockX = 91;
inline constexpr std::int32_t kFoundationX = 223;
inline constexpr std::int32_t kRunLength = 13;
inline constexpr std::int32_t kStockCards = 50;
inline constexpr std::int32_t kRowDealMillis = 100;

// Ten columns that may come to hold every card, eight foundations of a run each, a deck of two
// suits four times over, no waste, and a hand that carries at most one run.
inline constexpr TableShape kShape{.piles = kColumns,
                                   .pileSlots = 104,
                                   .foundations = 8,
                                   .foundationSlots = kRunLength,
                                   .deckSize = 104,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = kRunLength};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kFoundations = 1;
inline constexpr std::int32_t kStock = 2;

// The open cards a column shows before it is shortened: 3 for columns 0 to 2 with the
// short-columns option, else 9.
std::int32_t maxOpen(std::int32_t column);

std::int32_t heldCard(std::int32_t i);
// The card the held cards' bottom one would go on: the run's base, the highest of them.
std::int32_t heldBase();
std::int32_t cursorCard();
// The first foundation without a card; -1 when every one holds a run.
std::int32_t firstEmptyFoundation();
bool anyColumnEmpty();

// The first column holding cards becomes the cursor's (zone 0).
void toFirstFilledColumn();

// The held cards may go down on the cursor column: their own, or one whose last card is one
// rank above the run's base, whatever its suit, or an empty one.
bool columnTakesHeld();

// The select and the keys of a PLAY_INPUT frame (SpiderKeys.cpp); PLAY_HAND_DONE, the row
// deal's steps and the command queue's (SpiderHand.cpp).
void select();
void navigate();
void handDone();
void dealStep();
void runCommand();

}  // namespace spider
