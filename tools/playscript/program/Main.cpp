// The play-script command:
//   playscript [--archive FILE] [--home DIR] [--out DIR] SCRIPT
// runs the game headless (SDL's dummy video and audio drivers) under a fake clock, one paint
// cycle a frame and 33 ms a frame, and drives it by the commands of SCRIPT (the grammar is at
// the top of tools/playscript/Script.h). The game reads the archive FILE, else the default
// archive; its installation folder is DIR, else a fresh temporary folder removed at the end;
// shots go into the folder --out names (made when missing; the current folder by default).
// print writes to standard output, the faults and the runtime's diagnostics go to standard
// error. Exit status 0 when every command ran; 1 when an expect or a settle failed or the game
// stopped; 2 for a bad command line, script, archive or output folder. A fault of the script
// or of its run names SCRIPT:LINE.

#include "runtime/NativeStack.h"
#include "tools/command/CommandLog.h"
#include "tools/playscript/Runner.h"
#include "tools/playscript/Script.h"
#include "tools/playscript/program/GameSession.h"
#include "tools/playscript/program/InstallFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string archive;
    std::string home;
    std::string out = ".";
    std::string script;
};

int usage()
{
    std::fputs("usage: playscript [--archive FILE] [--home DIR] [--out DIR] SCRIPT\n", stderr);
    return playscript::kBadInput;
}

int fail(int status, const std::string& message)
{
    std::fprintf(stderr, "playscript: %s\n", message.c_str());
    return status;
}

std::optional<Options> optionsOf(const std::vector<std::string>& args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string* value = args[i] == "--archive" ? &options.archive
                             : args[i] == "--home"  ? &options.home
                             : args[i] == "--out"   ? &options.out
                                                    : nullptr;
        if (value == nullptr) {
            if (!options.script.empty() || args[i].starts_with("--")) return std::nullopt;
            options.script = args[i];
        } else if (++i == args.size()) {
            return std::nullopt;
        } else {
            *value = args[i];
        }
    }
    if (options.script.empty()) return std::nullopt;
    return options;
}

// Everything the script needs around the game; the run itself is runGame's.
int run(const Options& options, const playscript::Script& script)
{
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (!std::filesystem::is_directory(options.out)) {
        return fail(playscript::kBadInput, options.out + ": no output folder");
    }
    const playscript::InstallFolder home(options.home);
    if (!home.fault().empty()) return fail(playscript::kBadInput, home.fault());
    if (!options.archive.empty()) {
        const std::string fault = home.placeArchive(options.archive);
        if (!fault.empty()) return fail(playscript::kBadInput, fault);
    }
    const playscript::Outcome outcome = playscript::runGame(script, options.out);
    if (outcome.status != playscript::kPassed) return fail(outcome.status, outcome.message);
    return playscript::kPassed;
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    CommandLog::install();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::optional<Options> options = optionsOf({argv + 1, argv + argc});
    if (!options) return usage();
    std::ifstream text(options->script);
    if (!text) return fail(playscript::kBadInput, options->script + ": cannot be read");
    const playscript::ScriptRead read = playscript::readScript(options->script, text);
    if (!read.fault.empty()) return fail(playscript::kBadInput, read.fault);
    return run(*options, read.script);
}
