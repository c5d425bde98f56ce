#include "runtime/VirtualMemoryManager.h"

#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/StackTrace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Fragment words (offsets from the fragment start). A free fragment links its neighbours in
// the free list at 4 and 8; a used fragment of the relocatable heap keeps its owner word at 4.
// The block has no object type, so every word goes through memcpy.

namespace {

constexpr std::int32_t kPreviousOffset = 4;
constexpr std::int32_t kNextOffset = 8;
constexpr std::int32_t kOwnerOffset = 4;
// A free fragment is split only when the rest is worth keeping: more than a header and this.
constexpr std::int32_t kSplitSlack = 32;
// No fragment has this size (it is odd, every size is a multiple of the granule), so a request
// that cannot be expressed fails like one too large for the heap.
constexpr std::int32_t kUnsatisfiable = std::numeric_limits<std::int32_t>::max();

std::uint32_t load(const std::uint8_t* at)
{
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void store(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

std::int32_t sizeOf(const std::uint8_t* fragment)
{
    return static_cast<std::int32_t>(load(fragment));
}

void setSize(std::uint8_t* fragment, std::int32_t size)
{
    store(fragment, static_cast<std::uint32_t>(size));
}

// The bytes a fragment spans, from its size word (negative when used).
std::int64_t lengthOf(std::int32_t size) { return size < 0 ? -std::int64_t{size} : size; }

bool within(const void* p, const std::uint8_t* start, std::int64_t length)
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    return start != nullptr && length > 0 && address >= first &&
           address - first < static_cast<std::uint64_t>(length);
}

// Whether a pointer-sized field lies wholly inside the block.
bool fieldWithin(const void* field, const std::uint8_t* start, std::int32_t length)
{
    return within(field, start, std::int64_t{length} - std::int64_t{sizeof(void*)} + 1);
}

std::string sentence(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string sentence(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

VirtualMemoryManager::VirtualMemoryManager(std::int32_t size, bool relocatable,
                                           HeapGeometry geometry)
    : m_relocatable(relocatable), m_headerSize(geometry.headerSize), m_geometry(geometry)
{
    // A size too small for one fragment is a block that cannot be taken. malloc's alignment
    // (16 on this host) keeps every data pointer granule-aligned.
    const std::int32_t blockSize = size / geometry.granule * geometry.granule;
    if (blockSize >= geometry.minFragment) {
        m_heap = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(blockSize)));
    }
    if (m_heap == nullptr) {
        logLine("VirtualMemoryManager malloc failed");
        dumpStack();
        return;
    }
    m_heapSize = blockSize;
    setSize(m_heap, blockSize);
    linkBetween(nullptr, m_heap, nullptr);
    m_freeCount = 1;
    m_usedStarts.reset(m_heap, blockSize);
    m_free.reset(m_heap, blockSize, geometry.granule);
}

VirtualMemoryManager::~VirtualMemoryManager() { std::free(m_heap); }

// The allocation ladder: best fit, a collection, on the relocatable heap the two compaction
// passes, then the failure lines. Only the stress switches run before it.
void* VirtualMemoryManager::malloc(std::int32_t size)
{
    if (m_collectEveryAllocation && m_collector != nullptr) m_collector->gc(kCollectForAllocation);
    if (m_moveEveryAllocation && m_relocatable) moveEveryBuffer();
    const std::int32_t need = fragmentSizeFor(size);
    std::uint8_t* fragment = findRoom(need);
    if (fragment == nullptr) {
        logLine("totalFragmentSizeNeeded=%d m_heapUsed=%d m_heapSize=%d", need, m_heapUsed,
                m_heapSize);
        logLine("Malloc failed");
        dumpStack();
        return nullptr;
    }
    take(fragment, need);
    return fragment + m_headerSize;
}

std::int32_t VirtualMemoryManager::fragmentSizeFor(std::int32_t size) const
{
    if (size < 0) return kUnsatisfiable;
    const std::int64_t spare = m_geometry.granule - 1;
    const std::int64_t need = ((size + spare) & ~spare) + m_headerSize;
    if (need >= kUnsatisfiable) return kUnsatisfiable;
    return std::max(static_cast<std::int32_t>(need), m_geometry.minFragment);
}

// A free fragment of at least need bytes, or null. A collection's finalizers may free (and
// allocate) in this heap, so nothing found before it is kept across it.
std::uint8_t* VirtualMemoryManager::findRoom(std::int32_t need)
{
    if (std::uint8_t* fragment = bestFit(need)) return fragment;
    if (m_collector != nullptr) {
        m_collector->gc(kCollectForAllocation);
        if (std::uint8_t* fragment = bestFit(need)) return fragment;
    }
    // Compaction cannot help when the free bytes together are too few.
    if (!m_relocatable || std::int64_t{m_heapUsed} + need >= m_heapSize) return nullptr;
    if (std::uint8_t* fragment = closeGaps(need)) return fragment;
    return growLargest(need);
}

// The smallest free fragment of at least need bytes other than skip1 and skip2; the lowest
// address wins a tie. The index finds the fragment that this walk of the list keeps.
std::uint8_t* VirtualMemoryManager::bestFit(std::int32_t need, const std::uint8_t* skip1,
                                            const std::uint8_t* skip2) const
{
    if (m_free.active()) return m_free.bestFit(need, skip1, skip2);
    std::uint8_t* best = nullptr;
    for (std::uint8_t* fragment = m_head; fragment != nullptr; fragment = nextFreeAbove(fragment)) {
        const std::int32_t size = sizeOf(fragment);
        if (size < need || fragment == skip1 || fragment == skip2) continue;
        if (best == nullptr || size < sizeOf(best)) best = fragment;
        if (size == need) break;
    }
    return best;
}

// Hands out the front need bytes of a free fragment, or all of it when the rest would be too
// small to keep; the rest takes the fragment's place in the free list. Returns the size handed
// out. A relocatable fragment starts with no owner.
std::int32_t VirtualMemoryManager::take(std::uint8_t* fragment, std::int32_t need)
{
    const std::int32_t size = sizeOf(fragment);
    std::int32_t handed = size;
    if (size - need > m_headerSize + kSplitSlack) {
        std::uint8_t* rest = fragment + need;
        setSize(rest, size - need);
        linkBetween(previousFree(fragment), rest, nextFree(fragment));
        m_free.replace(fragment, size, rest, size - need);
        handed = need;
    } else {
        unlink(fragment);
        m_free.remove(fragment, size);
    }
    setSize(fragment, -handed);
    m_usedStarts.set(fragment);
    if (m_relocatable) store(fragment + kOwnerOffset, 0);
    m_heapUsed += handed;
    m_peakUsed = std::max(m_peakUsed, m_heapUsed);
    keepIndexInStep();
    return handed;
}

bool VirtualMemoryManager::free(void* data)
{
    if (!contains(data)) return false;
    std::uint8_t* fragment = usedFragmentOf(data);
    if (fragment == nullptr) {
        logLine("VirtualMemoryManager::free at offset %lld: not the data of a used fragment",
                static_cast<long long>(static_cast<std::uint8_t*>(data) - m_heap));
        return false;
    }
    release(fragment);
    return true;
}

// The used fragment whose data starts at data, which lies inside the block; null for any
// other address. Fragments start on granules, which the map's 4-byte steps divide, so one
// bit decides.
std::uint8_t* VirtualMemoryManager::usedFragmentOf(void* data) const
{
    const std::int64_t start = static_cast<std::uint8_t*>(data) - m_heap - m_headerSize;
    if (start < 0 || (start & (m_geometry.granule - 1)) != 0) return nullptr;
    std::uint8_t* fragment = m_heap + start;
    return m_usedStarts.test(fragment) ? fragment : nullptr;
}

// The fragment merges with its free neighbours, and m_free learns the result once: the entry
// of a neighbour is resized where one was entered (a collection frees long rows of them).
void VirtualMemoryManager::release(std::uint8_t* fragment)
{
    const std::int32_t size = static_cast<std::int32_t>(lengthOf(sizeOf(fragment)));
    m_usedStarts.clear(fragment);
    setSize(fragment, size);
    m_heapUsed -= size;
    insertFree(fragment);
    std::uint8_t* next = fragment + size;
    const std::int32_t nextSize = absorbNext(fragment);
    std::uint8_t* previous = previousFree(fragment);
    if (previous != nullptr && previous + sizeOf(previous) == fragment) {
        if (nextSize != 0) m_free.remove(next, nextSize);
        const std::int32_t previousSize = sizeOf(previous);
        absorbNext(previous);
        m_free.replace(previous, previousSize, previous, sizeOf(previous));
    } else if (nextSize != 0) {
        m_free.replace(next, nextSize, fragment, sizeOf(fragment));
    } else {
        m_free.add(fragment, size);
    }
    keepIndexInStep();
}

// Enters every free fragment into the inactive index, or removes them all from the active one.
void VirtualMemoryManager::switchIndex()
{
    const bool building = !m_free.active();
    if (building) m_free.setActive(true);
    for (std::uint8_t* fragment = m_head; fragment != nullptr; fragment = nextFreeAbove(fragment)) {
        if (building) m_free.add(fragment, sizeOf(fragment));
        else m_free.remove(fragment, sizeOf(fragment));
    }
    if (!building) m_free.setActive(false);
}

// Keeps the list in address order. A list that contradicts m_head / m_tail or the index is
// logged and the fragment linked after the free fragment below it, ahead of the list's next
// one only when that lies above it, so freeing goes on without making a cycle; checkHeap
// names the fault.
void VirtualMemoryManager::insertFree(std::uint8_t* fragment)
{
    ++m_freeCount;
    if (m_head == nullptr) {
        if (m_tail != nullptr) {
            logLine("m_tail error");
            dumpStack();
        }
        linkBetween(nullptr, fragment, nullptr);
    } else if (fragment < m_head) {
        linkBetween(nullptr, fragment, m_head);
    } else if (fragment > m_tail) {
        linkBetween(m_tail, fragment, nullptr);
    } else {
        std::uint8_t* below = lastFreeBelow(fragment);
        std::uint8_t* next = nextFree(below);
        linkBetween(below, fragment, next != nullptr && next > fragment ? next : nullptr);
    }
}

// Found in the index or along the list; fragment lies between m_head and m_tail, so the list
// must link from the fragment below to one above fragment. When it does not, it is broken.
std::uint8_t* VirtualMemoryManager::lastFreeBelow(const std::uint8_t* fragment) const
{
    std::uint8_t* below = m_free.active() ? m_free.freeBelow(fragment) : walkedFreeBelow(fragment);
    if (below == nullptr) below = m_head;
    const std::uint8_t* next = nextFree(below);
    if (next == nullptr || next <= fragment) {
        logLine("listFragment");
        dumpStack();
    }
    return below;
}

std::uint8_t* VirtualMemoryManager::walkedFreeBelow(const std::uint8_t* fragment) const
{
    std::uint8_t* below = m_head;
    for (std::uint8_t* next = nextFreeAbove(below); next != nullptr && next < fragment;
         next = nextFreeAbove(below)) {
        below = next;
    }
    return below;
}

// The list's next fragment, or null where the list does not ascend: a broken list is never
// followed round a cycle.
std::uint8_t* VirtualMemoryManager::nextFreeAbove(const std::uint8_t* fragment) const
{
    std::uint8_t* next = nextFree(fragment);
    return next > fragment ? next : nullptr;
}

// Merges the free list's next fragment into fragment when they are neighbours in memory, and
// returns its size (0: no merge). m_free is the caller's to update.
std::int32_t VirtualMemoryManager::absorbNext(std::uint8_t* fragment)
{
    std::uint8_t* next = nextFree(fragment);
    if (next == nullptr || fragment + sizeOf(fragment) != next) return 0;
    const std::int32_t nextSize = sizeOf(next);
    setSize(fragment, sizeOf(fragment) + nextSize);
    unlink(next);
    return nextSize;
}

std::uint8_t* VirtualMemoryManager::fragmentAt(std::uint32_t offset) const
{
    return offset == kNoFragment ? nullptr : m_heap + offset;
}

std::uint32_t VirtualMemoryManager::offsetOf(const std::uint8_t* fragment) const
{
    return fragment == nullptr ? kNoFragment : static_cast<std::uint32_t>(fragment - m_heap);
}

std::uint8_t* VirtualMemoryManager::previousFree(const std::uint8_t* fragment) const
{
    return fragmentAt(load(fragment + kPreviousOffset));
}

std::uint8_t* VirtualMemoryManager::nextFree(const std::uint8_t* fragment) const
{
    return fragmentAt(load(fragment + kNextOffset));
}

// Puts fragment between two list neighbours (null: it becomes m_head or m_tail).
void VirtualMemoryManager::linkBetween(std::uint8_t* previous, std::uint8_t* fragment,
                                       std::uint8_t* next)
{
    store(fragment + kPreviousOffset, offsetOf(previous));
    store(fragment + kNextOffset, offsetOf(next));
    if (previous != nullptr) store(previous + kNextOffset, offsetOf(fragment));
    else m_head = fragment;
    if (next != nullptr) store(next + kPreviousOffset, offsetOf(fragment));
    else m_tail = fragment;
}

void VirtualMemoryManager::unlink(std::uint8_t* fragment)
{
    --m_freeCount;
    std::uint8_t* previous = previousFree(fragment);
    std::uint8_t* next = nextFree(fragment);
    if (previous != nullptr) store(previous + kNextOffset, offsetOf(next));
    else m_head = next;
    if (next != nullptr) store(next + kPreviousOffset, offsetOf(previous));
    else m_tail = previous;
}

void VirtualMemoryManager::setFragmentRelocPointer(void* data, void* ownerField)
{
    const bool ownerInside = m_ownerHeap != nullptr &&
                             fieldWithin(ownerField, m_ownerHeap->m_heap, m_ownerHeap->m_heapSize);
    if (!m_relocatable || !contains(data) || !ownerInside) {
        logLine("setFragmentRelocPointer");
        dumpStack();
        return;
    }
    const auto owner = reinterpret_cast<std::uintptr_t>(ownerField) -
                       reinterpret_cast<std::uintptr_t>(m_ownerHeap->m_heap);
    store(static_cast<std::uint8_t*>(data) - m_headerSize + kOwnerOffset,
          static_cast<std::uint32_t>(owner));
}

bool VirtualMemoryManager::contains(const void* p) const { return within(p, m_heap, m_heapSize); }

std::int32_t VirtualMemoryManager::dataCapacity(const void* data) const
{
    if (!contains(data)) return 0;
    const std::uint8_t* fragment = static_cast<const std::uint8_t*>(data) - m_headerSize;
    return static_cast<std::int32_t>(lengthOf(sizeOf(fragment))) - m_headerSize;
}

// The owner field of a used relocatable fragment, or null when it has none: such a fragment
// is pinned, since whoever holds it cannot be told where it went.
std::uint8_t* VirtualMemoryManager::ownerField(const std::uint8_t* fragment) const
{
    if (!m_relocatable || m_ownerHeap == nullptr) return nullptr;
    const std::uint32_t owner = load(fragment + kOwnerOffset);
    return owner == 0 ? nullptr : m_ownerHeap->m_heap + owner;
}

bool VirtualMemoryManager::runIsOwned(const std::uint8_t* run, std::int32_t length) const
{
    for (const std::uint8_t* fragment = run; fragment < run + length;
         fragment += lengthOf(sizeOf(fragment))) {
        if (ownerField(fragment) == nullptr) return false;
    }
    return true;
}

// Moves a run of used fragments (headers and owner words included) into a free fragment of
// at least length bytes, points the owner fields at the copies and frees the old run as one
// fragment. When destination hands out more than length, the run's last fragment keeps it.
void VirtualMemoryManager::moveRun(std::uint8_t* run, std::int32_t length,
                                   std::uint8_t* destination)
{
    if (sizeOf(destination) < length) {
        logLine("move dst size");
        dumpStack();
        return;
    }
    const std::int32_t extra = take(destination, length) - length;
    std::memcpy(destination, run, static_cast<std::size_t>(length));
    moveStarts(run, length, destination);
    std::uint8_t* last = rewriteOwners(destination, length);
    setSize(last, sizeOf(last) - extra);
    setSize(run, -length);
    release(run);
}

// The copy's fragments start where the run's did, shifted to copy; the run's starts go.
void VirtualMemoryManager::moveStarts(const std::uint8_t* run, std::int32_t length,
                                      const std::uint8_t* copy)
{
    for (const std::uint8_t* fragment = run; fragment < run + length;
         fragment += lengthOf(sizeOf(fragment))) {
        m_usedStarts.clear(fragment);
        m_usedStarts.set(copy + (fragment - run));
    }
}

// Returns the run's last fragment.
std::uint8_t* VirtualMemoryManager::rewriteOwners(std::uint8_t* run, std::int32_t length)
{
    std::uint8_t* last = run;
    for (std::uint8_t* fragment = run; fragment < run + length;
         fragment += lengthOf(sizeOf(fragment))) {
        last = fragment;
        if (std::uint8_t* field = ownerField(fragment)) {
            void* data = fragment + m_headerSize;
            std::memcpy(field, &data, sizeof data);
        }
    }
    return last;
}

// Pass 1: joins two free list neighbours by moving the used run between them elsewhere,
// up to kMaxCompactionMoves times, until the joined fragment holds need bytes.
std::uint8_t* VirtualMemoryManager::closeGaps(std::int32_t need)
{
    for (int move = 0; move < kMaxCompactionMoves; ++move) {
        const GapMove best = bestGapMove();
        if (best.first == nullptr) return nullptr;
        moveRun(best.gap, best.gapLength, best.destination);
        if (sizeOf(best.first) >= need) return best.first;
    }
    return nullptr;
}

// The pair with the highest score (their sizes less the gap; the first pair wins a tie) among
// those whose gap is all owned and fits a third free fragment.
VirtualMemoryManager::GapMove VirtualMemoryManager::bestGapMove() const
{
    GapMove best;
    std::int32_t bestScore = 0;
    for (std::uint8_t* first = m_head; first != nullptr; first = nextFree(first)) {
        std::uint8_t* second = nextFree(first);
        if (second == nullptr) break;
        std::uint8_t* gap = first + sizeOf(first);
        const auto gapLength = static_cast<std::int32_t>(second - gap);
        // Two disjoint fragments of one heap: the sum stays within int32.
        const std::int32_t score = sizeOf(first) + sizeOf(second) - gapLength;
        if (best.first != nullptr && score <= bestScore) continue;
        if (!runIsOwned(gap, gapLength)) continue;
        std::uint8_t* destination = bestFit(gapLength, first, second);
        if (destination == nullptr) continue;
        best = {first, gap, gapLength, destination};
        bestScore = score;
    }
    return best;
}

// Pass 2: grows the largest free fragment by moving the fragments behind it elsewhere, one at
// a time. At most kMaxCompactionMoves attempts and as many moves in all, so one allocation
// never compacts the whole heap.
std::uint8_t* VirtualMemoryManager::growLargest(std::int32_t need)
{
    int moves = 0;
    for (int attempt = 0; attempt < kMaxCompactionMoves && moves < kMaxCompactionMoves; ++attempt) {
        std::uint8_t* largest = largestFree(need);
        if (largest == nullptr) return nullptr;
        if (moveFollowers(largest, need, moves)) return largest;
    }
    return nullptr;
}

// The first largest free fragment. m_head always counts; the walk stops at a fragment that
// starts need bytes or less before the heap end.
std::uint8_t* VirtualMemoryManager::largestFree(std::int32_t need) const
{
    std::uint8_t* largest = m_head;
    if (largest == nullptr) return nullptr;
    for (std::uint8_t* fragment = nextFree(largest);
         fragment != nullptr && heapEnd() - fragment > need; fragment = nextFree(fragment)) {
        if (sizeOf(fragment) > sizeOf(largest)) largest = fragment;
    }
    return largest;
}

// True once largest holds need bytes. Each moved fragment's old place merges into largest;
// the attempt ends at the heap end, at a pinned fragment or one that fits nowhere else.
bool VirtualMemoryManager::moveFollowers(std::uint8_t* largest, std::int32_t need, int& moves)
{
    for (std::uint8_t* follower = largest + sizeOf(largest);
         follower < heapEnd() && moves < kMaxCompactionMoves;
         follower = largest + sizeOf(largest)) {
        if (ownerField(follower) == nullptr) return false;
        const std::int32_t length = -sizeOf(follower);
        std::uint8_t* destination = bestFit(length, largest, follower);
        if (destination == nullptr) return false;
        moveRun(follower, length, destination);
        ++moves;
        if (sizeOf(largest) >= need) return true;
    }
    return false;
}

// The owned fragments are listed first: a moved copy lands in free space, maybe above its
// old place, and must not be visited again. Fragments that fit nowhere else stay.
void VirtualMemoryManager::moveEveryBuffer()
{
    std::vector<std::uint8_t*> owned;
    for (std::uint8_t* fragment = m_heap; fragment < heapEnd();
         fragment += lengthOf(sizeOf(fragment))) {
        if (sizeOf(fragment) < 0 && ownerField(fragment) != nullptr) owned.push_back(fragment);
    }
    for (std::uint8_t* fragment : owned) {
        const std::int32_t length = -sizeOf(fragment);
        if (std::uint8_t* destination = bestFit(length)) moveRun(fragment, length, destination);
    }
}

std::string VirtualMemoryManager::checkHeap() const
{
    std::vector<std::uint32_t> freeOffsets;
    std::string broken = checkFragments(freeOffsets);
    if (broken.empty()) broken = checkFreeList(freeOffsets);
    if (broken.empty()) broken = checkFreeIndex(freeOffsets);
    if (broken.empty()) broken = checkUsedStarts();
    return broken;
}

// The block walk: sizes, free neighbours, m_heapUsed and owner words. Collects the free
// fragments' offsets in address order for the free-list check.
std::string VirtualMemoryManager::checkFragments(std::vector<std::uint32_t>& freeOffsets) const
{
    std::int64_t used = 0;
    bool previousWasFree = false;
    for (std::int64_t offset = 0; offset < m_heapSize;) {
        const std::int32_t size = sizeOf(m_heap + offset);
        const std::int64_t length = lengthOf(size);
        const auto at = static_cast<std::uint32_t>(offset);
        if (std::string broken = checkSize(at, size); !broken.empty()) return broken;
        if (size > 0 && previousWasFree)
            return sentence("the free fragment at offset %u follows another free fragment", at);
        if (size > 0) freeOffsets.push_back(at);
        if (size < 0) used += length;
        if (size < 0 && m_relocatable) {
            if (std::string broken = checkOwner(at); !broken.empty()) return broken;
        }
        previousWasFree = size > 0;
        offset += length;
    }
    if (used != m_heapUsed)
        return sentence("m_heapUsed is %d but the used fragments hold %lld", m_heapUsed,
                        static_cast<long long>(used));
    return "";
}

std::string VirtualMemoryManager::checkSize(std::uint32_t offset, std::int32_t size) const
{
    const std::int64_t length = lengthOf(size);
    if (length % m_geometry.granule != 0)
        return sentence("the fragment at offset %u has size %d, not a multiple of the granule %d",
                        offset, size, m_geometry.granule);
    if (length < m_geometry.minFragment)
        return sentence("the fragment at offset %u has size %d, below the minimum %d", offset, size,
                        m_geometry.minFragment);
    if (offset + length > m_heapSize)
        return sentence("the fragment at offset %u has size %d and runs past the heap end", offset,
                        size);
    return "";
}

std::string VirtualMemoryManager::checkOwner(std::uint32_t offset) const
{
    const std::uint8_t* fragment = m_heap + offset;
    const std::uint32_t owner = load(fragment + kOwnerOffset);
    if (owner == 0) return "";
    if (m_ownerHeap == nullptr ||
        std::int64_t{owner} + std::int64_t{sizeof(void*)} > m_ownerHeap->m_heapSize)
        return sentence(
            "the used fragment at offset %u has owner word %u outside the owner "
            "heap",
            offset, owner);
    const void* data;
    std::memcpy(&data, m_ownerHeap->m_heap + owner, sizeof data);
    if (data != fragment + m_headerSize)
        return sentence(
            "the owner field of the used fragment at offset %u does not hold its "
            "data address",
            offset);
    return "";
}

// Runs on a block that passed the walk. Once every fragment start agrees with the map, a
// further bit lies inside a fragment.
std::string VirtualMemoryManager::checkUsedStarts() const
{
    std::size_t used = 0;
    std::int64_t offset = 0;
    for (const std::int32_t size : fragments()) {
        if (m_usedStarts.test(m_heap + offset) != (size < 0))
            return sentence(size < 0 ? "the used-start map misses the used fragment at offset %lld"
                                     : "the used-start map marks the free fragment at offset %lld",
                            static_cast<long long>(offset));
        used += size < 0;
        offset += lengthOf(size);
    }
    if (used == m_usedStarts.count()) return "";
    return sentence("the used-start map marks %zu starts, but %zu fragments are used",
                    m_usedStarts.count(), used);
}

// Walks the list by offsets, so that a broken link is named before it is followed.
std::string VirtualMemoryManager::checkFreeList(const std::vector<std::uint32_t>& freeOffsets) const
{
    std::uint32_t entry = offsetOf(m_head);
    std::uint32_t previous = kNoFragment;
    for (const std::uint32_t expected : freeOffsets) {
        if (entry != expected && previous == kNoFragment)
            return sentence("m_head is %u, not the lowest free fragment %u", entry, expected);
        if (entry != expected)
            return sentence(
                "the free fragment at offset %u links to %u, not to the next free "
                "fragment %u",
                previous, entry, expected);
        const std::uint32_t back = load(m_heap + entry + kPreviousOffset);
        if (back != previous)
            return sentence("the free fragment at offset %u links back to %u, not to %u", entry,
                            back, previous);
        previous = entry;
        entry = load(m_heap + entry + kNextOffset);
    }
    if (entry != kNoFragment)
        return sentence("the free list goes on to %u after the highest free fragment", entry);
    if (offsetOf(m_tail) != previous)
        return sentence("m_tail is %u, not the highest free fragment %u", offsetOf(m_tail),
                        previous);
    if (static_cast<std::size_t>(m_freeCount) != freeOffsets.size())
        return sentence("m_freeCount is %d, but %zu fragments are free", m_freeCount,
                        freeOffsets.size());
    return "";
}

// Runs on a block whose free list is sound. With every free fragment held, equal totals
// leave nothing else entered.
std::string VirtualMemoryManager::checkFreeIndex(
    const std::vector<std::uint32_t>& freeOffsets) const
{
    if (!m_free.active()) return checkInactiveIndex();
    for (const std::uint32_t offset : freeOffsets) {
        const std::int32_t size = sizeOf(m_heap + offset);
        if (!m_free.holds(m_heap + offset, size))
            return sentence(
                "the free-fragment index misses the free fragment at offset %u of size %d", offset,
                size);
    }
    if (m_free.count() != freeOffsets.size())
        return sentence("the free-fragment index holds %zu fragments, but %zu are free",
                        m_free.count(), freeOffsets.size());
    if (m_free.startCount() != freeOffsets.size())
        return sentence("the free-fragment index marks %zu starts, but %zu fragments are free",
                        m_free.startCount(), freeOffsets.size());
    return "";
}

std::string VirtualMemoryManager::checkInactiveIndex() const
{
    if (m_freeCount > kIndexFrom)
        return sentence("the free-fragment index is off with %d fragments free", m_freeCount);
    if (m_free.count() != 0 || m_free.startCount() != 0)
        return sentence("the free-fragment index is off but holds %zu fragments", m_free.count());
    return "";
}

std::vector<std::int32_t> VirtualMemoryManager::fragments() const
{
    std::vector<std::int32_t> sizes;
    for (std::int64_t offset = 0; offset < m_heapSize;) {
        const std::int32_t size = sizeOf(m_heap + offset);
        const std::int64_t length = lengthOf(size);
        // A broken block ends the listing; checkHeap names the fault.
        if (length < m_geometry.minFragment || offset + length > m_heapSize) break;
        sizes.push_back(size);
        offset += length;
    }
    return sizes;
}
