#pragma once

#include "runtime/Object.h"

#include <cstdint>

// The one instance of the class library's Runtime, kept in java_lang_Runtime_s_instance.
class java_lang_Runtime final : public Object {
public:
    java_lang_Runtime() : Object(ClassId::java_lang_Runtime) {}

    static java_lang_Runtime* getRuntime();
    // The host's free physical memory in bytes (the free-memory seam of HostSeams.h); the
    // game collects after a frame that finds it low.
    std::int64_t freeMemory();

    // The class initialiser: makes the instance.
    static void staticInit();
};
