#pragma once

#include <cstdint>
#include <vector>

namespace playscript {

// A rectangle of the landscape frame that a tap may land in: a card, a pile's run or an
// empty slot the table paints.
struct Place {
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

// The places of the running table game (cGame_s_variant), from its own geometry and the
// cards it holds now: every column or pile down to its last card, the grid cells, and the
// stock, waste, foundations and cells the game draws. Empty outside a table game.
std::vector<Place> tablePlaces();

}  // namespace playscript
