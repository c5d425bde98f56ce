#pragma once

#include <cstdint>
#include <vector>

// One bit per 4-byte step of a heap block, set where an item starts: a listed object for the
// collector, a used fragment for the heap itself. Turns any address into the start of the
// nearest item at or below it without searching a list.
class ObjectStartMap {
public:
    void reset(const std::uint8_t* heapStart, std::int32_t heapSize);

    // Inline: the heaps call these on every malloc and free.
    void set(const void* objectStart) { m_words[bitOf(objectStart) / 64] |= maskOf(objectStart); }
    void clear(const void* objectStart)
    {
        m_words[bitOf(objectStart) / 64] &= ~maskOf(objectStart);
    }
    bool test(const void* address) const
    {
        return (m_words[bitOf(address) / 64] & maskOf(address)) != 0;
    }
    // The bits set.
    std::size_t count() const;

    // The highest object start at or below address, which must lie inside the heap; null
    // when no object starts there.
    const std::uint8_t* findAtOrBelow(const void* address) const;

private:
    static constexpr int kStepShift = 2;

    std::size_t bitOf(const void* address) const
    {
        return static_cast<std::size_t>(static_cast<const std::uint8_t*>(address) - m_heapStart) >>
               kStepShift;
    }
    std::uint64_t maskOf(const void* address) const
    {
        return std::uint64_t{1} << (bitOf(address) % 64);
    }

    const std::uint8_t* m_heapStart = nullptr;
    std::vector<std::uint64_t> m_words;
};
