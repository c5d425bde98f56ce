/*
 * Gives bounds-checked access to the card arrays: with a null pile or an index out of range, reads
 * give 0 and writes do nothing. The pile finders return null in the same cases.
 */
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

ByteArray* pileOf(ObjectArray* piles, std::int32_t i)
{
    if (piles == nullptr || !piles->inBounds(i)) return nullptr;
    return static_cast<ByteArray*>(piles->data()[i]);
}

}  // namespace

std::int32_t slotOf(const ByteArray* pile, std::int32_t index)
{
    if (pile == nullptr || !pile->inBounds(index)) return 0;
    // Bytes are signed: a value of 200 is stored as -56 and read back as 200.
    return pile->data()[index] & 0xFF;
}

void putSlot(ByteArray* pile, std::int32_t index, std::int32_t value)
{
    if (pile == nullptr || !pile->inBounds(index)) return;
    pile->data()[index] = static_cast<std::int8_t>(value);
}

std::int32_t lengthOf(const ByteArray* pile) { return pile == nullptr ? 0 : pile->m_length; }

ByteArray* tablePile(std::int32_t i) { return pileOf(statics().cGame_s_piles, i); }

ByteArray* foundationPile(std::int32_t i) { return pileOf(statics().cGame_s_foundations, i); }

std::int32_t tablePileCount()
{
    const ObjectArray* piles = statics().cGame_s_piles;
    return piles == nullptr ? 0 : piles->m_length;
}

std::int32_t foundationCount()
{
    const ObjectArray* piles = statics().cGame_s_foundations;
    return piles == nullptr ? 0 : piles->m_length;
}

std::int32_t lastCardIndex(const ByteArray* pile)
{
    // Stops at the first empty slot; past a full pile's end slotOf gives 0. An empty pile yields
    // -1.
    std::int32_t n = 0;
    while (card::present(slotOf(pile, n))) ++n;
    return n - 1;
}
