#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <sstream>

// Flower garden over the default archive, by scripts of the headless driver: the seed-0 deal
// as the table dump shows it, and the deal reached from the quick-play grid and from a career
// slot.
namespace {

constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class FlowerGardenScriptTest : public BuiltArchiveTest {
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

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(FlowerGardenScriptTest, SeedZeroDealsTheTableTheDumpShows)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 29\nsettle\nkey 3\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string printed = m_printed.str();
    EXPECT_NE(printed.find("pile 0: 6:0* 6:2* 9:3* 9:1* T:1* 7:1* -"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("bouquet 16: 2:2* K:3* T:3* 9:2* A:1* 2:0* 9:0* 5:0* A:0* 3:2* 5:3* "
                           "K:2* 2:1* A:3* A:2* T:0* cursor 0\n"),
              std::string::npos)
        << printed;
}

// The grid's third row, second game; the game information's start, the loading tip and No to
// the lesson offer. A career deal of world 1 from its level select and confirmation.
TEST_F(FlowerGardenScriptTest, TheQuickPlayGridAndACareerSlotDealIt)
{
    const std::string grid =
        "key select\nframes 20\nkey select\nframes 20\nkey down\nkey select\nframes 20\n"
        "expect state 15\nkey select\nframes 10\nexpect state 1\nkey down\nframes 5\nkey "
        "down\nframes 5\nkey right\nframes 5\n"
        "key select\nframes 30\nexpect state 18\nkey softleft\nframes 150\ntap 400 240\n"
        "frames 30\nexpect state 8\ntap 400 312\nframes 30\nsettle\nexpect state 29\n";
    EXPECT_EQ(run(std::string(kBoot) + grid).status, playscript::kPassed) << m_printed.str();
    const std::string career =
        "seed 16\nplay 29 1 1\nuntil 9\nkey select\nframes 10\n"
        "expect state 17\nkey softleft\nframes 5\nsettle\nexpect state 29\n";
    EXPECT_EQ(run(career).status, playscript::kPassed) << m_printed.str();
}

}  // namespace
