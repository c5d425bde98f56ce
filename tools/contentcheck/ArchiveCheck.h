#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The check of a built archive against what the game reads (ArchiveContents.h), through the game's
// own readers in a runtime started for the check: every entry there; the string constants
// the code needs in their form; the app.jad key the credits show; each pack's item total;
// every item the game reads readable as its kind; every text the code names there and not
// empty, and every character of the texts in the font. Items that later work authors are
// checked only when present. A damaged archive gives faults, never a crash; the game's own
// log lines go to standard output as always.
namespace contentcheck {

struct CheckFault {
    std::string entry;       // the archive entry, "" for the archive as a whole
    std::int32_t item = -1;  // the pack item, -1 for the entry as a whole
    std::string message;
};

// "ENTRY item N: fault", "ENTRY: fault" or "fault".
[[nodiscard]] std::string describe(const CheckFault& fault);

// The faults of an archive's bytes. Starts and closes its own runtime, so none may run.
[[nodiscard]] std::vector<CheckFault> checkArchive(std::vector<std::uint8_t> bytes);

}  // namespace contentcheck
