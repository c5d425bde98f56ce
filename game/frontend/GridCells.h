#pragma once

#include <cstdint>

class String;

// What the grids' input, panel and paint share about the cells (VariantSelection.h). Main
// thread only.
namespace grid {

inline constexpr std::int32_t kQuickLayout = 12;
inline constexpr std::int32_t kCareerLayout = 5;
inline constexpr std::int32_t kSlotPanel = 6;
inline constexpr std::int32_t kBonusPanel = 7;
inline constexpr std::int32_t kPiecePanel = 8;
inline constexpr std::int32_t kBonusSlot = 3;
inline constexpr std::int32_t kCareerCells = 8;
inline constexpr std::int32_t kQuickCells = 12;
// The bytes of cGame_s_settings that hold a granted slot's world and slot (255: none).
inline constexpr std::int32_t kRewardWorldByte = 0;
inline constexpr std::int32_t kRewardSlotByte = 1;
inline constexpr std::int32_t kNoReward = 255;
inline constexpr std::int32_t kNoPiece = -1;

bool inCareer();
// 8 in career, else 12.
std::int32_t cellCount();
// The grid's layout: 5 in career, else 12.
std::int32_t gridLayout();
// The table state of cell: the world's slot row in career, else 20 + cell; -1 outside.
std::int32_t cellState(std::int32_t cell);
// The game's index (state - 20) of cell, 0 outside.
std::int32_t cellVariant(std::int32_t cell);
// A career slot whose unlock bit is clear: drawn locked, and it starts nothing.
bool cellClosed(std::int32_t cell);
// The career panel under slot: the bonus round's open slot shows the pieces (layout 7) or,
// while a piece waits to be claimed, that piece (layout 8); every other slot layout 6.
std::int32_t careerPanel(std::int32_t slot);
// In career, the slot of the current world whose reward waits in the settings; -1 for none.
std::int32_t waitingRewardSlot();
// The top left corner of cell's element in the grid's layout.
void cellCorner(std::int32_t cell, std::int32_t& x, std::int32_t& y);
// Text slot slot of the layouts (cGame_s_elemTexts) holds text.
void putTextSlot(std::int32_t slot, String* text);

}  // namespace grid
