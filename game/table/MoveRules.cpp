#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Rank codes put the Ace above the King, so every rule tests the Ace's place explicitly: a
// King never goes next to an Ace, an Ace follows a Two only where a rule says so.

namespace {

bool followsDown(std::int32_t card, std::int32_t target)
{
    return card::rank(target) - card::rank(card) == 1;
}

// The card continues the run from previous one rank down (an Ace after a Two); nothing
// follows the Ace.
bool continuesRun(std::int32_t previous, std::int32_t card)
{
    if (card::rank(previous) == card::kAce) return false;
    return followsDown(card, previous) ||
           (card::rank(previous) == card::kTwo && card::rank(card) == card::kAce);
}

}  // namespace

bool CardTable::canStackOn(std::int32_t c, std::int32_t target)
{
    if (!card::present(c)) return false;
    if (card::present(target) && !card::faceUp(target)) return false;
    if (card::rank(c) == card::kKing && !card::present(target)) return true;
    if (!card::present(target)) return false;
    if (card::suit(c) == card::suit(target)) return false;
    if (card::rank(target) == card::kAce) return false;
    if (card::rank(c) == card::kAce) {
        return statics().cGame_s_variant == STATE_YUKON && card::rank(target) == card::kTwo &&
               card::otherColour(c, target);
    }
    return followsDown(c, target) && card::otherColour(c, target);
}

bool CardTable::canBuildDown(std::int32_t c, std::int32_t target)
{
    if (!card::present(c)) return false;
    if (!card::present(target)) return true;
    if (card::rank(target) == card::kAce) return false;
    return followsDown(c, target);
}

// Ace and Two are neighbours, and so are King and Ace by their codes.
bool CardTable::isAdjacentRank(std::int32_t c)
{
    const StaticFields& f = statics();
    const std::int32_t under = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    if (!card::present(c) || !card::present(under)) return false;
    const std::int32_t a = card::rank(under);
    const std::int32_t b = card::rank(c);
    if (a - b == 1 || b - a == 1) return true;
    return (a == card::kAce && b == card::kTwo) || (a == card::kTwo && b == card::kAce);
}

bool CardTable::canPlaceSpider(std::int32_t c, std::int32_t target, bool sameSuit)
{
    if (!card::present(c)) return false;
    if (target == 0) return true;
    if (!card::faceUp(target)) return false;
    if (card::rank(target) == card::kAce) return false;
    if (!continuesRun(target, c)) return false;
    return !sameSuit || card::suit(c) == card::suit(target);
}

// A run counts from a King down to the Ace; a break ends it, and only a King after a break
// starts a new count, so cards after a break never complete a run begun before it.
bool CardTable::isCompleteRun(const ByteArray* pile)
{
    const std::int32_t n = countFaceUp(pile);
    std::int32_t count = 0;
    bool kingSeen = false;
    std::int32_t previous = 0;
    for (std::int32_t i = 0; i < n && card::faceUp(slotOf(pile, i)); ++i) {
        const std::int32_t c = slotOf(pile, i);
        if (kingSeen && continuesRun(previous, c)) {
            ++count;
        } else {
            kingSeen = card::rank(c) == card::kKing;
            count = kingSeen ? 1 : 0;
        }
        previous = c;
    }
    return count == 13;
}
