#include "runtime/Application.h"
#include "runtime/VirtualMemoryManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

// One allocation and one free per item, on the same size mix for both heaps and the process
// heap, so that the items-per-second figures compare directly.

namespace {

constexpr int kSlots = 1024;        // the working set: one live block per slot
constexpr int kSequence = 1 << 16;  // steps before the mix repeats

struct Step {
    std::int32_t slot;
    std::int32_t size;
};

// A fixed mix: mostly 8..512 bytes, one block in 16 of 1..16 KiB.
const std::vector<Step>& sizeMix()
{
    static const std::vector<Step> steps = [] {
        std::vector<Step> made;
        std::uint32_t state = 12345;
        for (int i = 0; i < kSequence; ++i) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t bits = state >> 8;
            const bool large = bits % 16 == 0;
            const auto size =
                static_cast<std::int32_t>(large ? 1024 + bits % (15 * 1024) : 8 + bits % 505);
            made.push_back({static_cast<std::int32_t>((bits >> 4) % kSlots), size});
        }
        return made;
    }();
    return steps;
}

struct ProcessHeap {
    void* allocate(std::int32_t size) { return std::malloc(static_cast<std::size_t>(size)); }
    void release(void* block) { std::free(block); }
};

struct FragmentHeap {
    FragmentHeap(std::int32_t size, bool relocatable) : heap(size, relocatable) {}
    void* allocate(std::int32_t size) { return heap.malloc(size); }
    void release(void* block) { heap.free(block); }
    VirtualMemoryManager heap;
};

// Each step frees the slot's block, if any, and allocates a new one there.
template <class Heap>
void runMix(benchmark::State& state, Heap& heap)
{
    const std::vector<Step>& steps = sizeMix();
    std::array<void*, kSlots> live{};
    std::size_t next = 0;
    for (auto _ : state) {
        const Step& step = steps[next];
        next = (next + 1) % steps.size();
        if (live[step.slot] != nullptr) heap.release(live[step.slot]);
        live[step.slot] = heap.allocate(step.size);
        benchmark::DoNotOptimize(live[step.slot]);
    }
    for (void* block : live) {
        if (block != nullptr) heap.release(block);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ProcessHeapMallocFree(benchmark::State& state)
{
    ProcessHeap heap;
    runMix(state, heap);
}

void BM_ObjectHeapMallocFree(benchmark::State& state)
{
    FragmentHeap heap(kObjectHeapSize, false);
    runMix(state, heap);
}

void BM_BufferHeapMallocFree(benchmark::State& state)
{
    FragmentHeap heap(kBufferHeapSize, true);
    runMix(state, heap);
}

}  // namespace

BENCHMARK(BM_ProcessHeapMallocFree);
BENCHMARK(BM_ObjectHeapMallocFree);
BENCHMARK(BM_BufferHeapMallocFree);
