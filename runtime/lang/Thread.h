#pragma once

#include "runtime/Object.h"
#include "runtime/lang/Runnable.h"

#include <cstdint>

// The whole system runs on one thread: a thread object records its target but never runs it,
// and sleeping or yielding is a pass of the host's event pump, in which input, paint and quit
// requests are handled on the caller's thread before it returns.
class java_lang_Thread final : public Object, public java_lang_Runnable {
public:
    // A null target is allowed.
    explicit java_lang_Thread(java_lang_Runnable* target = nullptr);

    // Logs "WARNING: multithread not supported"; starts nothing and calls no run.
    virtual void start();  // slot 6
    void run() override {}
    void* castInterface(std::int32_t classIndex) override;

    // One pump with a wait of the low 32 bits of ms, taken as a signed count (a negative one
    // waits nothing).
    static void sleep(std::int64_t ms);
    // One pump with a wait of kYieldMs.
    static void yield();

    static constexpr std::int32_t kYieldMs = 5;

    java_lang_Runnable* m_target;  // a reference field: the part points into its object
};
