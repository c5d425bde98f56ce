#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Yukon's table (state 27): seven columns dealt from the whole deck, most cards face up, and
// four foundations by suit; no stock and no waste. Zones: 0 the columns, 1 the foundations
// (the slot is cGame_s_zoneSlot).
namespace yukon {

inline constexpr std::int32_t kColumns = 7;
inline constexpr std::int32_t kColumnSlots = 52;
inline constexpr std::int32_t kColumnX = 103;
inline constexpr std::int32_t kColumnY = 151;
inline constexpr std::int32_t kColumnWidth = 90;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kRowY = 54;
inline constexpr std::int32_t kFoundationX = 287;

inline constexpr TableShape kShape{.piles = kColumns,
                                   .pileSlots = kColumnSlots,
                                   .foundations = 4,
                                   .foundationSlots = 13,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 52};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kFoundations = 1;

// Where held cards came from besides a column (cGame_s_heldFrom).
inline constexpr std::int32_t kFromFoundation = -3;

// The open cards a column shows before it is shortened, the one limit of the keys, the
// cursor's target and the paint: 4 for columns 0 and 1 with the short-columns option, else 6.
std::int32_t openLimit(std::int32_t column);
// The cursor column's face-up run is long enough to scroll: at least 2 x limit - 2 cards,
// as the last refresh counted them.
bool cursorColumnLong();
// The open limit and face-up count of the cursor column counted again, and its scroll kept
// within 0..count - limit (0 unless the column is long), whatever moved the cursor or the
// cards.
void refreshCursorColumn();

std::int32_t heldCard(std::int32_t i);
std::int32_t cursorCard();
bool foundationHolds(std::int32_t slot);
// The first (last) foundation holding a card; slot 0 when none does.
std::int32_t firstFilledFoundation();
std::int32_t lastFilledFoundation();

// After a move: won with four full foundations, else lost when the hint search finds no move
// (the search advances the hint cycle as a hint request does).
void checkEnd();

// The select and the keys of a PLAY_INPUT frame (YukonSelect.cpp, YukonKeys.cpp) and
// PLAY_HAND_DONE (YukonHand.cpp).
void select();
bool navigate();
void handDone();

}  // namespace yukon
