#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// Flower garden's table (state 29): six beds (piles 0..5) and the bouquet (pile 6), whose
// every card plays at any time, and four foundations by suit; no stock and no waste. Zones: 0
// the beds, 1 the foundations (the slot is cGame_s_zoneSlot, the cursor pile -1), 5 the
// bouquet. The cursor on pile 6 always means zone 5, with cGame_s_bouquetCursor its card;
// outside zone 5 the bouquet cursor is -1. A bed's cursor card is its last card (-1 empty).
//
// The bouquet's cards are its leading slots, cGame_s_bouquetCount of them: taking one closes
// the gap, a card given back goes to its end.
namespace flower {

inline constexpr std::int32_t kBeds = 6;
inline constexpr std::int32_t kBouquet = 6;  // the bouquet's pile
inline constexpr std::int32_t kPileSlots = 17;
inline constexpr std::int32_t kBedCards = 6;
inline constexpr std::int32_t kBouquetCards = 16;
inline constexpr std::int32_t kBedX = 83;
inline constexpr std::int32_t kBedY = 149;
inline constexpr std::int32_t kBedWidth = 90;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kFoundationX = 175;
inline constexpr std::int32_t kFoundationY = 57;
inline constexpr std::int32_t kStripX = 621;
inline constexpr std::int32_t kStripY = 50;
inline constexpr std::int32_t kStripGap = 5;

inline constexpr TableShape kShape{.piles = kBeds + 1,
                                   .pileSlots = kPileSlots,
                                   .foundations = 4,
                                   .foundationSlots = 13,
                                   .deckSize = 52,
                                   .wasteSlots = 0,
                                   .cellSlots = 0,
                                   .handSlots = 12};

inline constexpr std::int32_t kBedZone = 0;
inline constexpr std::int32_t kFoundations = 1;
inline constexpr std::int32_t kBouquetZone = 5;

// The steps of the automatic moves' command (cGame_s_command).
inline constexpr std::int32_t kStepCursor = 2;  // then the zone, the pile and the card
inline constexpr std::int32_t kStepSend = 7;

// The open cards a bed shows before it is shortened: 8, beds 0 and 1 6 with the short-columns
// option.
std::int32_t maxOpen(std::int32_t bed);
std::int32_t heldCard(std::int32_t i);
std::int32_t deepestHeld();
std::int32_t bedLast(std::int32_t bed);
bool bedEmpty(std::int32_t bed);
std::int32_t cardAt(std::int32_t pile, std::int32_t index);
std::int32_t bouquetCount();
// The card goes onto its suit's foundation: an Ace on an empty one, a Two on the Ace, else
// one rank up.
bool fitsFoundation(std::int32_t c);
// The held cards came from a bed (not the bouquet).
bool heldFromBed();

// The held cards may go down on the cursor's bed: their own, an empty one, or one whose last
// card they build down on.
bool bedTakesHeld();

// Zone and bouquet cursor made to agree with the cursor pile (pile 6 zone 5, a bed zone 0),
// and a cursor left on an emptied bouquet moved to the beds.
void syncCursorZone();
void refuse();
// After a move: won at 52 sent, else lost when no move is left (an empty bed with a bouquet
// card left is a move, which the hint search does not offer).
void checkEnd();
bool noMoveLeft();

// A PLAY_INPUT frame's action code (FlowerGardenKeys.cpp), PLAY_HAND_DONE and
// PLAY_AUTO_QUEUE (FlowerGardenHand.cpp).
void input();
void handDone();
void runCommand();

}  // namespace flower
