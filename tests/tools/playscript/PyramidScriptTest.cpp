/*
 * Boots the game on the built archive and drives it with text scripts until a Pyramid table is
 * dealt. Each test passes a script to run(), which parses it and plays it on a new Runner. The
 * script's own expect commands settle the outcome, and the test then checks the game's statics,
 * which keep their values after the Runner is gone.
 */
#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "runtime/lang/String.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// Pyramid over the default archive, dealt by scripts of the headless driver from the
// quick-play grid and from a career slot's level select.
namespace {

class PyramidScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("p.play", in);
        // ASSERT macros need a void function, so a read fault marks the test failed but the script
        // is still run.
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

// The example's road: the grid deals Pyramid; the softkey deals a stock card and undo takes
// it back.
TEST_F(PyramidScriptTest, TheQuickPlayGridDealsPyramid)
{
    std::ifstream file(CARDORIA_PLAYSCRIPT_EXAMPLES "/pyramid-from-the-grid.play");
    std::ostringstream text;
    text << file.rdbuf();
    const playscript::Outcome outcome = run(text.str());
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    const std::string printed = m_printed.str();
    EXPECT_NE(printed.find("pile 6: "), std::string::npos) << printed;
    // Printed while one card was out of the stock, hence 23 and a waste of 1; the statics below
    // are read after the undo, hence 24 and 0.
    EXPECT_NE(printed.find("stock 23: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("waste 1: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("passes 0 pick -1,-1\n"), std::string::npos) << printed;
    EXPECT_EQ(f.cGame_s_stockCount, 24);
    EXPECT_EQ(f.cGame_s_wasteCount, 0);
}

TEST_F(PyramidScriptTest, ACareerSlotDealsPyramid)
{
    // The deal in state 26 comes only after select leads to state 17 and the left softkey confirms
    // there.
    const playscript::Outcome outcome =
        run("frames 280\nexpect state 8\nplay 26 1 0\nuntil 9\nkey select\nframes 10\n"
            "expect state 17\nkey softleft\nframes 5\nsettle\nexpect state 26\n"
            "expect cursor 0,6\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(::statics().cGame_s_playMode, PLAY_MODE_CAREER);
    // A full stock: 52 cards less the 28 of a seven-row pyramid.
    EXPECT_EQ(::statics().cGame_s_stockCount, 24);
}

}  // namespace
