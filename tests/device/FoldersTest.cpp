/*
 * Checks how the host folders are chosen from environment variables, where the archive is looked
 * for, and how handset paths become host paths. The fixture saves the variables, gives each test a
 * root folder named after the process id, and afterwards restores and removes them. Tests set
 * CARDORIA_HOME before asking for a path when they need the installation folder below that root.
 */
#include "device/platform/Folders.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each case sets the three variables the installation folder depends on, then restores them.
class FoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied into a string because later setenv calls may invalidate the
            // pointer from getenv. An empty optional records an unset variable, which TearDown
            // must unset again rather than set to an empty text.
            m_saved.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        m_root = std::filesystem::temp_directory_path() / ("folders-" + std::to_string(getpid()));
    }

    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
        // The root was not created by SetUp; remove_all also accepts a folder that does not exist.
        std::filesystem::remove_all(m_root);
    }

    void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

    static constexpr const char* kVariables[] = {"CARDORIA_HOME", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::filesystem::path m_root;
};

TEST_F(FoldersTest, InstallFolderFollowsTheEnvironmentAndIsMade)
{
    set("HOME", m_root / "home");
    unsetenv("CARDORIA_HOME");
    unsetenv("XDG_DATA_HOME");
    // Each step sets a stronger variable while the weaker ones stay set: XDG_DATA_HOME beats HOME,
    // and CARDORIA_HOME beats both. The last is used as it stands, while the others have a
    // subfolder added.
    EXPECT_EQ(folders::installFolder(), (m_root / "home/.local/share/cardoria").string());
    set("XDG_DATA_HOME", m_root / "data");
    EXPECT_EQ(folders::installFolder(), (m_root / "data/cardoria").string());
    set("CARDORIA_HOME", m_root / "game");
    EXPECT_EQ(folders::installFolder(), (m_root / "game").string());
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "game"));
}

TEST_F(FoldersTest, ArchiveInTheInstallFolderComesFirst)
{
    set("CARDORIA_HOME", m_root / "game");
    // Asking for the installation folder also creates it, which the fopen below depends on.
    const std::string own = folders::installFolder() + "/data.bar";
    // As long as the file is missing, another place is answered. An empty file is then enough,
    // since existence decides and not content.
    EXPECT_NE(folders::archivePath(), own);
    std::FILE* file = std::fopen(own.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(folders::archivePath(), own);
}

// The player is told every place looked in, in the order they are tried.
TEST_F(FoldersTest, AMissingArchiveNamesEveryPlaceLookedIn)
{
    set("CARDORIA_HOME", m_root / "game");
    // On Linux this link names the running test program, whose folder is the second place in the
    // sentence.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The first two folders are known exactly; the build tree and install prefix differ between
    // machines, so patterns stand for them.
    const std::regex sentence("no data\\.bar found in the installation folder " +
                              (m_root / "game").string() + ", beside the program in " + program +
                              ", in the build tree at /.+/content or under the install prefix "
                              "at /.*share/cardoria");
    EXPECT_TRUE(std::regex_match(folders::missingArchiveSentence(), sentence))
        << folders::missingArchiveSentence();
}

TEST_F(FoldersTest, HandsetPathsMapOntoTheHost)
{
    // The handset's \temp folder becomes the temporary folder. Other paths keep their folders and
    // have backslashes turned into slashes.
    EXPECT_EQ(folders::hostPath("\\temp\\sound3.wav"), folders::temporaryFolder() + "/sound3.wav");
    EXPECT_EQ(folders::hostPath("/home/x/cardoria\\rms_settings.db"),
              "/home/x/cardoria/rms_settings.db");
    EXPECT_TRUE(std::filesystem::is_directory(folders::temporaryFolder()));
}

}  // namespace
