#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "runtime/lang/String.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/SpiderLines.h"
#include "tests/game/table/SpiderPosition.h"

#include <gtest/gtest.h>

#include <sstream>

// Spider over the default archive, played by scripts of the headless driver: seed 0's deal as
// the table dump shows it, and the recorded lines as taps to "You won!" and to the lost
// screen.
namespace {

// From the start to the sound question, left unanswered: the scripts load the table over it.
constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class SpiderScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("s.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    static std::string tapColumn(std::int32_t j)
    {
        return "tap " + std::to_string(123 + 64 * j) + " 170\nsettle\n";
    }

    // One move as taps: the stock for a row deal; a run's further cards lifted with the down
    // key.
    static std::string script(const spider_solver::Position& p, const spider_solver::Move& m)
    {
        if (m.deal) return "tap 110 100\nsettle\n";
        std::string text = tapColumn(m.from);
        const auto n =
            static_cast<std::int32_t>(p.columns[static_cast<std::size_t>(m.from)].size()) - m.index;
        for (std::int32_t k = 1; k < n; ++k) text += "key down\nsettle\n";
        return text + tapColumn(m.to);
    }

    // The line from the seed's deal; after every move the game's table is the line's.
    void playLine(std::int64_t seed, const char* line)
    {
        ASSERT_EQ(
            run(std::string(kBoot) + "seed " + std::to_string(seed) + "\nplay 30\nsettle\n").status,
            playscript::kPassed);
        spider_solver::Position p = spider_solver::positionOfGame();
        std::int32_t n = 0;
        for (const spider_solver::Move& m : spider_solver::lineOf(line)) {
            ASSERT_EQ(run(script(p, m)).status, playscript::kPassed) << "move " << n;
            p.apply(m);
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(spider_solver::positionOfGame().key(), p.key()) << "move " << n;
            ++n;
        }
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(SpiderScriptTest, SeedZerosDealIsDumpedAsDealt)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 30\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string dump = m_printed.str();
    EXPECT_NE(dump.find("\npile 0: 2:2 2:0 K:2 8:2 5:0 7:2*\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\npile 9: 8:2 3:2 4:0 6:0 8:2*\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nstock 50: 8:2 5:2 9:2 "), std::string::npos) << dump;
}

TEST_F(SpiderScriptTest, TheRecordedWinIsPlayedByTaps)
{
    playLine(spider_solver::kWinningSeed, spider_solver::kWinningLine);
    const playscript::Outcome outcome =
        run("expect state 223\nframes 1500\nexpect state 141\nframes 2\nprint\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    EXPECT_EQ(logTextOf(::statics().cGame_s_messageText), "You won!");
}

TEST_F(SpiderScriptTest, TheRecordedLossIsPlayedByTaps)
{
    playLine(spider_solver::kLosingSeed, spider_solver::kLosingLine);
    const playscript::Outcome outcome = run("frames 30\nexpect state 140\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
}

}  // namespace
