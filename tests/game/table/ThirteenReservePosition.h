/*
 * Converts the game's static table fields into a thirteensolver::Position, so that tests can start
 * the solver from a real deal and compare both tables after each move.
 */
#pragma once

#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tests/game/table/ThirteenReserveSolver.h"

// The game's thirteen-card reserve table read into the independent model's position.
namespace thirteensolver {

inline std::int32_t modelCard(std::int32_t c)
{
    // The game ranks from Two as 0 up to King as 11, with the Ace apart; the model wants 1 to 13,
    // so a Two becomes 2 and a King 13.
    const std::int32_t r = card::rank(c);
    return cardOf(r == card::kAce ? 1 : r + 2, card::suit(c));
}

inline std::vector<std::int32_t> modelCards(const ByteArray* pile, std::int32_t count)
{
    std::vector<std::int32_t> cards;
    for (std::int32_t i = 0; i < count; ++i) cards.push_back(modelCard(slotOf(pile, i)));
    return cards;
}

// Counts up to the first absent slot, so cards must lie without gaps.
inline std::int32_t leading(const ByteArray* pile)
{
    std::int32_t n = 0;
    while (card::present(slotOf(pile, n))) ++n;
    return n;
}

inline Position positionOfGame()
{
    const StaticFields& f = ::statics();
    Position p;
    const std::int32_t base = f.cGame_s_baseCard;
    p.base = base == card::kAce ? 1 : base + 2;
    p.reserve = modelCards(f.cGame_s_freeCells, leading(f.cGame_s_freeCells));
    for (std::int32_t j = 0; j < 4; ++j) {
        p.piles[static_cast<std::size_t>(j)] = modelCards(tablePile(j), leading(tablePile(j)));
        // The model counts by suit, so foundation j must be the one for suit j.
        p.founded[static_cast<std::size_t>(j)] = leading(foundationPile(j));
    }
    p.waste = modelCards(f.cGame_s_waste, f.cGame_s_wasteCount);
    // The stock is the deck's tail: with 52 cards and 34 left it starts at slot 18, and that card
    // becomes stock.front(), the next to turn.
    for (std::int32_t i = f.cGame_s_deckSize - f.cGame_s_stockCount; i < f.cGame_s_deckSize; ++i) {
        p.stock.push_back(modelCard(slotOf(f.cGame_s_deck, i)));
    }
    return p;
}

}  // namespace thirteensolver
