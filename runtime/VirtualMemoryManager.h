#pragma once

#include "runtime/FreeFragmentIndex.h"
#include "runtime/ObjectStartMap.h"

#include <cstdint>
#include <string>
#include <vector>

class ObjectManager;

// The fragment layout of a heap. The handset's layout rounds sizes to 4 bytes with headers of
// 4 (object heap) and 8 (buffer heap) bytes and fragments of at least 12; the host layout keeps
// every data pointer 8-byte aligned, as x86-64 objects and 8-byte array elements need.
struct HeapGeometry {
    std::int32_t granule;      // a power of two; every fragment size is a multiple of it
    std::int32_t headerSize;   // bytes in front of the caller's data
    std::int32_t minFragment;  // a size word and the two free-list links, rounded to the granule

    static constexpr HeapGeometry documented(bool relocatable)
    {
        return {4, relocatable ? 8 : 4, 12};
    }
    static constexpr HeapGeometry host() { return {8, 8, 16}; }
};

// A fragment heap carved out of one block of the process heap.
//
// Invariants (checkHeap tests exactly these):
// - The block is a gapless sequence of fragments. Each starts with a signed 32-bit size that
//   counts the header: positive = free, negative = used. Every size is a multiple of the
//   granule and at least minFragment.
// - Free fragments form a doubly linked list in address order: the u32 at offset 4 is the
//   previous free fragment, the u32 at offset 8 the next, both offsets from the heap start
//   (kNoFragment: none). m_head is the lowest free fragment, m_tail the highest.
// - No two free fragments are neighbours in memory.
// - m_heapUsed is the sum of the used fragments' sizes.
// - m_usedStarts has a bit set exactly where a used fragment starts. A size word alone cannot
//   tell a fragment's header from the caller's data; the map lets free refuse, in constant
//   time, any pointer that is not the data start of a used fragment.
// - m_freeCount is the number of free fragments.
// - m_free is active and holds exactly the free fragments, each under its size
//   (FreeFragmentIndex), from the step that leaves more than kIndexFrom free fragments to the
//   one that leaves fewer than kIndexUntil; so neither best fit nor freeing walks a long free
//   list. Otherwise it is inactive and empty, and the short list is walked.
// - Relocatable heap: the u32 at offset 4 of a used fragment is the offset of its owner field
//   from the owner heap's start (0: no owner yet), and that field holds the fragment's data
//   address. Compaction moves only owned fragments and rewrites their owner fields.
class VirtualMemoryManager {
public:
    static constexpr std::uint32_t kNoFragment = 0xFFFFFFFF;
    static constexpr int kMaxCompactionMoves = 20;
    // A short free list is walked faster than the index is kept in step. The gap between the
    // bounds keeps a heap near one of them from building and dropping the index at every step.
    static constexpr std::int32_t kIndexFrom = 16;
    static constexpr std::int32_t kIndexUntil = 4;

    // Takes the block from the process heap; on failure logs "VirtualMemoryManager malloc
    // failed" and the stack trace and the heap stays empty (isValid() is false).
    VirtualMemoryManager(std::int32_t size, bool relocatable,
                         HeapGeometry geometry = HeapGeometry::host());
    ~VirtualMemoryManager();
    VirtualMemoryManager(const VirtualMemoryManager&) = delete;
    VirtualMemoryManager& operator=(const VirtualMemoryManager&) = delete;

    // Best fit; when nothing fits: a collection (flags 9), then on the relocatable heap the two
    // compaction passes; then the failure log lines, the stack trace and null.
    [[nodiscard]] void* malloc(std::int32_t size);

    // False, doing nothing, when data lies outside this heap's block. False after one log line,
    // changing nothing, when data lies inside it but is not the data start of a used fragment
    // (freed already, or inside a fragment).
    bool free(void* data);

    // Records ownerField as the owner of the buffer at data. An owner outside the owner heap,
    // or data outside this heap, logs "setFragmentRelocPointer" and the stack trace.
    void setFragmentRelocPointer(void* data, void* ownerField);

    bool contains(const void* p) const;
    bool isValid() const { return m_heap != nullptr; }
    const std::uint8_t* heapStart() const { return m_heap; }
    std::int32_t heapSize() const { return m_heapSize; }
    std::int32_t heapUsed() const { return m_heapUsed; }
    std::int32_t peakUsed() const { return m_peakUsed; }
    std::int32_t headerSize() const { return m_headerSize; }
    // Bytes from data to the end of its used fragment.
    std::int32_t dataCapacity(const void* data) const;

    // The relocatable heap's owner fields live inside objects of this heap.
    void setOwnerHeap(const VirtualMemoryManager* ownerHeap) { m_ownerHeap = ownerHeap; }
    // Collected with flags 9 when no fragment fits; none in a heap of its own.
    void setCollector(ObjectManager* collector) { m_collector = collector; }

    // Stress switches for the tests.
    // Collecting before every allocation finds references that the collector cannot see.
    void setCollectEveryAllocation(bool on) { m_collectEveryAllocation = on; }
    // Moving every owned buffer before every allocation finds raw pointers into buffers kept
    // across an allocation.
    void setMoveEveryAllocation(bool on) { m_moveEveryAllocation = on; }

    // "" when every invariant above holds, else a sentence naming the first one broken.
    std::string checkHeap() const;
    // The signed fragment sizes in address order.
    std::vector<std::int32_t> fragments() const;

private:
    // A pass-1 move: the used run between the free fragments first and second, and the free
    // fragment it goes to.
    struct GapMove {
        std::uint8_t* first = nullptr;
        std::uint8_t* gap = nullptr;
        std::int32_t gapLength = 0;
        std::uint8_t* destination = nullptr;
    };

    std::uint8_t* heapEnd() const { return m_heap + m_heapSize; }
    std::int32_t fragmentSizeFor(std::int32_t size) const;
    std::uint8_t* findRoom(std::int32_t need);
    std::uint8_t* bestFit(std::int32_t need, const std::uint8_t* skip1 = nullptr,
                          const std::uint8_t* skip2 = nullptr) const;
    std::int32_t take(std::uint8_t* fragment, std::int32_t need);
    std::uint8_t* usedFragmentOf(void* data) const;
    void release(std::uint8_t* fragment);

    std::uint8_t* fragmentAt(std::uint32_t offset) const;
    std::uint32_t offsetOf(const std::uint8_t* fragment) const;
    std::uint8_t* previousFree(const std::uint8_t* fragment) const;
    std::uint8_t* nextFree(const std::uint8_t* fragment) const;
    void linkBetween(std::uint8_t* previous, std::uint8_t* fragment, std::uint8_t* next);
    void unlink(std::uint8_t* fragment);
    void insertFree(std::uint8_t* fragment);
    std::uint8_t* lastFreeBelow(const std::uint8_t* fragment) const;
    std::uint8_t* walkedFreeBelow(const std::uint8_t* fragment) const;
    std::uint8_t* nextFreeAbove(const std::uint8_t* fragment) const;
    // Runs once a step has left the list and the index in agreement.
    void keepIndexInStep()
    {
        if (m_free.active() ? m_freeCount < kIndexUntil : m_freeCount > kIndexFrom) switchIndex();
    }
    void switchIndex();
    std::int32_t absorbNext(std::uint8_t* fragment);

    std::uint8_t* ownerField(const std::uint8_t* fragment) const;
    bool runIsOwned(const std::uint8_t* run, std::int32_t length) const;
    void moveRun(std::uint8_t* run, std::int32_t length, std::uint8_t* destination);
    void moveStarts(const std::uint8_t* run, std::int32_t length, const std::uint8_t* copy);
    std::uint8_t* rewriteOwners(std::uint8_t* run, std::int32_t length);
    std::uint8_t* closeGaps(std::int32_t need);
    GapMove bestGapMove() const;
    std::uint8_t* growLargest(std::int32_t need);
    std::uint8_t* largestFree(std::int32_t need) const;
    bool moveFollowers(std::uint8_t* largest, std::int32_t need, int& moves);
    void moveEveryBuffer();

    std::string checkFragments(std::vector<std::uint32_t>& freeOffsets) const;
    std::string checkSize(std::uint32_t offset, std::int32_t size) const;
    std::string checkOwner(std::uint32_t offset) const;
    std::string checkUsedStarts() const;
    std::string checkFreeList(const std::vector<std::uint32_t>& freeOffsets) const;
    std::string checkFreeIndex(const std::vector<std::uint32_t>& freeOffsets) const;
    std::string checkInactiveIndex() const;

    std::uint8_t* m_heap = nullptr;
    std::uint8_t* m_head = nullptr;
    std::uint8_t* m_tail = nullptr;
    std::int32_t m_heapSize = 0;
    std::int32_t m_heapUsed = 0;
    std::int32_t m_freeCount = 0;
    bool m_relocatable = false;
    std::int32_t m_headerSize = 0;

    HeapGeometry m_geometry;
    std::int32_t m_peakUsed = 0;
    ObjectStartMap m_usedStarts;
    FreeFragmentIndex m_free;
    const VirtualMemoryManager* m_ownerHeap = nullptr;
    ObjectManager* m_collector = nullptr;
    bool m_collectEveryAllocation = false;
    bool m_moveEveryAllocation = false;
};
