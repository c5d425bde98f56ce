#pragma once

#include <array>
#include <cstdint>

// The world map's layout (LAYOUT_WORLD_MAP) and the facts of its six map slots, which the
// map's init, refresh, run and paint share.
namespace worldmap {

inline constexpr std::int32_t kLayout = 43;
inline constexpr std::int32_t kSlotCount = 6;
inline constexpr std::int32_t kBoxSize = 50;
// The badge of each map slot's world, visible while the world is unlocked.
inline constexpr std::array<std::int32_t, kSlotCount> kBadgeElements = {3, 4, 18, 19, 20, 21};
// The cursor's place at each box (its top-left corner), in the order of the slots.
inline constexpr std::array<std::int8_t, kSlotCount> kCursorElements = {11, 12, 13, 14, 15, 16};
inline constexpr std::int32_t kNameElement = 24;
inline constexpr std::int32_t kCostElement = 9;
inline constexpr std::int32_t kEmblemElement = 25;
inline constexpr std::int32_t kArrowsElement = 30;

// The world of a map slot.
std::int32_t worldOf(std::int32_t slot);
bool worldUnlocked(std::int32_t world);
// The layout element of the slot's cursor place (s_mapWorldElements).
std::int32_t cursorElementOf(std::int32_t slot);

// The run phase (WorldMapCursor.cpp): the cursor's glide, or the touch and keys.
void runWorldMap();
// The state's overlay: the side arrows over the background, and the cursor ring.
void paintWorldMapOverlay();

}  // namespace worldmap
