#include "tests/device/SoundFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

// The commands as a user runs them: standard output carries the result alone, standard error
// the diagnostics alone, and a run that succeeds says nothing else (the runtime's start and
// close lines belong in the game's log).
namespace {

struct CommandRun {
    int status;
    std::string output;
    std::string errors;
};

class CommandOutputTest : public testing::Test {
protected:
    // command with arguments (quoted as the shell reads them) through the shell.
    CommandRun run(const std::string& command)
    {
        const std::string output = m_folder.path("stdout");
        const std::string errors = m_folder.path("stderr");
        const int status = std::system((command + " >" + output + " 2>" + errors).c_str());
        const std::vector<std::uint8_t> out = readBytes(output);
        const std::vector<std::uint8_t> err = readBytes(errors);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                {out.begin(), out.end()},
                {err.begin(), err.end()}};
    }

    std::string path(const char* name) const { return m_folder.path(name); }

    ScratchFolder m_folder;
};

TEST_F(CommandOutputTest, EachCommandPrintsItsResultAloneAndDiagnosticsOnStandardError)
{
    const PcmShape shape{1, 22050, 16};
    writeBytes(path("tone.wav"), wavBytes(shape, tonePcm(shape, 2205, 440)));
    const std::string archive = CARDORIA_BUILT_ARCHIVE;
    const std::string font = path("font.spr") + " " + path("font.map") + " ";
    struct Case {
        std::string command;
        int status;
        std::string output;  // a pattern of the whole of standard output
        std::string errors;  // a pattern of the whole of standard error
    };
    const Case cases[] = {
        {std::string(CARDORIA_ARCHIVECHECK) + " " + archive, 0,
         "archivecheck: " + archive +
             " is complete \\(heap peaks: objects \\d+ %, buffers \\d+ %\\)\n",
         ""},
        {std::string(CARDORIA_ARCHIVECHECK) + " " + path("missing.bar"), 1,
         "archivecheck: " + path("missing.bar") + ": cannot be read\narchivecheck: 1 fault\n", ""},
        {std::string(CARDORIA_CONTACTSHEET) + " " + archive + " " + path("sheet.png"), 0, "", ""},
        {std::string(CARDORIA_SPRITETOOL) + " font " + CARDORIA_TEST_FONT + " 16 Kab " + font +
             "FFFFFF",
         0, "", ""},
        {std::string(CARDORIA_SPRITETOOL) + " frame " + path("font.spr") + " 2 " +
             path("frame.png"),
         0, "", ""},
        {std::string(CARDORIA_SPRITETOOL) + " text " + font + "'Kab' " + path("text.png"), 0, "",
         ""},
        // The characters that the font lacks are named; the text is drawn all the same.
        {std::string(CARDORIA_SPRITETOOL) + " text " + font + "'Kaz \xC3\xA9z' " +
             path("boxes.png"),
         0, "",
         "spritetool: " + path("font.spr") +
             " has no U\\+007A \"z\", U\\+00E9 \"\xC3\xA9\": drawn as boxes\n"},
        {std::string(CARDORIA_PLAYSOUND) + " " + path("tone.wav"), 0, "", ""},
    };
    for (const Case& c : cases) {
        const CommandRun result = run(c.command);
        EXPECT_EQ(result.status, c.status) << c.command << "\n" << result.errors;
        EXPECT_TRUE(std::regex_match(result.output, std::regex(c.output)))
            << c.command << "\nstandard output:\n"
            << result.output;
        EXPECT_TRUE(std::regex_match(result.errors, std::regex(c.errors)))
            << c.command << "\nstandard error:\n"
            << result.errors;
    }
    EXPECT_TRUE(std::filesystem::exists(path("boxes.png")));
}

}  // namespace
