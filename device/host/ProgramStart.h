#pragma once

#include <cstdint>

// The program's start, after main has recorded the stack base and installed the archive.
// Main thread.
namespace programstart {

// Less free physical memory than this shows the low-memory message instead of starting.
inline constexpr std::int64_t kRequiredFreeMemory = 16777216;

// The allocator's new-handler: prints "ERROR: Operator new failed: out of store." on standard
// output and throws std::bad_alloc.
void allocationFailureHandler();

// Runs the program. With logToFile (main; tests pass false), standard output and standard
// error go to "stdout.txt" in the installation folder once this instance holds the
// single-instance lock, so a second start never touches the running one's log; a message
// box still reaches the standard error the program was started with. Returns 0
// when another instance is running or the low-memory message was shown; 1 after a message
// when there is no installation folder (no home) or its lock file cannot be written, and 1
// (after a log line) when the host could not start. Once the host has started it does not
// return: the process ends with exit status 0 when the game stops.
int start(bool logToFile);

}  // namespace programstart
