#ifdef CARDORIA_PROGRAM

#include "ArchiveHome.h"

#include "tools/archive/ArchiveWriter.h"
#include "tools/pack/ConstantsWriter.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The program as a player starts it, on the headless drivers, in a fresh folder: what it
// showed on standard error, its log, and its exit status.
struct ProgramRun {
    int status = -1;  // -1: it did not end within the time allowed, or did not run
    std::string shown;
    std::string log;
};

// A change of the program's environment: a value, or none to unset the variable.
using Environment = std::map<std::string, std::optional<std::string>>;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> environmentWith(const Environment& changes)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // No fake stacks: the collector scans the real native stack.
    variables["ASAN_OPTIONS"] = "detect_stack_use_after_return=0";
    variables["SDL_AUDIODRIVER"] = "dummy";
    for (const auto& [name, value] : changes) {
        if (value) variables[name] = *value;
        else variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
    return result;
}

// Waits for the child, killing it after the time allowed: a start that goes on into the
// frame loop never ends on the dummy driver.
int waitOrKill(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program with the environment changed so, as user uid when one is given. Between
// fork and exec the child only makes system calls.
ProgramRun runProgram(const std::filesystem::path& scratch, const Environment& changes,
                      std::optional<uid_t> uid = std::nullopt)
{
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = CARDORIA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const std::filesystem::path shownPath = scratch / "shown.txt";
    const std::filesystem::path outputPath = scratch / "output.txt";
    const int shown = ::open(shownPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input, 0);
        dup2(output, 1);
        dup2(shown, 2);
        if (uid && (setgroups(0, nullptr) != 0 || setgid(*uid) != 0 || setuid(*uid) != 0)) {
            _exit(126);
        }
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    ::close(shown);
    ::close(output);
    ::close(input);
    ProgramRun run;
    if (child > 0) run.status = waitOrKill(child);
    run.shown = readText(shownPath);
    const auto home = changes.find("CARDORIA_HOME");
    if (home != changes.end() && home->second) {
        run.log = readText(std::filesystem::path(*home->second) / "stdout.txt");
    }
    return run;
}

// The string constants of the fixtures: the table the game reads, "/texts" naming the text
// pack; shorter tables end before that name.
std::vector<std::uint8_t> constants(std::size_t count)
{
    std::vector<std::string> texts(count);
    if (count > 90) texts[90] = "/texts";
    const pack::ConstantsFile file = pack::encodeConstants(texts);
    EXPECT_EQ(file.error, "");
    return file.bytes;
}

std::vector<archive::ArchiveEntry> bootEntries()
{
    return {
        {"constants.bin", constants(pack::kConstantCount)},
        {"texts", bytesOf("a text pack")},
        {"app.jad", bytesOf("MIDlet-Name: Cardoria\n")},
    };
}

std::vector<std::uint8_t> archiveBytes(const std::vector<archive::ArchiveEntry>& entries)
{
    return archive::buildArchive(entries).bytes;
}

std::vector<std::uint8_t> without(const char* name)
{
    std::vector<archive::ArchiveEntry> entries = bootEntries();
    std::erase_if(entries, [&](const archive::ArchiveEntry& entry) { return entry.name == name; });
    return archiveBytes(entries);
}

std::vector<std::uint8_t> cutShort()
{
    std::vector<std::uint8_t> bytes = archiveBytes(bootEntries());
    bytes.pop_back();
    return bytes;
}

std::vector<std::uint8_t> withShortConstants()
{
    std::vector<archive::ArchiveEntry> entries = bootEntries();
    entries[0].data = constants(90);
    return archiveBytes(entries);
}

// Each archive ends the start before the window opens: the message names the file and the
// fault, the log holds the same line, and the exit status is 1.
TEST(ProgramRun, AnArchiveTheBootCannotUseIsNamedAndEndsTheStart)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> archive;
        const char* fault;
    };
    const Case kCases[] = {
        {"empty", {}, "the file is empty"},
        {"garbage", bytesOf("this is not an archive\n"),
         "the index ends early, in entry 0 of 29800"},
        {"negative count", {0xFF, 0xFE, 0, 0}, "the entry count is negative"},
        {"cut", cutShort(), "entry 2 of 3 lies outside the file, which may be cut short"},
        {"no constants", without("constants.bin"), "the entry \"/constants.bin\" is missing"},
        {"short constants", withShortConstants(),
         "\"/constants.bin\" holds no constant 90, the text pack's name"},
        {"no text pack", without("texts"), "the entry \"/texts\" is missing"},
        {"no properties", without("app.jad"), "the entry \"/app.jad\" is missing"},
    };
    for (const Case& c : kCases) {
        ArchiveHome home;
        ArchiveHome::writeFile(home.archivePath(), c.archive);
        const ProgramRun run = runProgram(home.root(), {{"CARDORIA_HOME", home.home().string()}});
        const std::string line =
            "Cardoria: data.bar in " + home.home().string() + ": " + c.fault + "\n";
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.shown, line) << c.name;
        EXPECT_NE(run.log.find(line), std::string::npos) << c.name << ": " << run.log;
    }
}

// A folder that cannot hold the lock file is named with the reason, never taken for
// another instance; the cases fail for root too.
TEST(ProgramRun, AnInstallationFolderThatCannotBeUsedIsNamed)
{
    ArchiveHome home;
    const std::filesystem::path file = home.root() / "a file";
    ArchiveHome::writeFile(file, bytesOf("not a folder"));
    const std::filesystem::path link = home.root() / "link";
    std::filesystem::create_symlink(home.root() / "missing" / "target", link);
    struct Case {
        std::filesystem::path folder;
        const char* reason;
    };
    const Case kCases[] = {
        {file, "Not a directory"},
        {file / "below", "Not a directory"},
        {link, "No such file or directory"},
    };
    for (const Case& c : kCases) {
        const ProgramRun run = runProgram(home.root(), {{"CARDORIA_HOME", c.folder.string()}});
        EXPECT_EQ(run.status, 1) << c.folder;
        EXPECT_EQ(run.shown,
                  "Cardoria: cannot write to " + c.folder.string() + ": " + c.reason + "\n")
            << c.folder;
    }
}

// Without HOME the home comes from the password database, never the file system's root; a
// user it does not list cannot start. Runs the program as other users, which needs root.
TEST(ProgramRun, WithoutHomeTheUsersHomeComesFromThePasswordDatabase)
{
    const passwd* nobody = getpwnam("nobody");
    constexpr uid_t kUnlisted = 54321;
    if (geteuid() != 0 || nobody == nullptr || getpwuid(kUnlisted) != nullptr) {
        GTEST_SKIP() << "needs root, a user nobody and no user " << kUnlisted;
    }
    const std::filesystem::path nobodyFolder =
        std::filesystem::path(nobody->pw_dir) / ".local/share/cardoria";
    if (std::filesystem::exists(nobody->pw_dir)) GTEST_SKIP() << "nobody's home exists";
    ArchiveHome home;
    const Environment noHome = {
        {"CARDORIA_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};
    struct Case {
        uid_t uid;
        std::string shown;
    };
    const Case kCases[] = {
        {nobody->pw_uid,
         "Cardoria: cannot write to " + nobodyFolder.string() + ": No such file or directory\n"},
        {kUnlisted,
         "Cardoria: no home folder: HOME is not set and the password database has "
         "none for user 54321\n"},
    };
    for (const Case& c : kCases) {
        const ProgramRun run = runProgram(home.root(), noHome, c.uid);
        EXPECT_EQ(run.status, 1) << c.uid;
        EXPECT_EQ(run.shown, c.shown) << c.uid;
    }
}

// With no display and no driver asked for, SDL falls back to a text-mode driver (caca here,
// which opens on a known TERM) or fails: the program refuses to run unseen.
TEST(ProgramRun, WithoutADisplayTheStartIsRefused)
{
    ArchiveHome home;
    const ProgramRun run = runProgram(home.root(), {{"CARDORIA_HOME", home.home().string()},
                                                    {"SDL_VIDEODRIVER", std::nullopt},
                                                    {"DISPLAY", std::nullopt},
                                                    {"CACA_DRIVER", std::nullopt},
                                                    {"TERM", "xterm"}});
    const std::string line =
        "Cardoria: no display: start the game from a desktop session (DISPLAY is not set)\n";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.shown, line);
    EXPECT_NE(run.log.find(line), std::string::npos) << run.log;
}

}  // namespace

#endif
