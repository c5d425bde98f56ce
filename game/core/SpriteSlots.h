#pragma once

#include <cstdint>

class ASpriteEx;

// The sprite loaded into slot of the game's sprite table (cGame_s_sprites); null without the
// table, for a slot outside it, or with no sprite there.
ASpriteEx* spriteInSlot(std::int32_t slot);
