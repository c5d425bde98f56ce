#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Klondike's table (state 20): its places, the zones of its cursor and the helpers its run
// step, hand and paint share. Zones: 0 the columns, 1 the foundations (the slot is
// cGame_s_zoneSlot), 2 the stock, 3 the waste.
namespace klondike {

inline constexpr std::int32_t kColumns = 7;
inline constexpr std::int32_t kColumnSlots = 18;
inline constexpr std::int32_t kColumnX = 109;
inline constexpr std::int32_t kColumnY = 150;
inline constexpr std::int32_t kColumnWidth = 90;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kRowY = 56;
inline constexpr std::int32_t kStockX = 91;
inline constexpr std::int32_t kWasteX = 151;
inline constexpr std::int32_t kFoundationX = 291;
inline constexpr std::int32_t kCardHeight = 86;

// The deal's table: seven columns, four foundations of a suit each, a deck of 52 whose stock
// of 24 draws onto a waste of as many, and a hand that carries at most a column's run.
inline constexpr TableShape kShape{.piles = kColumns,
                                   .pileSlots = kColumnSlots,
                                   .foundations = 4,
                                   .foundationSlots = 13,
                                   .deckSize = 52,
                                   .wasteSlots = 24,
                                   .cellSlots = 0,
                                   .handSlots = 14};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kFoundations = 1;
inline constexpr std::int32_t kStock = 2;
inline constexpr std::int32_t kWaste = 3;

// Where held cards came from besides a column (cGame_s_heldFrom).
inline constexpr std::int32_t kFromWaste = -2;
inline constexpr std::int32_t kFromFoundation = -3;

// The open cards a column shows before it is shortened: 5 with the short-columns option,
// else 18; the last column at most 10 with the narrow-screen option.
std::int32_t maxOpen(std::int32_t column);

std::int32_t heldCard(std::int32_t i);
std::int32_t wasteTop();
std::int32_t cursorCard();
// The first (last) foundation holding a card; slot 0 when none does.
std::int32_t firstFilledFoundation();
std::int32_t lastFilledFoundation();
// The card goes on foundation slot: an Ace on an empty one, a Two on the Ace, else one rank
// up (never an Ace on the King).
bool fitsFoundationSlot(std::int32_t card, std::int32_t slot);

// After a refused move the cursor goes back where the held cards came from.
void cursorBackToHeld();

// The select, the navigation keys and the automatic moves of a PLAY_INPUT frame
// (KlondikeSelect.cpp, KlondikeKeys.cpp); PLAY_HAND_DONE (KlondikeHand.cpp).
void select();
// True when one of the keys after select acted.
bool navigate();
void handDone();

}  // namespace klondike
