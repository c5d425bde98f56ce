#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "game/table/BonusRound.h"
#include "game/table/Cards.h"
#include "game/table/MemoryPairs.h"
#include "runtime/lang/String.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

// The career's memory pairs and bonus round over the default archive, played by scripts of
// the headless driver in career play: the grid as the table dump shows it, a perfect play by
// taps to the win, and two plain cards of the bonus round turned by keys to the fortune.
namespace {

constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class MemoryPairsScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("m.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    // Two taps on a cell of memory pairs: the first moves the cursor, the second turns it.
    static std::string turnCell(std::int32_t column, std::int32_t row)
    {
        const std::string tap = "tap " + std::to_string(memorypairs::kGridX + 140 * column + 28) +
                                " " + std::to_string(memorypairs::kGridY + 87 * row + 43) +
                                "\nsettle\n";
        return tap + tap;
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(MemoryPairsScriptTest, APerfectPlayByTapsWinsTheCareersMemoryPairs)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 32 1 1\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string printed = m_printed.str();
    EXPECT_NE(printed.find("table clock 90000\nrow 0: "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("*"), std::string::npos) << printed;
    std::map<std::int32_t, std::vector<std::int32_t>> cells;
    for (std::int32_t i = 0; i < 16; ++i) cells[memorypairs::cardAt(i / 4, i % 4)].push_back(i);
    std::string play;
    for (const auto& [card, at] : cells) {
        ASSERT_EQ(at.size(), 2u);
        for (const std::int32_t i : at) play += turnCell(i / 4, i % 4);
    }
    const playscript::Outcome outcome =
        run(play + "frames 600\nexpect state 141\nexpect cleared 16\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(::statics().cGame_s_winBonus, 4000);
}

// The offer's yes, the message's OK, the deal and the shuffle; then the test reads the grid
// and turns its first two plain cards by keys.
TEST_F(MemoryPairsScriptTest, TwoPlainCardsOfTheBonusRoundEndOnAFortune)
{
    ASSERT_EQ(run(std::string(kBoot) +
                  "seed 6\nplay 33 1 0\nframes 100\nexpect state 8\nkey select\nframes 20\n"
                  "expect state 109\nkey softleft\nframes 5\nsettle 600\nexpect state 33\ntable\n")
                  .status,
              playscript::kPassed)
        << m_printed.str();
    EXPECT_NE(m_printed.str().find("row 1: "), std::string::npos);
    const StaticFields& f = ::statics();
    const std::string select = "key select\nframes 12\nsettle\n";
    std::string keys;
    std::int32_t column = 0;
    std::int32_t turned = 0;
    for (std::int32_t i = 0; i < 6 && turned < 2; ++i) {
        if (card::rank(bonusround::cardAt(i / 2, i % 2)) == card::kJoker) continue;
        for (; column < i / 2; ++column) keys += "key right\nsettle\n";
        const bool last = ++turned == 2;
        if (i % 2 == 1) keys += "key down\nsettle\n";
        keys += last ? "key select\n" : select;
        if (i % 2 == 1 && !last) keys += "key up\nsettle\n";
    }
    const playscript::Outcome outcome = run(keys + "frames 20\nexpect state 109\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(f.cGame_s_messageReturnState, STATE_WORLD_VARIANTS);
    EXPECT_NE(f.cGame_s_drawnCardB, 0);
}

}  // namespace
