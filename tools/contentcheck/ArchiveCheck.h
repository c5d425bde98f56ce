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
// log lines go to the runtime's log as always.
namespace contentcheck {

struct CheckFault {
    std::string entry;       // the archive entry, "" for the archive as a whole
    std::int32_t item = -1;  // the pack item, -1 for the entry as a whole
    std::string message;
};

// The most of one heap that the check held at once, and the heap's size, in bytes.
struct HeapUse {
    std::int32_t peak = 0;
    std::int32_t size = 0;
};

struct CheckHeaps {
    HeapUse objects;
    HeapUse buffers;
};

// "ENTRY item N: fault", "ENTRY: fault" or "fault".
[[nodiscard]] std::string describe(const CheckFault& fault);

// The faults of an archive's bytes: first what the game's reader of the archive's index
// refused (the archive as a whole), then what follows from it and every other fault. Starts
// and closes its own runtime, so none may run; each item is let go once checked, so the
// heaps' peaks, given in heaps when asked, stand for the largest item and not the archive.
[[nodiscard]] std::vector<CheckFault> checkArchive(std::vector<std::uint8_t> bytes,
                                                   CheckHeaps* heaps = nullptr);

}  // namespace contentcheck
