#pragma once

#include <cstdint>
#include <vector>

// One bit per 4-byte step of a heap block, set where an item starts: a listed object for the
// collector, a used fragment for the heap itself. Turns any address into the start of the
// nearest item at or below it without searching a list.
class ObjectStartMap {
public:
    void reset(const std::uint8_t* heapStart, std::int32_t heapSize);

    void set(const void* objectStart);
    void clear(const void* objectStart);
    bool test(const void* address) const;
    // The bits set.
    std::size_t count() const;

    // The highest object start at or below address, which must lie inside the heap; null
    // when no object starts there.
    const std::uint8_t* findAtOrBelow(const void* address) const;

private:
    static constexpr int kStepShift = 2;

    std::size_t bitOf(const void* address) const;

    const std::uint8_t* m_heapStart = nullptr;
    std::vector<std::uint64_t> m_words;
};
