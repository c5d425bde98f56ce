/*
 * Makes card values and answers questions about piles without writing to one. The counts over a
 * given pile differ in how they treat gaps, while the last two methods read slot 0 of each table
 * pile.
 */
#include "game/table/Cards.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

std::int32_t CardTable::makeCard(std::int32_t rank, std::int32_t suit)
{
    return card::make(rank, suit);
}

std::int32_t CardTable::isFaceUp(std::int32_t c) { return card::faceUp(c) ? 1 : 0; }

std::int32_t CardTable::countLeading(const ByteArray* pile) { return lastCardIndex(pile) + 1; }

std::int32_t CardTable::countFaceUpLeading(const ByteArray* pile)
{
    std::int32_t n = 0;
    // No length test here: the loop ends at the first slot without a card, so slotOf must report
    // none past the end.
    for (std::int32_t i = 0; card::present(slotOf(pile, i)); ++i) {
        if (card::faceUp(slotOf(pile, i))) ++n;
    }
    return n;
}

std::int32_t CardTable::countFaceUp(const ByteArray* pile)
{
    std::int32_t n = 0;
    // Scans the full length, so a gap does not end the count.
    for (std::int32_t i = 0; i < lengthOf(pile); ++i) {
        if (card::faceUp(slotOf(pile, i))) ++n;
    }
    return n;
}

std::int32_t CardTable::countPresent(const ByteArray* pile)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < lengthOf(pile); ++i) {
        if (card::present(slotOf(pile, i))) ++n;
    }
    return n;
}

// The vertical step of a card in a side pile: the face-up tail stands apart.
std::int32_t CardTable::pileStep(const ByteArray* pile, std::int32_t index)
{
    // With three face-up cards, indexes 0 to 2 give 20; 3 and up, or -1, give 24.
    return index == -1 || index >= countFaceUp(pile) ? 24 : 20;
}

// A first byte that is empty or face up (negative as a signed byte) counts as open.
bool CardTable::allColumnsOpen()
{
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const std::int32_t first = slotOf(tablePile(i), 0);
        if (first != 0 && !card::faceUp(first)) return false;
    }
    return true;
}

std::int32_t CardTable::suitMaskOfFirstCards()
{
    std::int32_t mask = 0;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const std::int32_t first = slotOf(tablePile(i), 0);
        // Suits 0 and 2 give 1 | 4 = 5; a repeated suit adds nothing.
        if (card::present(first)) mask |= 1 << card::suit(first);
    }
    return mask;
}
