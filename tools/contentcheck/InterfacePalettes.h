#pragma once

#include <cstdint>

// The palettes of the sprite behind a layout's interface (a sprite or font slot of its
// elements), read from pack 1 with the game's own loader under the game's own map of
// interfaces to items (game/core/ResourceTable.h). Needs a started runtime and no pack open.
namespace contentcheck {

struct InterfaceSprite {
    std::int32_t item = -1;      // the pack 1 item; -1: no resource fills the interface
    std::int32_t palettes = -1;  // -1: the item does not load (its own check says so)
};

// For an interface read per world, the world's item with the fewest palettes.
[[nodiscard]] InterfaceSprite interfaceSprite(std::int32_t iface);

}  // namespace contentcheck
