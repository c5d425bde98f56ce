#pragma once

#include "game/core/GameParts.h"

#include <cstdint>

// The thirteen-card reserve's table (state 28): a face-up reserve of thirteen (cGame_s_freeCells,
// its cards the leading slots, only the last in play), four piles started with one card each,
// four foundations by suit started from the base rank (cGame_s_baseCard, the rank of the
// eighteenth dealt card), and a stock of 34 turned one card at a time onto the waste, once.
// Zones: 0 the piles, 1 the foundations (slot cGame_s_zoneSlot), 2 the stock, 3 the waste, 4
// the reserve (cGame_s_cellSlot its last card).
namespace thirteen {

inline constexpr std::int32_t kPiles = 4;
inline constexpr std::int32_t kPileSlots = 52;
inline constexpr std::int32_t kReserveCards = 13;
inline constexpr std::int32_t kStockCards = 34;
inline constexpr std::int32_t kPileX = 331;
inline constexpr std::int32_t kPileY = 159;
inline constexpr std::int32_t kPileWidth = 110;
inline constexpr std::int32_t kStep = 24;
inline constexpr std::int32_t kRowY = 61;
inline constexpr std::int32_t kStockX = 65;
inline constexpr std::int32_t kWasteX = 141;
inline constexpr std::int32_t kReserveX = 226;
inline constexpr std::int32_t kCardWidth = 52;
inline constexpr std::int32_t kRowBottom = 147;
inline constexpr std::int32_t kBoardRight = 771;

inline constexpr TableShape kShape{.piles = kPiles,
                                   .pileSlots = kPileSlots,
                                   .foundations = 4,
                                   .foundationSlots = 13,
                                   .deckSize = 52,
                                   .wasteSlots = kStockCards,
                                   .cellSlots = kReserveCards,
                                   .handSlots = 52};

inline constexpr std::int32_t kTableau = 0;
inline constexpr std::int32_t kFoundations = 1;
inline constexpr std::int32_t kStock = 2;
inline constexpr std::int32_t kWaste = 3;
inline constexpr std::int32_t kReserve = 4;

// Where held cards came from besides a pile (cGame_s_heldFrom).
inline constexpr std::int32_t kFromWaste = -2;
inline constexpr std::int32_t kFromReserve = -3;

// The steps of the game's commands (cGame_s_command): a retarget; the waste or the reserve
// as the zone; the zone restored (its operand); the zone's card sent to its foundation; the
// reserve's card into the first empty pile.
inline constexpr std::int32_t kStepRetarget = 2;
inline constexpr std::int32_t kStepToWaste = 4;
inline constexpr std::int32_t kStepToReserve = 5;
inline constexpr std::int32_t kStepRestoreZone = 6;
inline constexpr std::int32_t kStepSend = 7;
inline constexpr std::int32_t kStepRefill = 8;

// Ranks one apart in the circle Two..King, Ace, Two; a missing card has no neighbour.
bool neighbours(std::int32_t a, std::int32_t b);
// The card may go onto the foundation of its suit: the base rank on an empty one, a Two on an
// Ace, else one rank above the top (the Ace after the King).
bool fitsFoundation(std::int32_t c);
bool pileEmpty(std::int32_t pile);
std::int32_t lastOfPile(std::int32_t pile);
std::int32_t reserveCount();
std::int32_t reserveCard();
std::int32_t wasteTop();
std::int32_t heldCard(std::int32_t i);
// The most open cards the reserve and pile paint, by the short-column options.
std::int32_t reserveOpen();
std::int32_t pileOpen(std::int32_t pile);

// Cards go back onto their own pile, or onto a pile whose last card neighbours the first card
// taken; an empty pile takes only the reserve's card.
bool pileTakesHeld(std::int32_t pile);
// The held cards onto the cursor pile by that rule (the select's and the toolbar's drop), else
// the refusal.
void dropOnCursorPile();

// The select and the keys of a PLAY_INPUT frame (ThirteenReserveSelect.cpp,
// ThirteenReserveKeys.cpp); PLAY_HAND_DONE and PLAY_AUTO_QUEUE (ThirteenReserveHand.cpp).
void select();
void navigate();
void handDone();
void runCommand();

}  // namespace thirteen
