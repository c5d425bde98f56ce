#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TestVariant.h"

#include <gtest/gtest.h>

#include <sstream>

// The table base's test variant over the default archive, driven by scripts: settle waits
// through the hand's actions, a touch's deferred select and the command queue.
namespace {

// From the start to the sound question, answered; then the variant's deal.
constexpr const char* kBootAndDeal =
    "frames 280\n"
    "expect state 8\n"
    "key select\n"
    "play 20\n"
    "settle\n";

class TestVariantScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        m_parts = test_variant::parts();
        installGameParts(&m_parts);
        ASSERT_NE(bootGame(), nullptr);
    }

    void TearDown() override
    {
        test_variant::s_layout.clear();
        BuiltArchiveTest::TearDown();
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("t.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    GameParts m_parts;
    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

// Column 0 is tapped at (120, 180), column 1 at (270, 180); the undo gives the dealt table
// back exactly.
TEST_F(TestVariantScriptTest, ALaidOutDealIsPlayedToAWinWithAnUndo)
{
    test_variant::s_layout = {"4:0* 2:0* A:0* 3:2*", "4:1*", "4:2* 3:1* 2:1* A:1*",
                              "4:3* 3:3* 3:0* 2:3* A:3* 2:2* A:2*"};
    const char* const move =
        "tap 120 180\nsettle\nexpect held 1\ntap 270 180\nsettle\n"
        "expect held 0\n";
    ASSERT_EQ(run(kBootAndDeal).status, playscript::kPassed);
    const std::string dealt = test_variant::dump();
    ASSERT_EQ(run(move).status, playscript::kPassed);
    const std::string moved = test_variant::dump();
    EXPECT_NE(moved, dealt);
    ASSERT_EQ(run("key hash\nsettle\n").status, playscript::kPassed);
    EXPECT_EQ(test_variant::dump(), dealt);
    ASSERT_EQ(run(move).status, playscript::kPassed);
    EXPECT_EQ(test_variant::dump(), moved);
    // The automatic moves win it; the end test then takes the won flag into the win animation.
    const playscript::Outcome outcome = run("key 0\nframes 250\nexpect state 223\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    EXPECT_EQ(statics().cGame_s_clearedCards, 16);
}

// The last drop leaves no move; the end test takes the lost flag into STATE_GAME_LOST.
TEST_F(TestVariantScriptTest, ADealWithNoMoveLeftIsLost)
{
    test_variant::s_layout = {"3:2*", "4:1*", "2:0 2:3*", "2:1 2:2*"};
    const playscript::Outcome outcome =
        run(std::string(kBootAndDeal) +
            "expect lost 0\ntap 120 180\nsettle\ntap 270 180\nframes 6\nexpect state 140\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
}

// The same seed deals the same columns, however long the boot took.
TEST_F(TestVariantScriptTest, TheSeedDecidesTheDeal)
{
    ASSERT_EQ(run(std::string("seed 7\n") + kBootAndDeal).status, playscript::kPassed);
    const std::string first = test_variant::dump();
    ASSERT_EQ(run("frames 5\nseed 7\nplay 20\nsettle\n").status, playscript::kPassed);
    EXPECT_EQ(test_variant::dump(), first);
    ASSERT_EQ(run("seed 8\nplay 20\nsettle\n").status, playscript::kPassed);
    EXPECT_NE(test_variant::dump(), first);
}

}  // namespace
