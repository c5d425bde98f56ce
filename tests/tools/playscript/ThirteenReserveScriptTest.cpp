#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The thirteen-card reserve over the default archive, through scripts of the headless
// driver: the seed-0 deal as the table dump shows it, and the deals of the quick-play grid and
// of a career level.
namespace {

constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class ThirteenReserveScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("t.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(ThirteenReserveScriptTest, SeedZeroDealsTheTableTheDumpShows)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 28\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string printed = m_printed.str();
    for (const char* line :
         {"pile 0: 3:1*\n", "pile 3: 6:3*\n", "foundation 3: 2:3* - - ", "stock 34: 6:1* Q:3* ",
          "base rank 2\n",
          "cells: 6:0* 6:2* 9:3* 9:1* T:1* 7:1* Q:1* Q:0* 4:0* 4:1* 7:2* 3:3* 5:2*\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    }
}

// The example script's road from the start: the grid deals the game, and the stock turns.
TEST_F(ThirteenReserveScriptTest, TheQuickPlayGridDealsTheGame)
{
    std::ifstream file(CARDORIA_PLAYSCRIPT_EXAMPLES "/thirteen-reserve-from-the-grid.play");
    std::ostringstream text;
    text << file.rdbuf();
    const playscript::Outcome outcome = run(text.str());
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    EXPECT_EQ(f.cGame_s_stockCount + f.cGame_s_wasteCount, 34) << m_printed.str();
    EXPECT_LT(f.cGame_s_stockCount, 34) << m_printed.str();
}

// A career level of world 1 (the game's first slot) deals it through the level select and
// its confirmation.
TEST_F(ThirteenReserveScriptTest, ACareerLevelDealsTheGame)
{
    const playscript::Outcome outcome =
        run(std::string(kBoot) +
            "seed 0\nplay 28 1 1\nuntil 9\nkey select\nframes 10\nexpect state 17\n"
            "key softleft\nframes 5\nsettle\nexpect state 28\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(::statics().cGame_s_playMode, PLAY_MODE_CAREER);
}

}  // namespace
