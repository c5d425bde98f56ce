// The build of the default archive:
//   archivebuild CONTENT_DIR OUTPUT
//       builds every entry from the sources of CONTENT_DIR (tools/content/ContentBuild.h) and
//       writes the archive to OUTPUT, whole or not at all
// A fault gives one line "archivebuild: FILE:LINE: fault" on standard error and exit status 1
// (2 for a bad command line).

#include "tools/content/ContentBuild.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: archivebuild CONTENT_DIR OUTPUT\n", stderr);
        return 2;
    }
    const std::string error = content::writeContentArchive(argv[1], argv[2]);
    if (error.empty()) return 0;
    std::fprintf(stderr, "archivebuild: %s\n", error.c_str());
    return 1;
}
