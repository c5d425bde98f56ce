// Feeds arbitrary bytes as "data.bar" to the default archive's checker, which reads every entry
// and item with the game's own readers in a runtime of its own, started and closed for each
// input. Nothing may crash or hang, and every fault the checker reports has a message.

#include "runtime/NativeStack.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The driver's frame lies above every later call of LLVMFuzzerTestOneInput.
    setNativeStackBase(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x10000) return 0;
    const std::vector<contentcheck::CheckFault> faults =
        contentcheck::checkArchive(std::vector<std::uint8_t>(data, data + size));
    for (const contentcheck::CheckFault& fault : faults) {
        if (!fault.message.empty()) continue;
        std::fprintf(stderr, "broken: a fault without a message\n");
        std::abort();
    }
    return 0;
}
