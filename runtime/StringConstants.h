#pragma once

#include <cstdint>

class String;
class java_io_InputStream;

// The string constants of "/constants.bin": a big-endian count, then that many strings in the
// readUTF form. Each is made uncollectable; the array is a collector root.

// Reads the constants from in into the static-field block. A short or broken table logs what
// was wrong and keeps the constants read before it; no exception stays pending.
void loadStringConstants(java_io_InputStream* in);

// Constant i, or null (after a log line) when there is no such constant.
String* getStringConstant(std::int32_t i);
