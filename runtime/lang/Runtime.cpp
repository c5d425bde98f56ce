/*
 * Hands out the one instance that staticInit stores, so staticInit has to run before getRuntime;
 * freeMemory asks the host on each call.
 */
#include "runtime/lang/Runtime.h"

#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"

java_lang_Runtime* java_lang_Runtime::getRuntime()
{
    return statics().java_lang_Runtime_s_instance;
}

std::int64_t java_lang_Runtime::freeMemory() { return readFreePhysicalMemory(); }

void java_lang_Runtime::staticInit()
{
    statics().java_lang_Runtime_s_instance = newObject<java_lang_Runtime>();
}
