/*
 * Reads the game's table into a solver position, so that the solver can search the same deal and
 * the two tables can be compared move by move.
 */
#pragma once

#include "game/core/cGame.h"
#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tests/game/table/KlondikeSolver.h"

#include <cstdint>

// The game's Klondike table read into the solver's own cards.
namespace solver {

inline Card solverCard(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    // The game counts ranks from the two as 0 with the ace apart, so a King's 11 becomes 13 and
    // the ace becomes 1.
    return {r == card::kAce ? 1 : r + 2, card::suit(c), card::faceUp(c)};
}

// The game's table in the solver's cards.
inline Position positionOfGame()
{
    const StaticFields& f = statics();
    Position p;
    for (std::int32_t i = 0; i < 7; ++i) {
        for (std::int32_t j = 0; j <= lastCardIndex(tablePile(i)); ++j) {
            p.columns[static_cast<std::size_t>(i)].push_back(solverCard(slotOf(tablePile(i), j)));
        }
    }
    for (std::int32_t s = 0; s < 4; ++s) {
        const ByteArray* pile = foundationPile(s);
        const std::int32_t n = cGame::countLeading(pile);
        p.foundations[static_cast<std::size_t>(s)] =
            n == 0 ? 0 : solverCard(slotOf(pile, n - 1)).rank;
    }
    // The stock is the deck's tail: with 24 of 52 cards left it is slots 28 to 51, the front drawn
    // first.
    for (std::int32_t i = f.cGame_s_deckSize - f.cGame_s_stockCount; i < f.cGame_s_deckSize; ++i) {
        p.stock.push_back(solverCard(slotOf(f.cGame_s_deck, i)));
    }
    for (std::int32_t i = 0; i < f.cGame_s_wasteCount; ++i) {
        p.waste.push_back(solverCard(slotOf(f.cGame_s_waste, i)));
    }
    return p;
}

}  // namespace solver
