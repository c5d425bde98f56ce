#include "runtime/HostSeams.h"

#include "runtime/CachedReading.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace {

// Taken while the program loads, before any code can read the tick.
const std::chrono::steady_clock::time_point s_processStart = std::chrono::steady_clock::now();

std::uint32_t steadyTicks()
{
    const auto elapsed = std::chrono::steady_clock::now() - s_processStart;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void waitOnly(std::int32_t delayMs)
{
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

// A kernel without MemAvailable still reports its free pages, a lower figure.
std::int64_t readKernelAvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    if (const auto bytes = memAvailableBytes(meminfo)) return *bytes;
    return static_cast<std::int64_t>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

// The game asks after every frame; opening and parsing /proc/meminfo 30 times a second took a
// visible share of its time, and a second-old figure serves the low-memory rule as well.
std::int64_t kernelAvailableMemory()
{
    static CachedReading s_reading(readKernelAvailableMemory, std::chrono::seconds(1));
    return s_reading.value(std::chrono::steady_clock::now());
}

HostTickSource s_tickSource = steadyTicks;
HostEventPump s_eventPump = waitOnly;
FreeMemorySource s_freeMemorySource = kernelAvailableMemory;
ResourceOpener s_resourceOpener;

}  // namespace

void setHostTickSource(HostTickSource source)
{
    s_tickSource = source ? std::move(source) : steadyTicks;
}

void setHostEventPump(HostEventPump pump) { s_eventPump = pump ? std::move(pump) : waitOnly; }

void setFreeMemorySource(FreeMemorySource source)
{
    s_freeMemorySource = source ? std::move(source) : kernelAvailableMemory;
}

std::uint32_t readHostTicks() { return s_tickSource(); }

void pumpHostEvents(std::int32_t delayMs) { s_eventPump(delayMs); }

std::int64_t readFreePhysicalMemory() { return s_freeMemorySource(); }

void setResourceOpener(ResourceOpener opener) { s_resourceOpener = std::move(opener); }

bool hasResourceOpener() { return static_cast<bool>(s_resourceOpener); }

java_io_InputStream* openHostResource(String* name)
{
    return s_resourceOpener ? s_resourceOpener(name) : nullptr;
}

// The line reads "MemAvailable:   <n> kB"; the kernel's kB are KiB.
std::optional<std::int64_t> memAvailableBytes(std::istream& meminfo)
{
    for (std::string line; std::getline(meminfo, line);) {
        std::istringstream fields(line);
        std::string name;
        std::int64_t kibibytes = 0;
        std::string unit;
        if (!(fields >> name) || name != "MemAvailable:") continue;
        const bool valid = (fields >> kibibytes >> unit) && unit == "kB" && kibibytes >= 0 &&
                           kibibytes <= std::numeric_limits<std::int64_t>::max() / 1024;
        if (!valid) return std::nullopt;
        return kibibytes * 1024;
    }
    return std::nullopt;
}
