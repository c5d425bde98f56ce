#include "runtime/util/WallClock.h"

#include <ctime>

namespace {

WallClockSource s_wallClockSource = nullptr;

}  // namespace

std::int64_t currentWallClockMillis()
{
    if (s_wallClockSource != nullptr) return s_wallClockSource();
    // The seconds since 1970 do not depend on the zone settings; they are loaded first all the
    // same, so that any later local-time conversion of the C library sees them.
    tzset();
    return static_cast<std::int64_t>(std::time(nullptr)) * 1000;
}

void setWallClockSourceForTesting(WallClockSource source) { s_wallClockSource = source; }
