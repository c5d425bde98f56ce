/*
 * Times a full collection and, separately, the native stack scan over heaps of 10,000 and 50,000
 * objects. A tree hung from one static field supplies the live heap, and a stack array filled with
 * pointers into that tree supplies the words to scan. Both benchmarks run their loops beneath that
 * array, so their figures can be set side by side.
 */
#include "runtime/Application.h"
#include "runtime/NativeStack.h"
#include "runtime/Object.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

class TreeNode : public Object {
public:
    TreeNode() : Object(ClassId::IGP)
    {
        // Tells the runtime which fields hold references, so the children can be reached through
        // their parent.
        StaticClass::setReferenceOffsets(this, {&m_left, &m_right});
    }
    TreeNode* m_left = nullptr;
    TreeNode* m_right = nullptr;
};

// A started runtime whose static root holds a balanced tree of count objects.
class Runtime {
public:
    explicit Runtime(int count)
    {
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        // The field serves merely as a static root slot; root() casts the pointer back to its real
        // type.
        m_application->m_staticClass->m_fields.java_lang_Runtime_s_instance =
            reinterpret_cast<java_lang_Runtime*>(build(count));
    }
    ~Runtime()
    {
        m_application->close();
        Application::setInstance(nullptr);
    }
    ObjectManager& collector() { return *m_application->m_objectManager; }
    TreeNode* root()
    {
        return reinterpret_cast<TreeNode*>(
            m_application->m_staticClass->m_fields.java_lang_Runtime_s_instance);
    }

private:
    static TreeNode* build(int count)
    {
        if (count <= 0) return nullptr;
        TreeNode* node = newObject<TreeNode>();
        const int rest = count - 1;
        // For count 10, 9 remain: 4 go left and 5 right. Halving keeps recursion shallow, 14
        // levels for 10,000.
        node->m_left = build(rest / 2);
        node->m_right = build(rest - rest / 2);
        return node;
    }

    std::unique_ptr<Application> m_application = std::make_unique<Application>();
};

// Runs work below 16 KB of stack words that point at listed objects, the scan's worst case.
template <class Work>
__attribute__((noinline)) void belowSixteenKilobytesOfStack(TreeNode* root, Work work)
{
    // Volatile keeps the stores, which nothing here reads back, from being optimised away.
    volatile std::uintptr_t stack[16 * 1024 / sizeof(std::uintptr_t)];
    TreeNode* node = root;
    for (auto& word : stack) {
        word = reinterpret_cast<std::uintptr_t>(node);
        // Follows left children and restarts at the root after the last one, so the same few nodes
        // repeat.
        node = node->m_left != nullptr ? node->m_left : root;
    }
    work();
}

void BM_Collection(benchmark::State& state)
{
    Runtime runtime(static_cast<int>(state.range(0)));
    belowSixteenKilobytesOfStack(runtime.root(), [&] {
        for (auto _ : state) runtime.collector().gc(kCollectNormal);
    });
    state.counters["objects"] = static_cast<double>(runtime.collector().count());
}
BENCHMARK(BM_Collection)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_NativeStackScan(benchmark::State& state)
{
    Runtime runtime(static_cast<int>(state.range(0)));
    belowSixteenKilobytesOfStack(runtime.root(), [&] {
        for (auto _ : state) scanNativeStack(runtime.collector());
    });
}
BENCHMARK(BM_NativeStackScan)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
