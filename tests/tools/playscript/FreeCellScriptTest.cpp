#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// FreeCell over the default archive, played by scripts of the headless driver: seed 0's deal
// as the table dump shows it, in quick play and in a career world, and the example's road
// from the quick-play grid.
namespace {

constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class FreeCellScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("f.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    // Column 0 keeps its seven cards (its Ace lies under the Two); the pass sent the Aces at
    // the ends of columns 1 and 2, and what followed them.
    void expectSeedZeroTable()
    {
        const std::string printed = m_printed.str();
        EXPECT_NE(printed.find("pile 0: 6:0* 4:0* 6:3* K:1* 8:1* A:1* 2:1* - -"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("pile 2: 9:3* 7:2* 6:1* 8:3* 4:2* 9:0* - -"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("cells: - - - -\n"), std::string::npos) << printed;
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(FreeCellScriptTest, SeedZeroDealsTheTableTheDumpShows)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 24\nsettle\ntable\n").status,
              playscript::kPassed);
    expectSeedZeroTable();
}

// A career deal starts at its level select; its first level's confirmation deals the table.
// The deal's pass alone meets challenges and reaches the level's target of four cards: their
// notices and the target's message come over the table, and their OKs lead back to it.
TEST_F(FreeCellScriptTest, ACareerLevelDealsSeedZero)
{
    ASSERT_EQ(run(std::string(kBoot) +
                  "seed 0\nplay 24 1 0\nuntil 9\nkey select\nframes 10\nexpect state 17\n"
                  "key softleft\nframes 30\n")
                  .status,
              playscript::kPassed);
    const StaticFields& f = ::statics();
    std::int32_t shown = 0;
    for (std::int32_t n = 0;
         n < 8 && (f.cGame_s_state != STATE_FREECELL || f.cGame_s_commandPending); ++n) {
        if (f.cGame_s_state == STATE_NOTICE || f.cGame_s_state == STATE_MESSAGE) {
            ++shown;
            ASSERT_EQ(run("key select\n").status, playscript::kPassed);
        }
        ASSERT_EQ(run("frames 60\n").status, playscript::kPassed);
    }
    EXPECT_GT(shown, 0);
    const playscript::Outcome outcome = run("settle\nexpect state 24\ntable\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_CAREER);
    expectSeedZeroTable();
}

TEST_F(FreeCellScriptTest, TheQuickPlayGridDealsFreeCell)
{
    std::ifstream file(CARDORIA_PLAYSCRIPT_EXAMPLES "/freecell-from-the-grid.play");
    std::ostringstream text;
    text << file.rdbuf();
    const playscript::Outcome outcome = run(text.str());
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    EXPECT_TRUE(card::present(slotOf(f.cGame_s_freeCells, 0))) << m_printed.str();
    EXPECT_EQ(f.cGame_s_heldCount, 0);
}

}  // namespace
