/*
 * Works out the directories the program uses: where it installs, where data.bar may lie, and a
 * scratch folder that lasts as long as the process. The choice falls from environment variables to
 * the password database, with an empty string passed along for "not found". archivePath and
 * missingArchiveSentence both start from archivePlaces, so the search and the message that reports
 * its failure name the same places in the same order.
 */
#include "device/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace folders {

namespace {

// A password database entry larger than this is taken as no entry.
constexpr std::size_t kLargestPasswordEntry = 1 << 20;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The home of the user in the password database; "" when there is none.
std::string passwordHome()
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    // ERANGE means the buffer is too small for the entry, so it doubles from 4096 bytes, at most
    // eight times, up to 1 << 20. Other errors end the loop at once.
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < kLargestPasswordEntry) {
        buffer.resize(buffer.size() * 2);
    }
    // A user without an entry gives error 0 and a null found, so both are tested.
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return "";
    // pw_dir points into buffer; the returned string copies it before the buffer is freed.
    return found->pw_dir;
}

std::string homeFolder()
{
    if (std::string home = environment("HOME"); !home.empty()) return home;
    return passwordHome();
}

std::string chooseInstallFolder()
{
    if (std::string home = environment("CARDORIA_HOME"); !home.empty()) return home;
    // Only the shared locations get a subfolder of their own; CARDORIA_HOME is taken exactly as
    // given. A variable set to "" counts as unset.
    if (std::string data = environment("XDG_DATA_HOME"); !data.empty()) return data + "/cardoria";
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.local/share/cardoria";
}

std::string programFolder()
{
    std::error_code error;
    // On Linux this link names the running executable, so the result depends neither on the
    // working directory nor on how the program was started.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : program.parent_path().string();
}

std::string folderOf(const char* path) { return std::filesystem::path(path).parent_path(); }

bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void removeTemporaryFolder()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing inside an exit handler, which
    // would terminate the program.
    std::filesystem::remove_all(temporaryFolder(), error);
}

}  // namespace

std::string installFolder()
{
    const std::string folder = chooseInstallFolder();
    if (folder.empty()) return folder;
    std::error_code error;
    // An existing folder is no error. The path is returned even if the folder could not be made.
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::vector<ArchivePlace> archivePlaces()
{
    return {
        {"in the installation folder", installFolder()},
        {"beside the program in", programFolder()},
        {"in the build tree at", folderOf(CARDORIA_BUILD_ARCHIVE)},
        {"under the install prefix at", folderOf(CARDORIA_INSTALLED_ARCHIVE)},
    };
}

std::string archivePath()
{
    for (const ArchivePlace& place : archivePlaces()) {
        const std::string path = place.folder + "/data.bar";
        // An empty folder would turn the path into "/data.bar" at the file system root, so it is
        // skipped.
        if (!place.folder.empty() && isFile(path)) return path;
    }
    return "";
}

std::string missingArchiveSentence()
{
    const std::vector<ArchivePlace> places = archivePlaces();
    std::string sentence = "no data.bar found";
    for (std::size_t i = 0; i < places.size(); ++i) {
        // With four places the separators are " ", ", ", ", " and " or ", which reads "a, b, c or
        // d".
        sentence += i == 0 ? " " : i + 1 == places.size() ? " or " : ", ";
        sentence += std::string(places[i].role) + " " + places[i].folder;
    }
    return sentence;
}

// Never destroyed: the exit handler that removes the folder reads it after the static
// destructors may have run.
const std::string& temporaryFolder()
{
    static const std::string& folder = *new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "cardoria-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so pattern then holds the real path. On
        // failure the empty string is kept for the whole run, with no second try.
        if (mkdtemp(pattern.data()) == nullptr) return std::string();
        // Registered only once the folder exists, so the exit handler never gets an empty name.
        std::atexit(removeTemporaryFolder);
        return pattern;
    }());
    return folder;
}

std::string hostPath(std::string_view handsetPath)
{
    std::string path(handsetPath);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    constexpr std::string_view kTemp = "/temp/";
    // The substring keeps the slash that ends the prefix: "\temp\a.wav" becomes the temporary
    // folder followed by "/a.wav".
    if (path.starts_with(kTemp)) return temporaryFolder() + path.substr(kTemp.size() - 1);
    return path;
}

}  // namespace folders
