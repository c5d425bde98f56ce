#pragma once

#include <string>

namespace playscript {

// The installation folder of one run, which CARDORIA_HOME names for the run's lifetime: the
// folder asked for (made when missing, kept afterwards), or with none asked for a fresh
// temporary one, removed with what the game wrote into it. The player's own saved data is
// never read or written.
class InstallFolder {
public:
    explicit InstallFolder(const std::string& asked);
    ~InstallFolder();
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    // "" when the folder is usable, else why not.
    const std::string& fault() const { return m_fault; }
    const std::string& path() const { return m_path; }

    // The archive file as the folder's "data.bar" (a symbolic link, which the game reads
    // before any other archive); a link left there by an earlier run is replaced. "" or the
    // fault: the file is no regular file, or the folder holds a "data.bar" of its own.
    [[nodiscard]] std::string placeArchive(const std::string& archive) const;

private:
    std::string m_path;
    std::string m_fault;
    bool m_temporary = false;
};

}  // namespace playscript
