// The contact sheet of an archive:
//   contactsheet ARCHIVE OUT.png
//       draws, with the game's own readers and painting, every font of the archive (a line of
//       sample text in each palette) and every frame of every sprite item of its packs, in
//       sections labelled "pack/item" with the archive's font, into one PNG about 1600
//       pixels wide
// Errors give one line on standard error and exit status 1 (2 for a bad command line). The
// game's runtime writes its log to standard output.

#include "runtime/NativeStack.h"
#include "tools/contactsheet/ContactSheet.h"
#include "tools/sprite/PngFile.h"
#include "tools/spritetool/RuntimeSession.h"

#include <cstdio>
#include <string>

namespace {

void run(const std::string& archivePath, const std::string& pngPath)
{
    contactsheet::ArchiveOpener archive(archivePath);
    RuntimeSession runtime;
    if (!runtime.started()) throw contactsheet::Failure{"the game's runtime does not start"};
    archive.requireEntries();
    const sprite::Picture sheet = contactsheet::layOut(contactsheet::collectSections());
    if (std::string error = sprite::writePng(pngPath, sheet); !error.empty()) {
        throw contactsheet::Failure{error};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    if (argc != 3) {
        std::fputs("usage: contactsheet ARCHIVE OUT.png\n", stderr);
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const contactsheet::Failure& failure) {
        std::fprintf(stderr, "contactsheet: %s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
