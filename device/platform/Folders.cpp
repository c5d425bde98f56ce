#include "device/platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace folders {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string chooseInstallFolder()
{
    if (std::string home = environment("CARDORIA_HOME"); !home.empty()) return home;
    if (std::string data = environment("XDG_DATA_HOME"); !data.empty()) return data + "/cardoria";
    return environment("HOME") + "/.local/share/cardoria";
}

bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void removeTemporaryFolder()
{
    std::error_code error;
    std::filesystem::remove_all(temporaryFolder(), error);
}

}  // namespace

std::string installFolder()
{
    const std::string folder = chooseInstallFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::string archivePath()
{
    for (std::string path : {installFolder() + "/data.bar", std::string(CARDORIA_BUILD_ARCHIVE),
                             std::string(CARDORIA_INSTALLED_ARCHIVE)}) {
        if (isFile(path)) return path;
    }
    return "";
}

// Never destroyed: the exit handler that removes the folder reads it after the static
// destructors may have run.
const std::string& temporaryFolder()
{
    static const std::string& folder = *new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "cardoria-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return std::string();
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
    if (path.starts_with(kTemp)) return temporaryFolder() + path.substr(kTemp.size() - 1);
    return path;
}

}  // namespace folders
