#include "runtime/NativeStack.h"

#include "runtime/ObjectManager.h"

#include <cstdint>

namespace {
const void* s_stackBase = nullptr;
}

void setNativeStackBase(const void* base) { s_stackBase = base; }

const void* nativeStackBase() { return s_stackBase; }

// Never inlined, so the registers it spills and its own frame lie below every caller's frame.
// Not instrumented by ASan, whose red zones it reads like any other stack word.
__attribute__((noinline, no_sanitize("address"))) void scanNativeStack(ObjectManager& manager)
{
    __builtin_unwind_init();
    const void* volatile top = nullptr;
    constexpr std::uintptr_t kWord = sizeof(void*);
    const auto from = (reinterpret_cast<std::uintptr_t>(&top) + kWord - 1) & ~(kWord - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(s_stackBase);
    for (std::uintptr_t at = from; at <= to; at += kWord) {
        manager.markWord(*reinterpret_cast<const volatile std::uintptr_t*>(at));
    }
}
