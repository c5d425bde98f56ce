#pragma once

#include <cstdint>

class Object;
class String;

// The class library's System: no instances. Its statics are java_lang_System_s_out and
// java_lang_System_s_err (one java_io_PrintStream over a console stream that discards what
// it is given) and java_lang_System_s_properties (a java_util_Hashtable of the system
// properties).
class java_lang_System {
public:
    java_lang_System() = delete;

    // The host's tick (HostSeams.h), an unsigned 32-bit count widened to 64 bits: never
    // negative, and it wraps from 2^32 - 1 to 0.
    static std::int64_t currentTimeMillis();
    // The checked copy of the arrays (arraycopy of Array.h).
    static void arraycopy(Object* src, std::int32_t srcPos, Object* dst, std::int32_t dstPos,
                          std::int32_t length);
    // One normal collection.
    static void gc();
    // "1.0" for "microedition.media.version", else the value of the system properties, else
    // "PROPERTY VALUE EMPTY"; always a String.
    static String* getProperty(String* key);

    // The class initialiser: the console stream, the print stream over it as out and err, and
    // the properties with their one entry, string constant kPropertyKey -> kPropertyValue.
    static void staticInit();

    static constexpr std::int32_t kPropertyKey = 220;
    static constexpr std::int32_t kPropertyValue = 221;
};
