#include "tests/device/SoundFixture.h"
#include "tools/sprite/PngFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The playscript command as a user runs it: over the default archive the build made, with
// a home and a temporary folder of the test's own, so the test sees everything a run leaves.
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status;
    std::string output;
    std::string errors;
};

class PlayscriptProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(path("home"));
        fs::create_directories(path("tmp"));
    }

    std::string path(const std::string& name) const { return m_folder.path(name.c_str()); }

    void writeScript(const std::string& name, const std::string& text)
    {
        std::ofstream(path(name)) << text;
    }

    // The command with arguments, under a player's home and a temporary folder of the test's
    // (and, in a sanitizer build, without fake stacks, which the collector's scan cannot see,
    // and with the project's leak suppressions).
    ProgramRun run(const std::string& arguments)
    {
        const std::string command =
            "cd " + m_folder.path("") +
            " && env -u CARDORIA_HOME -u XDG_DATA_HOME HOME=" + path("home") +
            " TMPDIR=" + path("tmp") +
            " ASAN_OPTIONS=detect_stack_use_after_return=0"
            " LSAN_OPTIONS=suppressions=" CARDORIA_LEAK_SUPPRESSIONS " " CARDORIA_PLAYSCRIPT " " +
            arguments + " >" + path("stdout") + " 2>" + path("stderr");
        const int status = std::system(command.c_str());
        const std::vector<std::uint8_t> out = readBytes(path("stdout"));
        const std::vector<std::uint8_t> err = readBytes(path("stderr"));
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                {out.begin(), out.end()},
                {err.begin(), err.end()}};
    }

    void expectFrameShot(const std::string& file)
    {
        const sprite::PictureFile shot = sprite::readPng(file);
        EXPECT_EQ(shot.error, "") << file;
        EXPECT_EQ(shot.picture.width, 800) << file;
        EXPECT_EQ(shot.picture.height, 480) << file;
    }

    // The player's home and the temporary folder hold nothing after a run.
    void expectNothingLeftBehind()
    {
        EXPECT_TRUE(fs::is_empty(path("home")));
        EXPECT_TRUE(fs::is_empty(path("tmp")));
    }

    ScratchFolder m_folder;
};

TEST_F(PlayscriptProgramTest, ShotsAreFramesOf800By480AndPrintIsTheOnlyOutput)
{
    writeScript("s.play", "frames 3\nshot first.png\nprint\nexpect frame 3\n");
    const ProgramRun result = run("--out shots s.play");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.substr(0, 14), "frame 3 state ");
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1);
    expectFrameShot(path("shots/first.png"));
    expectNothingLeftBehind();
}

// A home asked for is used and kept; the player's own stays untouched.
TEST_F(PlayscriptProgramTest, AHomeAskedForIsKept)
{
    writeScript("s.play", "frames 2\n");
    const ProgramRun result = run("--home chosen --archive " CARDORIA_BUILT_ARCHIVE " s.play");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(fs::is_symlink(path("chosen/data.bar")));
    EXPECT_EQ(run("--home chosen --archive " CARDORIA_BUILT_ARCHIVE " s.play").status, 0);
    expectNothingLeftBehind();
}

TEST_F(PlayscriptProgramTest, FaultsGiveTheirStatusNamingScriptAndLine)
{
    writeScript("bad.bar", "not an archive");
    writeScript("expect.play", "frames 2\nexpect state 7\nshot never.png\n");
    writeScript("settle.play", "# no table is played\nsettle 4\n");
    writeScript("bad.play", "frames 1\nfly 3\n");
    writeScript("s.play", "frames 1\n");
    fs::create_directories(path("own"));
    writeScript("own/data.bar", "the home's own archive");
    struct Case {
        std::string arguments;
        int status;
        std::string errors;  // how standard error's last line starts
    };
    const Case cases[] = {
        {"expect.play", 1, "playscript: expect.play:2: expected state 7, found "},
        {"settle.play", 1, "playscript: settle.play:2: not settled after 4 frames: frame 4 "},
        {"bad.play", 2, "playscript: bad.play:2: no command \"fly\""},
        {"--archive bad.bar s.play", 2, "playscript: s.play:1: data.bar in "},
        {"--archive missing.bar s.play", 2, "playscript: missing.bar: no such archive file"},
        {"--home own --archive bad.bar s.play", 2,
         "playscript: " + path("own") + " holds a data.bar of its own"},
        {"missing.play", 2, "playscript: missing.play: cannot be read"},
        {"--out s.play", 2, "usage: playscript "},
        {"s.play more.play", 2, "usage: playscript "},
        {"--speed 2 s.play", 2, "usage: playscript "},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.errors;
        const std::size_t last = result.errors.rfind('\n', result.errors.size() - 2);
        const std::string line = result.errors.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_EQ(line.substr(0, c.errors.size()), c.errors) << c.arguments;
        EXPECT_EQ(result.output, "") << c.arguments;
    }
    EXPECT_FALSE(fs::exists(path("never.png")));
    expectNothingLeftBehind();
}

// The README's example.
TEST_F(PlayscriptProgramTest, TheExampleBootsToTheSoundQuestionAndAnswersIt)
{
    const ProgramRun result =
        run("--out shots " CARDORIA_PLAYSCRIPT_EXAMPLES "/sound-question.play");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(
        result.output,
        "frame 280 state 8 phase 1 playphase 0 zone 0 cursor 0,0 held 0 cleared 0 won 0 lost 0\n"
        "frame 302 state 5 phase 1 playphase 0 zone 0 cursor 0,0 held 0 cleared 0 won 0 lost 0\n");
    expectFrameShot(path("shots/sound-question.png"));
    expectFrameShot(path("shots/after-sound-question.png"));
    expectNothingLeftBehind();
    // The frame the boot test pins, to the pixel: the driver runs the frames the game runs.
    const sprite::PictureFile shot = sprite::readPng(path("shots/sound-question.png"));
    const sprite::PictureFile golden =
        sprite::readPng(CARDORIA_GAME_GOLDEN_DIR "/sound-question.png");
    ASSERT_EQ(golden.error, "");
    EXPECT_TRUE(shot.picture.argb == golden.picture.argb);
}

// The table command's block: "table clock MS" and the places after it, up to the next block.
std::vector<std::string> tableBlocks(const std::string& output)
{
    std::vector<std::string> blocks;
    for (std::size_t at = output.find("table clock"); at != std::string::npos;) {
        const std::size_t next = output.find("table clock", at + 1);
        blocks.push_back(output.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return blocks;
}

// From the start: the title, the main menu, quick play, a seeded Klondike deal with moves and
// a held card, the pause menu's main menu with the save, the main menu again, quick play and
// the resume question's yes: the table comes back as it was left, clock and hand included.
TEST_F(PlayscriptProgramTest, AGameKeptThroughThePauseMenuComesBackTheSame)
{
    const ProgramRun result =
        run("--out shots " CARDORIA_PLAYSCRIPT_EXAMPLES "/save-and-resume.play");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> blocks = tableBlocks(result.output);
    ASSERT_EQ(blocks.size(), 2u) << result.output;
    EXPECT_EQ(blocks[1], blocks[0]);
    EXPECT_NE(blocks[0].find("\nheld 1: "), std::string::npos) << blocks[0];
    expectFrameShot(path("shots/resume-question.png"));
    expectNothingLeftBehind();
}

// From the start: the main menu's Extras, a tap into the gallery and one into the
// achievements, each back to the extras menu, and back to the main menu.
TEST_F(PlayscriptProgramTest, TheExtrasScreensOpenAndLeadBack)
{
    const ProgramRun result =
        run("--out shots " CARDORIA_PLAYSCRIPT_EXAMPLES "/extras-from-the-main-menu.play");
    ASSERT_EQ(result.status, 0) << result.errors;
    for (const char* shot : {"extras-menu", "puzzle-gallery", "achievements"}) {
        expectFrameShot(path(std::string("shots/") + shot + ".png"));
    }
    expectNothingLeftBehind();
}

// Two runs on one installation folder: the first ends as the window's close ends the
// program, with a deal running; the second finds it offered at quick play and resumes it.
TEST_F(PlayscriptProgramTest, ADealLeftByClosingIsResumedByTheNextRun)
{
    const std::string home = "--home chosen --archive " CARDORIA_BUILT_ARCHIVE " ";
    const ProgramRun first = run(home + CARDORIA_PLAYSCRIPT_EXAMPLES "/close-with-a-deal.play");
    ASSERT_EQ(first.status, 0) << first.errors;
    const ProgramRun second = run(home + CARDORIA_PLAYSCRIPT_EXAMPLES "/resume-after-close.play");
    ASSERT_EQ(second.status, 0) << second.errors;
    const std::vector<std::string> left = tableBlocks(first.output);
    const std::vector<std::string> resumed = tableBlocks(second.output);
    ASSERT_EQ(left.size(), 1u) << first.output;
    ASSERT_EQ(resumed.size(), 1u) << second.output;
    EXPECT_EQ(resumed[0], left[0]);
}

// A career deal from its level select through the confirmation, ended from the pause menu:
// the results, then the world map.
TEST_F(PlayscriptProgramTest, ACareerDealGoesFromItsLevelSelectBackToTheMap)
{
    const ProgramRun result = run(CARDORIA_PLAYSCRIPT_EXAMPLES "/career-level-to-map.play");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.output.find(" state 7 phase 1 "), std::string::npos) << result.output;
    expectNothingLeftBehind();
}

// The shot equals the golden picture; CARDORIA_WRITE_GOLDEN=1 makes the shot the golden.
void expectGoldenShot(const std::string& shot, const std::string& name)
{
    const std::string golden = CARDORIA_GAME_GOLDEN_DIR "/" + name + ".png";
    const char* rewrite = std::getenv("CARDORIA_WRITE_GOLDEN");
    if (rewrite != nullptr && *rewrite == '1') {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        return;
    }
    const sprite::PictureFile seen = sprite::readPng(shot);
    const sprite::PictureFile expected = sprite::readPng(golden);
    ASSERT_EQ(expected.error, "") << golden;
    EXPECT_TRUE(seen.picture.argb == expected.picture.argb) << shot << " differs from " << golden;
}

// The text viewer's page (x 104..643, y 156..394) of a frame shot.
std::vector<std::uint32_t> pageOf(const sprite::Picture& frame)
{
    std::vector<std::uint32_t> page;
    for (std::int32_t y = 156; y < 394 && frame.width == 800; ++y) {
        const auto row = frame.argb.begin() + y * 800;
        page.insert(page.end(), row + 104, row + 643);
    }
    return page;
}

// Two runs on one installation folder on two days: the first day's deal is on its page; the
// next day starts a fresh page, and its day before is the first day's page from the history.
// The settings record on disk after the options' two switches: the companion (byte 6) and the
// card preview (byte 7) off, every other byte its default, the count-down (byte 8) off.
TEST_F(PlayscriptProgramTest, TheOptionsStoreEachSwitchInTheSettingsRecord)
{
    fs::create_directories(path("shots"));
    const ProgramRun result = run("--home chosen --out shots --archive " CARDORIA_BUILT_ARCHIVE
                                  " " CARDORIA_PLAYSCRIPT_EXAMPLES "/options-toggles.play");
    ASSERT_EQ(result.status, 0) << result.errors;
    std::ifstream record(path("chosen/rms_settings.rms_1.rms"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(record), {}};
    const std::vector<std::uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(bytes, expected);
}

TEST_F(PlayscriptProgramTest, TheDiaryKeepsTheDaysOfTwoRuns)
{
    const std::string options = "--home chosen --out shots --archive " CARDORIA_BUILT_ARCHIVE " ";
    fs::create_directories(path("shots"));
    const ProgramRun first = run(options + CARDORIA_PLAYSCRIPT_EXAMPLES "/diary-first-day.play");
    ASSERT_EQ(first.status, 0) << first.errors;
    const ProgramRun second = run(options + CARDORIA_PLAYSCRIPT_EXAMPLES "/diary-next-day.play");
    ASSERT_EQ(second.status, 0) << second.errors;
    expectGoldenShot(path("shots/diary-first-day.png"), "diary-first-day");
    expectGoldenShot(path("shots/diary-next-day.png"), "diary-next-day");
    const sprite::PictureFile day = sprite::readPng(path("shots/diary-first-day.png"));
    const sprite::PictureFile before = sprite::readPng(path("shots/diary-day-before.png"));
    EXPECT_TRUE(pageOf(day.picture) == pageOf(before.picture));
    const sprite::PictureFile last = sprite::readPng(path("shots/diary-statistics-last.png"));
    const sprite::PictureFile first12 = sprite::readPng(path("shots/diary-statistics-first.png"));
    EXPECT_FALSE(last.picture.argb == first12.picture.argb);
}

}  // namespace
