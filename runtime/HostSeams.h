#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>

class String;
class java_io_InputStream;

// The runtime's contacts with its host: the millisecond tick, the event pump, the free
// physical memory and the opening of resources. Each is a settable source with a default that runs
// without a window, so tests drive frames fast and repeatably. The device layer installs the real
// host at start-up; tests install their own and restore the default by setting an empty one. The
// setters are not synchronised: call them on the main thread while the runtime is idle.

// The tick: milliseconds since start-up, wrapping after 2^32 as the handset's count does.
// Called on the main thread by java_lang_System::currentTimeMillis (frame pacing, timers,
// animation clocks, random seeds). Must be cheap; must not allocate objects or raise.
// Default: std::chrono::steady_clock since the process started.
using HostTickSource = std::function<std::uint32_t()>;

// One pass of the host's event pump, then a wait of delayMs milliseconds (none for 0 or less).
// Called on the main thread by java_lang_Thread::sleep and java_lang_Thread::yield between two
// frames, and by the host's own loop. It may call into the game (keys, pointer, show and
// hide), which allocates, collects and moves buffers: callers hold no raw buffer pointer
// across it. Default: the wait alone.
using HostEventPump = std::function<void(std::int32_t delayMs)>;

// The free physical memory in bytes. Called on the main thread by java_lang_Runtime::freeMemory
// after each frame, to decide on a collection. Must not allocate objects or raise. Default:
// the kernel's MemAvailable, read at most once a second.
using FreeMemorySource = std::function<std::int64_t()>;

// Opens a resource of the game's archive by name (Class::getResourceAsStream); null when
// there is no such resource. Called on the main thread: by the static initialisation for the
// string constants, and by the game for its packs and properties. May allocate and raise as
// any stream operation does. Default: none, so a runtime without a host has no resources.
using ResourceOpener = std::function<java_io_InputStream*(String* name)>;

void setHostTickSource(HostTickSource source);
void setHostEventPump(HostEventPump pump);
void setFreeMemorySource(FreeMemorySource source);
void setResourceOpener(ResourceOpener opener);

std::uint32_t readHostTicks();
void pumpHostEvents(std::int32_t delayMs);
std::int64_t readFreePhysicalMemory();
bool hasResourceOpener();
java_io_InputStream* openHostResource(String* name);

// The MemAvailable line of a /proc/meminfo text, in bytes; none when the text has no such
// line or it cannot be read.
std::optional<std::int64_t> memAvailableBytes(std::istream& meminfo);
