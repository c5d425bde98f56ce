// The check of a built archive:
//   archivecheck ARCHIVE
//       reads ARCHIVE with the game's own readers and checks it against what the game reads
//       (tools/contentcheck/ArchiveCheck.h)
// Prints one line "archivecheck: ENTRY item N: fault" for each fault (a fault of the archive
// as a whole first), then "archivecheck: N faults" and exits with status 1; or
// "archivecheck: ARCHIVE is complete" with the check's heap peaks, and status 0. The report
// goes to standard output; the runtime's diagnostics, which explain what its readers refused,
// go to standard error. Status 2 for a bad command line.

#include "runtime/NativeStack.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/command/CommandLog.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <cstdio>

namespace {

int percentOf(const contentcheck::HeapUse& heap)
{
    return heap.size > 0 ? static_cast<int>(100LL * heap.peak / heap.size) : 0;
}

void reportFaultCount(std::size_t count)
{
    std::printf("archivecheck: %zu %s\n", count, count == 1 ? "fault" : "faults");
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    CommandLog::install();
    if (argc != 2) {
        std::fputs("usage: archivecheck ARCHIVE\n", stderr);
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    if (!archive::readFile(argv[1], bytes)) {
        std::printf("archivecheck: %s: cannot be read\n", argv[1]);
        reportFaultCount(1);
        return 1;
    }
    contentcheck::CheckHeaps heaps;
    const std::vector<contentcheck::CheckFault> faults =
        contentcheck::checkArchive(std::move(bytes), &heaps);
    for (const contentcheck::CheckFault& fault : faults)
        std::printf("archivecheck: %s\n", contentcheck::describe(fault).c_str());
    if (!faults.empty()) {
        reportFaultCount(faults.size());
        return 1;
    }
    std::printf("archivecheck: %s is complete (heap peaks: objects %d %%, buffers %d %%)\n",
                argv[1], percentOf(heaps.objects), percentOf(heaps.buffers));
    return 0;
}
