#pragma once

#include "tools/archive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// A fresh installation folder for one test: CARDORIA_HOME points at it while the object lives,
// and it is removed with what it holds afterwards. Its path has upper-case letters, so a
// lower-cased folder path cannot go unnoticed.
class ArchiveHome {
public:
    ArchiveHome()
    {
        if (const char* home = std::getenv("CARDORIA_HOME")) m_saved = home;
        static int s_count = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("Archive-" + std::to_string(getpid()) + "-" + std::to_string(++s_count));
        m_home = m_root / "Home";
        std::filesystem::create_directories(m_home);
        setenv("CARDORIA_HOME", m_home.c_str(), 1);
    }

    ~ArchiveHome()
    {
        if (m_saved) setenv("CARDORIA_HOME", m_saved->c_str(), 1);
        else unsetenv("CARDORIA_HOME");
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    ArchiveHome(const ArchiveHome&) = delete;
    ArchiveHome& operator=(const ArchiveHome&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    // The folder that holds the installation folder, outside it.
    const std::filesystem::path& root() const { return m_root; }
    std::string archivePath() const { return (m_home / "data.bar").string(); }

    void writeArchive(const std::vector<archive::ArchiveEntry>& entries) const
    {
        ASSERT_EQ(archive::writeArchive(archivePath(), entries), "");
    }

    static void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::optional<std::string> m_saved;
    std::filesystem::path m_root;
    std::filesystem::path m_home;
};

inline std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}
