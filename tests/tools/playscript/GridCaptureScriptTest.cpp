#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// Grid capture over the default archive, by scripts of the headless driver: the seed-0 deal
// as the table dump shows it (the stock from the deck's 16th card), and the quick-play grid's
// road to a deal.
namespace {

class GridCaptureScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("g.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(GridCaptureScriptTest, SeedZeroDealsTheTableTheDumpShows)
{
    ASSERT_EQ(run("frames 280\nexpect state 8\nseed 0\nplay 22\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string printed = m_printed.str();
    for (const char* line :
         {"row 0: 6:0* 6:2* 9:3* 9:1* T:1*\n", "row 2: 7:2* 3:3* 5:2* 3:1* 3:0*\n", "cleared 0\n",
          "stock 3: J:3* 6:3* 2:3*\n", "waste 0: -\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
    }
}

// The example script's road from the start: the grid's third game deals grid capture, and
// the hint key shows a capture.
TEST_F(GridCaptureScriptTest, TheQuickPlayGridDealsGridCapture)
{
    std::ifstream file(CARDORIA_PLAYSCRIPT_EXAMPLES "/grid-capture-from-the-grid.play");
    std::ostringstream text;
    text << file.rdbuf();
    const playscript::Outcome outcome = run(text.str());
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    EXPECT_TRUE(f.cGame_s_hintShown);
    EXPECT_EQ(f.cGame_s_stockCount, 3);
}

}  // namespace
