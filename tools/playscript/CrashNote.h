#pragma once

#include <cstdint>

namespace playscript {

// What a crash report of a soak run ends with: "random seed S frame F" on standard error,
// written when the process dies of a fatal signal or of a sanitizer's report while a note
// is set; the signal then goes on to the handler it had before (a sanitizer's own report,
// or the default action). The note is two numbers, cheap to set every frame.
void setCrashNote(std::uint32_t seed, std::int32_t frame);
void clearCrashNote();

}  // namespace playscript
