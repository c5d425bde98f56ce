#pragma once

#include <cstdint>

class ASpriteEx;

// The sprite slots the table paints from (cGame_s_sprites, filled by the loading).
namespace table_sprites {

inline constexpr std::int32_t kFaces = 10;
inline constexpr std::int32_t kBlanks = 11;
inline constexpr std::int32_t kBacks = 12;
inline constexpr std::int32_t kPlaces = 18;
inline constexpr std::int32_t kFont = 22;
inline constexpr std::int32_t kPreview = 49;

// The sprite in slot, or null when the slot is empty or outside the table.
ASpriteEx* at(std::int32_t slot);

}  // namespace table_sprites
