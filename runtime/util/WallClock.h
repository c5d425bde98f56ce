#pragma once

#include <cstdint>

// The wall clock: real time, apart from the tick count of java_lang_System::currentTimeMillis.
// java_util_Calendar takes today's date from it.

// Milliseconds since 1 January 1970 00:00 UTC, in whole seconds: the C clock's seconds times
// 1000, read after the C library has loaded its time-zone settings. Main thread only.
std::int64_t currentWallClockMillis();

// A replacement for the C clock.
using WallClockSource = std::int64_t (*)();

// Test seam: from now on currentWallClockMillis answers source(); null restores the C clock.
// Only tests call it, so a calendar's date can be fixed.
void setWallClockSourceForTesting(WallClockSource source);
