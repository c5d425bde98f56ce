/*
 * Records a thread's target without running it, and turns sleep and yield into passes of the
 * host's event pump.
 */
#include "runtime/lang/Thread.h"

#include "runtime/HostSeams.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"

java_lang_Thread::java_lang_Thread(java_lang_Runnable* target)
    : Object(ClassId::java_lang_Thread), m_target(target)
{
    StaticClass::setReferenceOffsets(this, {&m_target});
}

void java_lang_Thread::start() { logLine("WARNING: multithread not supported"); }

void* java_lang_Thread::castInterface(std::int32_t classIndex)
{
    // The cast must come before the conversion to void*, because it moves the pointer to the
    // Runnable part.
    return classIndex == index(ClassId::java_lang_Runnable) ? static_cast<java_lang_Runnable*>(this)
                                                            : nullptr;
}

void java_lang_Thread::sleep(std::int64_t ms) { pumpHostEvents(static_cast<std::int32_t>(ms)); }

void java_lang_Thread::yield() { pumpHostEvents(kYieldMs); }
