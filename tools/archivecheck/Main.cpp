// The check of a built archive:
//   archivecheck ARCHIVE
//       reads ARCHIVE with the game's own readers and checks it against what the game reads
//       (tools/contentcheck/ArchiveCheck.h)
// Prints one line "archivecheck: ENTRY item N: fault" for each fault, then
// "archivecheck: N faults" and exits with status 1; or "archivecheck: ARCHIVE is complete"
// and status 0. The report goes to standard output; the game's own log lines, which explain
// what its readers refused, go to standard error. Status 2 for a bad command line.

#include "runtime/NativeStack.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <unistd.h>

#include <cstdio>

namespace {

// The report's own stream; standard output then carries the game's log to standard error.
std::FILE* reportStream()
{
    std::fflush(stdout);
    const int report = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::FILE* stream = report >= 0 ? fdopen(report, "w") : nullptr;
    return stream != nullptr ? stream : stderr;
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    if (argc != 2) {
        std::fputs("usage: archivecheck ARCHIVE\n", stderr);
        return 2;
    }
    std::FILE* report = reportStream();
    std::vector<std::uint8_t> bytes;
    if (!archive::readFile(argv[1], bytes)) {
        std::fprintf(report, "archivecheck: %s: cannot be read\narchivecheck: 1 faults\n", argv[1]);
        return 1;
    }
    const std::vector<contentcheck::CheckFault> faults =
        contentcheck::checkArchive(std::move(bytes));
    for (const contentcheck::CheckFault& fault : faults)
        std::fprintf(report, "archivecheck: %s\n", contentcheck::describe(fault).c_str());
    if (faults.empty())
        std::fprintf(report, "archivecheck: %s is complete\n", argv[1]);
    else
        std::fprintf(report, "archivecheck: %zu faults\n", faults.size());
    std::fclose(report);
    return faults.empty() ? 0 : 1;
}
