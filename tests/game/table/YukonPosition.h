/*
 * Copies the game's seven columns and four foundations into a Position, so that the search can try
 * moves on cards of its own.
 */
#pragma once

#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tests/game/table/YukonSearch.h"

#include <cstdint>

// The game's Yukon table read into the search's own cards.
namespace yukonsearch {

inline Card searchCard(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    // The Ace goes to the bottom: game rank 0 becomes 2 and 11 becomes 13, the King.
    return {r == card::kAce ? 1 : r + 2, card::suit(c), card::faceUp(c)};
}

inline Position positionOfGame()
{
    Position p;
    for (std::int32_t i = 0; i < 7; ++i) {
        for (std::int32_t j = 0; j <= lastCardIndex(tablePile(i)); ++j) {
            p.column(i).push_back(searchCard(slotOf(tablePile(i), j)));
        }
    }
    for (std::int32_t s = 0; s < 4; ++s) {
        const ByteArray* pile = foundationPile(s);
        const std::int32_t n = lastCardIndex(pile);
        // An index of -1 means an empty foundation, which gives 0.
        p.foundation(s) = n < 0 ? 0 : searchCard(slotOf(pile, n)).rank;
    }
    return p;
}

}  // namespace yukonsearch
