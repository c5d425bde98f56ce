/*
 * Prepares the folder for one run, publishes its path in the environment and deletes it at the end
 * if it was a temporary one. The constructor leaves its failures in m_fault, so fault() has to be
 * checked before placeArchive is used.
 */
#include "tools/playscript/program/InstallFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace playscript {

namespace fs = std::filesystem;

InstallFolder::InstallFolder(const std::string& asked)
{
    std::error_code error;
    if (asked.empty()) {
        std::string pattern = (fs::temp_directory_path(error) / "playscript-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the real path can be read from it
        // afterwards.
        m_temporary = mkdtemp(pattern.data()) != nullptr;
        if (!m_temporary) m_fault = "no temporary installation folder can be made";
        m_path = pattern;
    } else {
        m_path = fs::absolute(asked, error).string();
        fs::create_directories(m_path, error);
        if (!fs::is_directory(m_path)) m_fault = asked + " is no folder and cannot be made one";
    }
    if (m_fault.empty()) setenv("CARDORIA_HOME", m_path.c_str(), 1);
}

InstallFolder::~InstallFolder()
{
    if (!m_temporary) return;
    std::error_code error;
    fs::remove_all(m_path, error);
}

std::string InstallFolder::placeArchive(const std::string& archive) const
{
    std::error_code error;
    if (!fs::is_regular_file(archive, error)) return archive + ": no such archive file";
    const fs::path link = fs::path(m_path) / "data.bar";
    // symlink_status looks at the link and not its target, so a dangling link is found and removed
    // too.
    if (fs::is_symlink(fs::symlink_status(link, error))) fs::remove(link, error);
    if (fs::exists(fs::symlink_status(link, error))) {
        return m_path + " holds a data.bar of its own";
    }
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder.
    fs::create_symlink(fs::absolute(archive, error), link, error);
    if (error) return link.string() + ": " + error.message();
    return "";
}

}  // namespace playscript
