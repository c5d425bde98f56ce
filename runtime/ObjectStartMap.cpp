/*
 * Sizes the bitmap for one heap block and answers the queries that read whole words. reset must
 * come first, because bit numbers count from the base address it stores.
 */
#include "runtime/ObjectStartMap.h"

#include <bit>

void ObjectStartMap::reset(const std::uint8_t* heapStart, std::int32_t heapSize)
{
    m_heapStart = heapStart;
    const std::size_t bits = static_cast<std::size_t>(heapSize) >> kStepShift;
    m_words.assign((bits + 63) / 64, 0);
}

std::size_t ObjectStartMap::count() const
{
    std::size_t bits = 0;
    for (const std::uint64_t word : m_words) bits += static_cast<std::size_t>(std::popcount(word));
    return bits;
}

const std::uint8_t* ObjectStartMap::findAtOrBelow(const void* address) const
{
    const std::size_t bit = bitOf(address);
    std::size_t word = bit / 64;
    // Keep the bits at and below the address's own bit.
    std::uint64_t bits = m_words[word] & (~std::uint64_t{0} >> (63 - bit % 64));
    while (bits == 0) {
        if (word == 0) return nullptr;
        bits = m_words[--word];
    }
    // For bit 70 the mask keeps bits 0 to 6 of word 1; if bit 3 is the highest set, found is 64 +
    // 3 = 67, which is 268 bytes into the heap.
    const std::size_t found = word * 64 + (63 - static_cast<std::size_t>(std::countl_zero(bits)));
    return m_heapStart + (found << kStepShift);
}
