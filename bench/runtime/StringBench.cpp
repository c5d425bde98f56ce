#include "runtime/Application.h"
#include "runtime/ObjectManager.h"
#include "runtime/lang/StringBuffer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// Building a long text one character at a time: the runtime's StringBuffer, growing from the
// usual first capacity of 16, against the standard library's string. Both start empty in
// every iteration, so both pay for their growth.

namespace {

constexpr int kCharacters = 100000;

class Runtime {
public:
    Runtime()
    {
        Application::setInstance(m_application.get());
        m_started = m_application->init();
    }
    ~Runtime()
    {
        if (m_started) m_application->close();
        Application::setInstance(nullptr);
    }
    bool started() const { return m_started; }
    ObjectManager& collector() { return *m_application->m_objectManager; }

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    bool m_started = false;
};

char16_t characterAt(int i) { return static_cast<char16_t>(u'a' + i % 26); }

void BM_StringBufferAppendChar(benchmark::State& state)
{
    Runtime runtime;
    if (!runtime.started()) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    for (auto _ : state) {
        StringBuffer* buffer = newStringBuffer(16);
        for (int i = 0; i < kCharacters; ++i) buffer->append(characterAt(i));
        benchmark::DoNotOptimize(buffer->chars());
        state.PauseTiming();  // the buffer is garbage now: collecting keeps the heaps steady
        runtime.collector().gc(kCollectNormal);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_StringBufferAppendChar)->Unit(benchmark::kMicrosecond);

void BM_U16StringPushBack(benchmark::State& state)
{
    for (auto _ : state) {
        std::u16string text;
        for (int i = 0; i < kCharacters; ++i) text.push_back(characterAt(i));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_U16StringPushBack)->Unit(benchmark::kMicrosecond);

}  // namespace
