// Plays a script on the game, for tests:
//   playscript SCRIPT [--archive FILE] [--home DIR] [--out DIR]
//       starts the game with the archive (the default archive the build made unless given)
//       in an installation folder of its own (DIR, or a fresh temporary one removed at the
//       end; saved data elsewhere is never touched), headless, and plays SCRIPT on it (the
//       commands are in tools/playscript/PlayScript.h); shots go to --out (".").
// The runtime's diagnostics go to standard error; standard output carries only `print` lines.
// Exit status 0 when the script played through, 1 for a failed expect or settle, 2 for a bad
// command line, script or archive; each fault names "SCRIPT:LINE" on standard error.

#include "device/io/ResourceOpener.h"
#include "engine/TesselConfig.h"
#include "game/core/GameClasses.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/NativeStack.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/command/CommandLog.h"
#include "tools/playscript/PlayScript.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Arguments {
    std::string script;
    std::string archive;
    std::string home;
    std::string out = ".";
};

bool parseArguments(int argc, char** argv, Arguments& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--archive" ? &a.archive
                             : arg == "--home"  ? &a.home
                             : arg == "--out"   ? &a.out
                                                : nullptr;
        if (value != nullptr && i + 1 < argc) {
            *value = argv[++i];
        } else if (value == nullptr && a.script.empty() && arg.rfind("--", 0) != 0) {
            a.script = arg;
        } else {
            return false;
        }
    }
    return !a.script.empty();
}

// The installation folder: the one given, or a fresh temporary one; the archive given
// becomes its "data.bar". "" when that fails, with the fault on standard error.
std::string prepareHome(const Arguments& a, bool& temporary)
{
    std::error_code error;
    std::string home = a.home;
    temporary = home.empty();
    if (temporary) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "playscript-XXXXXX").string();
        home = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    } else {
        std::filesystem::create_directories(home, error);
    }
    if (home.empty() || !std::filesystem::is_directory(home, error)) {
        std::fprintf(stderr, "playscript: cannot make the installation folder\n");
        return {};
    }
    if (a.archive.empty()) return home;
    std::vector<std::uint8_t> bytes;
    if (!archive::readFile(a.archive, bytes) || archive::readIndex(bytes).entries.empty()) {
        std::fprintf(stderr, "%s: not an archive the game can read\n", a.archive.c_str());
        return {};
    }
    std::filesystem::copy_file(a.archive, std::filesystem::path(home) / "data.bar",
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? std::string() : home;
}

int play(const playscript::Script& script, const std::string& out)
{
    installResourceArchive();
    setClassInitialisers({.configuration = &TesselConfig::staticInit, .game = &initGameClasses});
    auto application = std::make_unique<Application>();
    Application::setInstance(application.get());
    int status = playscript::kBadInput;
    if (application->init()) {
        loadStringConstants(Class::getResourceAsStream(newStringFromAscii("/constants.bin")));
        status = playscript::runScript(script, {.outputFolder = out});
        application->close();
    }
    Application::setInstance(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    CommandLog::install();
    Arguments a;
    if (!parseArguments(argc, argv, a)) {
        std::fputs("usage: playscript SCRIPT [--archive FILE] [--home DIR] [--out DIR]\n", stderr);
        return playscript::kBadInput;
    }
    playscript::Script script;
    if (std::string fault = playscript::readScript(a.script, script); !fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return playscript::kBadInput;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool temporary = false;
    const std::string home = prepareHome(a, temporary);
    if (home.empty()) return playscript::kBadInput;
    setenv("CARDORIA_HOME", home.c_str(), 1);
    const int status = play(script, a.out);
    std::error_code error;
    if (temporary) std::filesystem::remove_all(home, error);
    return status;
}
