// The sprite command:
//   spritetool font TTF SIZE CHARS SPRITE_OUT CHARMAP_OUT [COLOUR...]
//       writes a font sprite and its character map: the characters of CHARS (UTF-8) and the
//       space, SIZE pixels high, one palette per COLOUR (RRGGBB in hex; white when none)
//   spritetool frame SPRITE FRAME PNG_OUT [PALETTE]
//       draws frame FRAME of a sprite, as the game draws it, into a PNG of the frame's
//       rectangle on a transparent background
//   spritetool text SPRITE CHARMAP TEXT PNG_OUT [PALETTE]
//       draws a line of text (UTF-8, the game's escapes honoured) with a font, as the game
//       draws it, into a PNG of the text's measured size
// Prints nothing when it succeeds. Errors give one line on standard error and exit status 1
// (2 for a bad command line); the runtime's diagnostics go to standard error as well.

#include "runtime/NativeStack.h"
#include "tools/command/CommandLog.h"
#include "tools/spritetool/RuntimeSession.h"
#include "tools/spritetool/SpriteTool.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fputs(
        "usage: spritetool font TTF SIZE CHARS SPRITE_OUT CHARMAP_OUT [COLOUR...] | "
        "spritetool frame SPRITE FRAME PNG_OUT [PALETTE] | "
        "spritetool text SPRITE CHARMAP TEXT PNG_OUT [PALETTE]\n",
        stderr);
    return 2;
}

void run(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "font") return spritetool::fontCommand(args);
    RuntimeSession runtime;
    if (!runtime.started()) throw spritetool::Failure{"the game's runtime does not start"};
    if (command == "frame") return spritetool::frameCommand(args);
    if (command == "text") return spritetool::textCommand(args);
    throw spritetool::UsageError{};
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    CommandLog::install();
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        run(args.empty() ? "" : args[0], {args.begin() + (args.empty() ? 0 : 1), args.end()});
    } catch (const spritetool::UsageError&) {
        return usage();
    } catch (const spritetool::Failure& failure) {
        std::fprintf(stderr, "spritetool: %s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
