/*
 * Copies the running game's Spider table into a solver Position, so that both can be compared or
 * searched; the game's statics are only read.
 */
#pragma once

#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tests/game/table/SpiderSolver.h"

#include <cstdint>

// The game's Spider table read into the search's own cards.
namespace spider_solver {

inline Card solverCard(std::int32_t c)
{
    // Game ranks start at 0 for a two, so 11 becomes 13, the King; the Ace is mapped to 1
    // separately.
    const std::int32_t r = card::rank(c);
    return {static_cast<std::int8_t>(r == card::kAce ? 1 : r + 2),
            static_cast<std::int8_t>(card::suit(c)), card::faceUp(c)};
}

// The game's table in the solver's cards.
inline Position positionOfGame()
{
    const StaticFields& f = ::statics();
    Position p;
    for (std::int32_t i = 0; i < 10; ++i) {
        for (std::int32_t j = 0; j <= lastCardIndex(tablePile(i)); ++j) {
            p.columns[static_cast<std::size_t>(i)].push_back(solverCard(slotOf(tablePile(i), j)));
        }
    }
    // A thirteenth card, at slot 12, marks a complete run.
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        p.removed += card::present(slotOf(foundationPile(i), 12)) ? 1 : 0;
    }
    // The stock is the deck's tail: with 50 of 104 left it starts at 54.
    for (std::int32_t i = f.cGame_s_deckSize - f.cGame_s_stockCount; i < f.cGame_s_deckSize; ++i) {
        p.stock.push_back(solverCard(slotOf(f.cGame_s_deck, i)));
    }
    return p;
}

}  // namespace spider_solver
