#pragma once

#include "game/core/GameParts.h"

#include <array>
#include <cstdint>

// FreeCell's table (state 24): the whole deck dealt face up to eight columns, four free
// cells that hold one card each, and four foundations by suit (foundation k is suit k's).
// Zones: 0 the columns, 1 the foundations (slot cGame_s_zoneSlot), 4 the cells (slot
// cGame_s_cellSlot). Held cards came from column cGame_s_heldFrom, or from cell -2 - heldFrom.
namespace freecell {

inline constexpr std::int32_t kColumns = 8;
inline constexpr std::int32_t kColumnSlots = 18;
inline constexpr std::int32_t kCells = 4;
inline constexpr std::int32_t kColumnX = 100;
inline constexpr std::int32_t kColumnY = 140;
inline constexpr std::int32_t kColumnWidth = 80;
inline constexpr std::int32_t kStep = 20;
inline constexpr std::int32_t kRowY = 55;
inline constexpr std::int32_t kCellX = 96;
inline constexpr std::int32_t kFoundationX = 420;

inline constexpr TableShape kShape{.piles = kColumns,
                                   .pileSlots = kColumnSlots,
                                   .foundations = 4,
                                   .foundationSlots = 13,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = kCells,
                                   .handSlots = 17};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kFoundations = 1;
inline constexpr std::int32_t kCellZone = 4;

// Tests only: the next deal lays these cards (deck order, card j to column j mod 8) in place
// of its shuffle, once. Cards are codes without the face-up bit.
void dealNextFrom(const std::array<std::int32_t, 52>& cards);

// The open cards a column shows before it is shortened: 8 for columns 0..2 with the short
// columns option, 12 for column 7 with the narrow option, else 18.
std::int32_t openLimit(std::int32_t column);

std::int32_t heldCard(std::int32_t i);
std::int32_t cursorCard();
std::int32_t cellCard(std::int32_t k);
bool holding();
bool columnEmpty(std::int32_t column);
std::int32_t emptyCellCount();
std::int32_t emptyColumnCount();
// An Ace on an empty foundation slot, a Two on its Ace, else one rank up; the suit is the
// caller's (the cursor rests on the held card's suit).
bool foundationTakes(std::int32_t c, std::int32_t slot);
// A card one rank below the other and of the other colour continues a run; nothing goes on
// an Ace.
bool continuesRun(std::int32_t c, std::int32_t under);

void toCell(std::int32_t k);
// The first (last) cell that is empty, or holds a card, when filled; -1 for none.
std::int32_t firstCell(bool filled);
std::int32_t lastCell(bool filled);
// The refusal: the figure shakes and the cursor goes back to where the held cards came from.
void refuse();
// The automatic pass's queue when it is on: after the deal and after each drop.
void startPass();

// The select and the keys of a PLAY_INPUT frame (FreeCellSelect.cpp, FreeCellKeys.cpp),
// PLAY_HAND_DONE and the automatic pass's queue (FreeCellHand.cpp).
void select();
void navigate();
void handDone();
void runCommand();

// The toolbar's pick-up at the cursor (zone 0): false when the pick-more rule, the movable
// limit or the column the held cards came from refuse it; else its snapshot is written and
// its column noted as where the held cards came from.
bool prepareToolbarLift();

}  // namespace freecell
