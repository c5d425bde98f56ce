#pragma once

#include <cstdint>

// The sprite slots the table paints from (cGame_s_sprites, filled by the loading; read with
// spriteInSlot).
namespace table_sprites {

inline constexpr std::int32_t kFaces = 10;
inline constexpr std::int32_t kBlanks = 11;
inline constexpr std::int32_t kBacks = 12;
inline constexpr std::int32_t kPlaces = 18;
inline constexpr std::int32_t kFont = 22;
inline constexpr std::int32_t kPreview = 49;

}  // namespace table_sprites
