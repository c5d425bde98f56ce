/*
 * Keeps track of the free fragments of one memory block in two forms. Sorted key lists, one per
 * size class, answer which fragment fits a size best; a bitmap of start addresses, with a summary
 * bitmap above it, answers which free fragment lies next below an address. add, remove and replace
 * update both forms together. reset has to run first, since it sets the block start and granule
 * that keys and bits are computed from.
 */
#include "runtime/FreeFragmentIndex.h"

#include <algorithm>
#include <bit>

namespace {

// Takes a bit number of the whole bitmap; the remainder keeps the shift below 64, as C++ requires.
constexpr std::uint64_t bitMask(std::size_t bit) { return std::uint64_t{1} << (bit % 64); }

// The bits of a word below bit.
constexpr std::uint64_t below(std::uint64_t word, std::size_t bit)
{
    return word & (bitMask(bit) - 1);
}

// The word must not be 0, or the subtraction wraps around. For 0b101000 there are 58 leading
// zeros, which gives bit 5.
constexpr std::size_t highestBit(std::uint64_t word)
{
    return 63 - static_cast<std::size_t>(std::countl_zero(word));
}

// A class holds few keys, so shifting them by hand costs less than the library's insert and
// erase with their calls of memmove, and counting the smaller keys less than a binary search
// with its mispredicted branches.
constexpr std::size_t kCountedKeys = 16;

std::size_t lowerBound(const std::vector<std::uint64_t>& keys, std::uint64_t key)
{
    if (keys.size() > kCountedKeys) {
        return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key) -
                                        keys.begin());
    }
    std::size_t smaller = 0;
    // In a sorted list the count of smaller keys is the position: keys 3, 7, 9 and key 7 give 1.
    for (const std::uint64_t entry : keys) smaller += entry < key;
    return smaller;
}

void insertSorted(std::vector<std::uint64_t>& keys, std::uint64_t key)
{
    keys.push_back(key);
    std::size_t at = keys.size() - 1;
    // Starts from the back, moving larger keys up one place until the gap is where key belongs.
    for (; at > 0 && keys[at - 1] > key; --at) keys[at] = keys[at - 1];
    keys[at] = key;
}

void eraseAt(std::vector<std::uint64_t>& keys, std::size_t at)
{
    for (; at + 1 < keys.size(); ++at) keys[at] = keys[at + 1];
    keys.pop_back();
}

bool holdsAt(const std::vector<std::uint64_t>& keys, std::size_t at, std::uint64_t key)
{
    // lowerBound returns the size when no key is large enough, so the bound is tested before the
    // access.
    return at != keys.size() && keys[at] == key;
}

}  // namespace

void FreeFragmentIndex::reset(std::uint8_t* blockStart, std::int32_t blockSize,
                              std::int32_t granule)
{
    // add, remove and replace do nothing while this is false.
    m_active = false;
    m_blockStart = blockStart;
    // The granule has to be a power of two: 8 gives a shift of 3.
    m_granuleShift = std::countr_zero(static_cast<std::uint32_t>(granule));
    for (std::vector<std::uint64_t>& entries : m_classes) entries.clear();
    m_nonEmpty.fill(0);
    const std::size_t bits = static_cast<std::size_t>(blockSize) >> m_granuleShift;
    // Rounds up to whole words: 1000 granules take 16 words, and those take one summary word.
    m_starts.assign((bits + 63) / 64, 0);
    m_summary.assign((m_starts.size() + 63) / 64, 0);
}

// Each power of two from 32 up is cut into sixteen classes of equal width; below 32 every
// size is a class of its own.
int FreeFragmentIndex::classOf(std::uint32_t size)
{
    // Size 100 has 7 bits, so shift is 2 and the class is 32 + 25 = 57, shared by 100 to 103. A
    // larger size never gets a lower class, which firstAtLeast relies on.
    const int shift = std::max(static_cast<int>(std::bit_width(size)) - 1 - kSubClassBits, 0);
    return (shift << kSubClassBits) + static_cast<int>(size >> shift);
}

std::uint64_t FreeFragmentIndex::keyOf(const std::uint8_t* fragment, std::int32_t size) const
{
    const auto offset = static_cast<std::uint64_t>(fragment - m_blockStart);
    // Size in the upper half, offset in the lower: keys sort by size first, and equal sizes by
    // address.
    return std::uint64_t{static_cast<std::uint32_t>(size)} << 32 | offset;
}

std::size_t FreeFragmentIndex::bitOf(const std::uint8_t* address) const
{
    return static_cast<std::size_t>(address - m_blockStart) >> m_granuleShift;
}

void FreeFragmentIndex::add(const std::uint8_t* fragment, std::int32_t size)
{
    if (!m_active) return;
    const int sizeClass = classOf(static_cast<std::uint32_t>(size));
    insertSorted(m_classes[sizeClass], keyOf(fragment, size));
    m_nonEmpty[sizeClass / 64] |= bitMask(sizeClass);
    setStart(fragment);
}

void FreeFragmentIndex::remove(const std::uint8_t* fragment, std::int32_t size)
{
    if (!m_active) return;
    const int sizeClass = classOf(static_cast<std::uint32_t>(size));
    const std::uint64_t key = keyOf(fragment, size);
    const std::size_t at = lowerBound(m_classes[sizeClass], key);
    // A fragment that isn't entered leaves lists and bitmaps as they are.
    if (holdsAt(m_classes[sizeClass], at, key)) removeAt(sizeClass, at, fragment);
}

// The entry at position at of sizeClass is fragment's.
void FreeFragmentIndex::removeAt(int sizeClass, std::size_t at, const std::uint8_t* fragment)
{
    std::vector<std::uint64_t>& entries = m_classes[sizeClass];
    eraseAt(entries, at);
    // The bit must go with the last entry, because firstAtLeast takes front() of a class whose bit
    // is set.
    if (entries.empty()) m_nonEmpty[sizeClass / 64] &= ~bitMask(sizeClass);
    clearStart(fragment);
}

void FreeFragmentIndex::replace(const std::uint8_t* fragment, std::int32_t size,
                                const std::uint8_t* successor, std::int32_t successorSize)
{
    if (!m_active) return;
    const int sizeClass = classOf(static_cast<std::uint32_t>(size));
    std::vector<std::uint64_t>& entries = m_classes[sizeClass];
    const std::uint64_t key = keyOf(fragment, size);
    const std::uint64_t successorKey = keyOf(successor, successorSize);
    const std::size_t at = lowerBound(entries, key);
    const bool held = holdsAt(entries, at, key);
    // Overwriting keeps the order only between both neighbours. In class 57, with sizes 100, 102,
    // 103, the 102 can become 101 in place.
    const bool inPlace = held && classOf(static_cast<std::uint32_t>(successorSize)) == sizeClass &&
                         (at == 0 || entries[at - 1] < successorKey) &&
                         (at + 1 == entries.size() || successorKey < entries[at + 1]);
    if (!inPlace) {
        if (held) removeAt(sizeClass, at, fragment);
        // The successor is entered even if the old fragment wasn't held.
        add(successor, successorSize);
        return;
    }
    entries[at] = successorKey;
    if (successor == fragment) return;
    clearStart(fragment);
    setStart(successor);
}

void FreeFragmentIndex::setStart(const std::uint8_t* fragment)
{
    const std::size_t bit = bitOf(fragment);
    m_starts[bit / 64] |= bitMask(bit);
    // Bit 5000 lies in word 78 as bit 8, and word 78 is bit 14 of summary word 1.
    m_summary[bit / 64 / 64] |= bitMask(bit / 64);
}

void FreeFragmentIndex::clearStart(const std::uint8_t* fragment)
{
    const std::size_t bit = bitOf(fragment);
    m_starts[bit / 64] &= ~bitMask(bit);
    // Other starts may share the word, so its summary bit stays until the word is 0.
    if (m_starts[bit / 64] == 0) m_summary[bit / 64 / 64] &= ~bitMask(bit / 64);
}

std::uint8_t* FreeFragmentIndex::bestFit(std::int32_t need, const std::uint8_t* skip1,
                                         const std::uint8_t* skip2) const
{
    // Offset 0 makes this the lowest key of the size, so among equal fits the lowest address wins.
    std::uint64_t key = std::uint64_t{static_cast<std::uint32_t>(need)} << 32;
    for (;;) {
        const std::uint64_t found = firstAtLeast(key);
        if (found == kNone) return nullptr;
        std::uint8_t* fragment = m_blockStart + static_cast<std::uint32_t>(found);
        if (fragment != skip1 && fragment != skip2) return fragment;
        // Resumes just past the skipped fragment; nothing between is lost.
        key = found + 1;
    }
}

// The lowest entered key at or above key, or kNone.
std::uint64_t FreeFragmentIndex::firstAtLeast(std::uint64_t key) const
{
    const int sizeClass = classOf(static_cast<std::uint32_t>(key >> 32));
    const std::vector<std::uint64_t>& entries = m_classes[sizeClass];
    const std::size_t entry = lowerBound(entries, key);
    // The class of need may also hold smaller sizes, hence the search by key. In a higher class
    // even the first entry is large enough.
    if (entry != entries.size()) return entries[entry];
    const int next = nonEmptyClassFrom(sizeClass + 1);
    return next < kClasses ? m_classes[next].front() : kNone;
}

// The first class from first on that holds an entry; kClasses when none does.
int FreeFragmentIndex::nonEmptyClassFrom(int first) const
{
    if (first >= kClasses) return kClasses;
    std::size_t word = static_cast<std::size_t>(first) / 64;
    // Drops the classes before first from its word.
    std::uint64_t bits = m_nonEmpty[word] & ~(bitMask(first) - 1);
    while (bits == 0) {
        if (++word == m_nonEmpty.size()) return kClasses;
        bits = m_nonEmpty[word];
    }
    return static_cast<int>(word * 64) + std::countr_zero(bits);
}

// Finds the nearest start strictly below address, which must lie inside the block, since its word
// is read unchecked.
std::uint8_t* FreeFragmentIndex::freeBelow(const std::uint8_t* address) const
{
    const std::size_t bit = bitOf(address);
    std::size_t word = bit / 64;
    std::uint64_t bits = below(m_starts[word], bit);
    if (bits == 0) {
        word = nonZeroWordBelow(word);
        if (word == m_starts.size()) return nullptr;
        bits = m_starts[word];
    }
    return m_blockStart + ((word * 64 + highestBit(bits)) << m_granuleShift);
}

// The highest word of m_starts below word that is not zero; m_starts.size() when none is.
std::size_t FreeFragmentIndex::nonZeroWordBelow(std::size_t word) const
{
    std::size_t summaryWord = word / 64;
    // The word itself is left out, as freeBelow has already looked at its lower bits.
    std::uint64_t bits = below(m_summary[summaryWord], word);
    while (bits == 0) {
        if (summaryWord == 0) return m_starts.size();
        bits = m_summary[--summaryWord];
    }
    return summaryWord * 64 + highestBit(bits);
}

bool FreeFragmentIndex::holds(const std::uint8_t* fragment, std::int32_t size) const
{
    const std::size_t bit = bitOf(fragment);
    // A quick no before the list search; a start entered with another size fails in the search.
    if ((m_starts[bit / 64] & bitMask(bit)) == 0) return false;
    const std::vector<std::uint64_t>& entries =
        m_classes[classOf(static_cast<std::uint32_t>(size))];
    return std::binary_search(entries.begin(), entries.end(), keyOf(fragment, size));
}

std::size_t FreeFragmentIndex::count() const
{
    std::size_t entries = 0;
    for (const std::vector<std::uint64_t>& sizeClass : m_classes) entries += sizeClass.size();
    return entries;
}

// Each entry has one start bit, so this equals count() while both forms agree.
std::size_t FreeFragmentIndex::startCount() const
{
    std::size_t bits = 0;
    for (const std::uint64_t word : m_starts) bits += static_cast<std::size_t>(std::popcount(word));
    return bits;
}
