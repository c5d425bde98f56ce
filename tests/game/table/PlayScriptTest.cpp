/*
 * Tests play scripts at three levels: parsing text into commands or a fault, running them in this
 * process on the test variant, and starting the built program to check its exit status. The
 * in-process tests go through run(), which parses, runs and keeps the output and the status. A
 * test that wants a fixed deal fills the shared test_variant::s_layout before run(); with it
 * empty, the seed decides the deal.
 */
#include "runtime/StringConstants.h"
#include "tests/game/SeededGenerator.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TableFixture.h"
#include "tests/game/table/TestVariant.h"
#include "tools/playscript/PlayScript.h"
#include "tools/sprite/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The script reader on text, the runner on the test variant in this process, and the program
// as a user runs it.
class PlayScriptTest : public BuiltArchiveTest {
protected:
    void TearDown() override
    {
        // The layout is static and outlives the test; left filled, it would replace the seeded
        // deal of a later one.
        test_variant::s_layout.clear();
        BuiltArchiveTest::TearDown();
    }

    int run(const std::string& text)
    {
        playscript::Script script;
        // Checked before the capture starts, so a parse fault still reaches the test's own output.
        // An ASSERT cannot stand here, as it needs a function returning void.
        EXPECT_EQ(playscript::parseScript("test.play", text, script), "");
        m_parts = test_variant::parts();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status =
            playscript::runScript(script, {.outputFolder = m_out, .parts = &m_parts});
        // Both captures must be taken back before returning, or later output would stay hidden.
        m_stdout = testing::internal::GetCapturedStdout();
        m_stderr = testing::internal::GetCapturedStderr();
        return status;
    }

    GameParts m_parts;
    std::string m_out = testing::TempDir();
    std::string m_stdout;
    std::string m_stderr;
};

TEST_F(PlayScriptTest, BadScriptsNameTheirLine)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    // Too few values, too many, a word for a number and an unknown command; comment lines count in
    // the line number.
    const Case cases[] = {
        {"frames 3\njump 2\n", "s.play:2: unknown command 'jump'"},
        {"tap 10\n", "s.play:1: 'tap' takes 2..3 values"},
        {"# a comment\nframes x\n", "s.play:2: 'x' is no number"},
        {"seed 1 2\n", "s.play:1: 'seed' takes 1..1 values"},
    };
    for (const Case& c : cases) {
        playscript::Script script;
        EXPECT_EQ(playscript::parseScript("s.play", c.text, script), c.fault);
    }
    playscript::Script script;
    EXPECT_EQ(
        playscript::parseScript("s.play", "play klondike 1 2 # career\nkey select 3\n", script),
        "");
    ASSERT_EQ(script.commands.size(), 2u);
    // The variant's name becomes the number 20 in front of the values, and the trailing comment is
    // dropped.
    EXPECT_EQ(script.commands[0].numbers, (std::vector<std::int32_t>{20, 1, 2}));
    EXPECT_EQ(script.commands[1].text, "select");
}

TEST_F(PlayScriptTest, TheTestVariantIsPlayedToAWin)
{
    test_variant::s_layout = {"4:0* 2:0* A:0* 3:2*", "4:1*", "4:2* 3:1* 2:1* A:1*",
                              "4:3* 3:3* 3:0* 2:3* A:3* 2:2* A:2*"};
    // The taps lift 3:2 off the first column and lay it on the 4:1 of the second. The hash key
    // undoes that, and the 0 key plays on to the win.
    const int status = run("play klondike\nsettle 600\nexpect state 20\n"
                           "tap 120 180\nsettle\nexpect held 1\ntap 270 180\nsettle\n"
                           "expect held 0\nkey hash\nsettle\nkey 0 300\nexpect won 1\nprint\n"
                           "shot won.png\n");
    EXPECT_EQ(status, playscript::kPassed) << m_stderr;
    EXPECT_NE(m_stdout.find("won 1"), std::string::npos) << m_stdout;
    const sprite::PictureFile shot = sprite::readPng(m_out + "/won.png");
    EXPECT_EQ(shot.picture.width, 800);
    EXPECT_EQ(shot.picture.height, 480);
}

TEST_F(PlayScriptTest, AFailedExpectOrSettleExitsOneNamingItsLine)
{
    EXPECT_EQ(run("frames 2\nexpect state 99\n"), playscript::kFailed);
    EXPECT_NE(m_stderr.find("test.play:2: expected state 99, got 8"), std::string::npos)
        << m_stderr;
    test_variant::s_layout = {"3:2*", "4:1*", "2:0 2:3*", "2:1 2:2*"};
    // A limit of 1 is too short for what the tap sets moving, so the second settle fails; the
    // first, with 600, passes.
    EXPECT_EQ(run("play klondike\nsettle 600\ntap 120 180 1\nsettle 1\n"), playscript::kFailed);
    EXPECT_NE(m_stderr.find("test.play:4: the table did not settle"), std::string::npos)
        << m_stderr;
}

// The deal is the shuffle of seed 3 written out: sixteen draws, one a slot.
TEST_F(PlayScriptTest, TheSeedDecidesTheDeal)
{
    ASSERT_EQ(run("seed 3\nplay klondike\nsettle 600\n"), playscript::kPassed) << m_stderr;
    std::vector<std::int32_t> deck;
    for (std::int32_t i = 0; i < 16; ++i) {
        // Each suit gives A, 2, 3, 4 in that order, with ranks counted from 0 for a 2: i = 5 is
        // rank 0 of suit 1, the card 2:1.
        deck.push_back(card::make(i % 4 == 0 ? card::kAce : i % 4 - 1, i / 4));
    }
    Lcg generator(3);
    // Each draw takes the full range, not just the slots still to come; another range or order
    // would give another deal.
    for (std::int32_t i = 0; i < 16; ++i) std::swap(deck[i], deck[generator.between(0, 16)]);
    std::string expected;
    for (std::int32_t i = 0; i < 16; ++i) {
        // Four cards make a column, and only its last lies face up.
        expected += notation::wordOf(deck[i] | (i % 4 == 3 ? card::kFaceUp : 0));
        expected += i % 4 == 3 ? "\n" : " ";
    }
    // The dump goes on after the columns, so only its beginning is compared.
    EXPECT_EQ(test_variant::dump().substr(0, expected.size()), expected);
}

// The program: its example script writes an 800 x 480 picture and exits 0; a bad script
// exits 2 naming its line, and so does an archive that is none.
TEST(PlayScriptProgram, RunsTheExampleAndRefusesBadInput)
{
    const std::string out = testing::TempDir() + "playscript-out";
    std::filesystem::create_directories(out);
    const std::string tool = CARDORIA_PLAYSCRIPT;
    auto status = [](const std::string& command) {
        const int raw = std::system((command + " >/dev/null 2>&1").c_str());
        // A program ended by a signal has no exit status; -1 equals none of the expected values.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status(tool + " " + CARDORIA_PLAYSCRIPT_EXAMPLE + " --out " + out), 0);
    const sprite::PictureFile shot = sprite::readPng(out + "/first-question.png");
    EXPECT_EQ(shot.picture.width, 800);
    EXPECT_EQ(shot.picture.height, 480);

    const std::string bad = out + "/bad.play";
    std::FILE* file = std::fopen(bad.c_str(), "w");
    std::fputs("frames 1\nwobble\n", file);
    // Closing writes out the buffered text, which the program must find when it opens the file.
    std::fclose(file);
    EXPECT_EQ(status(tool + " " + bad), 2);
    // Here the script is good and the text file stands in the archive's place.
    EXPECT_EQ(status(tool + " " + CARDORIA_PLAYSCRIPT_EXAMPLE + " --archive " + bad), 2);
    EXPECT_EQ(status(tool), 2);
}

}  // namespace
