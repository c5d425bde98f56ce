#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The free fragments of one heap block, found by size and by address without walking the
// heap's free list. It lives beside the block, so the block's layout is the same with it.
//
// Invariants:
// - While active, every free fragment of the block is entered exactly once, under its current
//   size, and nothing else is entered; while inactive, nothing is entered and add, remove and
//   replace do nothing. The heap keeps this one, and its checkHeap tests it.
// - By size: sixteen size classes to each power of two; a class holds its entries as keys
//   (size, then offset from the block start) in ascending order, and m_nonEmpty has a bit set
//   exactly for the classes that hold any. Classes ascend with the sizes they hold, so the
//   first key at or above (need, 0) is the smallest fragment that fits, the lowest among equals.
// - By address: m_starts has a bit set exactly where an entered fragment starts (one bit a
//   granule), and m_summary a bit exactly for each word of m_starts that is not zero.
class FreeFragmentIndex {
public:
    // Leaves the index empty and inactive.
    void reset(std::uint8_t* blockStart, std::int32_t blockSize, std::int32_t granule);
    // The heap enters its free fragments after turning the index on, and removes them before
    // turning it off.
    void setActive(bool active) { m_active = active; }
    bool active() const { return m_active; }

    // fragment starts on a granule of the block and is not entered yet.
    void add(const std::uint8_t* fragment, std::int32_t size);
    // Does nothing for a fragment that is not entered under size.
    void remove(const std::uint8_t* fragment, std::int32_t size);
    // remove(fragment, size), then add(successor, successorSize), in one step where the
    // successor's key takes the fragment's place (the rest of a split, most often).
    void replace(const std::uint8_t* fragment, std::int32_t size, const std::uint8_t* successor,
                 std::int32_t successorSize);

    // The smallest entered fragment of at least need bytes other than skip1 and skip2, the
    // lowest address among equals; null when none.
    std::uint8_t* bestFit(std::int32_t need, const std::uint8_t* skip1,
                          const std::uint8_t* skip2) const;
    // The highest entered fragment that starts below address, which lies inside the block;
    // null when none.
    std::uint8_t* freeBelow(const std::uint8_t* address) const;

    bool holds(const std::uint8_t* fragment, std::int32_t size) const;
    // The entries, and the bits set in m_starts.
    std::size_t count() const;
    std::size_t startCount() const;

private:
    static constexpr int kSubClassBits = 4;
    static constexpr int kClasses = 448;  // classOf(INT32_MAX) is the last
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    static int classOf(std::uint32_t size);
    std::uint64_t keyOf(const std::uint8_t* fragment, std::int32_t size) const;
    void removeAt(int sizeClass, std::size_t at, const std::uint8_t* fragment);
    std::uint64_t firstAtLeast(std::uint64_t key) const;
    int nonEmptyClassFrom(int first) const;
    std::size_t bitOf(const std::uint8_t* address) const;
    void setStart(const std::uint8_t* fragment);
    void clearStart(const std::uint8_t* fragment);
    std::size_t nonZeroWordBelow(std::size_t word) const;

    bool m_active = false;
    std::uint8_t* m_blockStart = nullptr;
    int m_granuleShift = 0;
    std::array<std::vector<std::uint64_t>, kClasses> m_classes;
    std::array<std::uint64_t, (kClasses + 63) / 64> m_nonEmpty{};
    std::vector<std::uint64_t> m_starts;
    std::vector<std::uint64_t> m_summary;
};
