/*
 * Compares the runtime's Hashtable with std::unordered_map on equal work. The keys are made before
 * timing starts, as runtime Strings on one side and UTF-16 strings on the other. Each iteration
 * then fills a fresh map and looks every key up once, so building the map is part of the measured
 * cost.
 */
#include "runtime/Application.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/util/Hashtable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Both sides put the same 10,000 texts, valued, into a new map and then look each one up, so
// the items-per-second figures compare directly.

namespace {

constexpr std::int32_t kKeyCount = 10000;

std::string keyText(std::int32_t i) { return "key number " + std::to_string(i); }

// A started runtime with the key Strings, which the collector never frees before the close.
class Runtime {
public:
    Runtime()
    {
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_keys = newObjectArray(kKeyCount);
        // Exempted before the first String is allocated, so a collection during the loop leaves
        // the array alone.
        m_keys->m_collectable = 0;
        for (std::int32_t i = 0; i < kKeyCount; ++i) {
            String* key = newStringFromAscii(keyText(i).c_str());
            key->m_collectable = 0;
            m_keys->set(i, key);
        }
    }
    ~Runtime()
    {
        m_application->close();
        Application::setInstance(nullptr);
    }
    Object* key(std::int32_t i) const { return m_keys->get(i); }

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    ObjectArray* m_keys = nullptr;
};

void BM_HashtablePutThenGet(benchmark::State& state)
{
    Runtime runtime;
    for (auto _ : state) {
        // The table is never freed here; old ones are left to the collector, whose work may fall
        // inside the timing.
        auto* table = newObject<java_util_Hashtable>();
        // Each key doubles as its value, so no value objects need allocating.
        for (std::int32_t i = 0; i < kKeyCount; ++i) table->put(runtime.key(i), runtime.key(i));
        for (std::int32_t i = 0; i < kKeyCount; ++i) {
            benchmark::DoNotOptimize(table->get(runtime.key(i)));
        }
    }
    // One put and one get per key make 20,000 items an iteration.
    state.SetItemsProcessed(state.iterations() * kKeyCount * 2);
}
BENCHMARK(BM_HashtablePutThenGet)->Unit(benchmark::kMicrosecond);

void BM_UnorderedMapPutThenGet(benchmark::State& state)
{
    std::vector<std::u16string> keys;
    for (std::int32_t i = 0; i < kKeyCount; ++i) {
        const std::string text = keyText(i);
        // Widens each char to one UTF-16 unit, which is exact because the texts are ASCII.
        keys.emplace_back(text.begin(), text.end());
    }
    for (auto _ : state) {
        // Destroyed at the end of each iteration, so freeing its nodes is timed too.
        std::unordered_map<std::u16string, int> map;
        for (std::int32_t i = 0; i < kKeyCount; ++i) map[keys[i]] = i;
        for (std::int32_t i = 0; i < kKeyCount; ++i) benchmark::DoNotOptimize(map.find(keys[i]));
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount * 2);
}
BENCHMARK(BM_UnorderedMapPutThenGet)->Unit(benchmark::kMicrosecond);

}  // namespace
