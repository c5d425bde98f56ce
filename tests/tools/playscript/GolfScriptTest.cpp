/*
 * Drives the booted game with short text scripts and compares the table it leaves with a solver's
 * model of the same deal. Each script gets a new runner but acts on the same running game, so a
 * test can play one move, look at the game's static fields and go on from there. The dump and the
 * messages are gathered in one stream for the whole test. The solver both supplies the winning
 * line and confirms that the losing deal has none.
 */
#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "runtime/lang/String.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/GolfSolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// Golf over the default archive, played by scripts of the headless driver: the seed-0 deal
// as the table dump shows it, the solver's winning line as taps to "Play again?", and a deal
// without a win lost by the '0' key alone.
namespace {

// Goes ahead of a test's first script only, since later scripts carry on from where the game
// stands.
constexpr const char* kBoot = "frames 280\nexpect state 8\n";

// The game counts ranks from the Two at 0 up to the Ace, while the solver wants the Ace low: a Two
// becomes 2, a King 11 + 2 = 13 and the Ace 1.
std::int32_t solverRank(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    return r == card::kAce ? 1 : r + 2;
}

golfsolver::Position positionOfGame()
{
    const StaticFields& f = ::statics();
    golfsolver::Position p;
    for (std::int32_t j = 0; j < 7; ++j) {
        for (std::int32_t i = 0; i <= lastCardIndex(tablePile(j)); ++i) {
            p.columns[static_cast<std::size_t>(j)].push_back(solverRank(slotOf(tablePile(j), i)));
        }
    }
    // The undealt cards are the tail of the deck: with 52 cards and 16 left in stock, indices 36
    // to 51, in deck order.
    for (std::int32_t i = f.cGame_s_deckSize - f.cGame_s_stockCount; i < f.cGame_s_deckSize; ++i) {
        p.stock.push_back(solverRank(slotOf(f.cGame_s_deck, i)));
    }
    p.waste = solverRank(f.cGame_s_baseCard);
    return p;
}

class GolfScriptTest : public BuiltArchiveTest {
protected:
    // The base fixture must be set up before the game boots; a failed assertion here keeps the
    // test body from running.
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

    static std::string script(const golfsolver::Move& m)
    {
        // A turn taps the stock; a play taps the column, 90 pixels apart, so column 0 is at x 151
        // and column 6 at 691. Settling lets the move finish before the position is read.
        if (m.turn) return "tap 360 100\nsettle\n";
        return "tap " + std::to_string(151 + 90 * m.column) + " 200\nsettle\n";
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(GolfScriptTest, SeedZeroDealsTheTableTheDumpShows)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 0\nplay 21\nsettle\ntable\n").status,
              playscript::kPassed);
    const std::string printed = m_printed.str();
    EXPECT_NE(printed.find("pile 0: 6:0* 6:2* 9:3* 9:1* T:1*\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("pile 6: 4:3* 7:0* 8:1* K:0* 4:2*\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("stock 16: 2:2* K:3* "), std::string::npos) << printed;
    EXPECT_NE(printed.find("waste 1: 5:1*\n"), std::string::npos) << printed;
}

// The example script's road from the start: the grid deals Golf, and '0' acts on it.
TEST_F(GolfScriptTest, TheQuickPlayGridDealsGolf)
{
    std::ifstream file(CARDORIA_PLAYSCRIPT_EXAMPLES "/golf-from-the-grid.play");
    std::ostringstream text;
    text << file.rdbuf();
    const playscript::Outcome outcome = run(text.str());
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    // One press of '0' either plays a card, which leaves all 16 in stock, or turns one, which
    // leaves 15 and nothing cleared.
    const bool played = f.cGame_s_clearedCards == 1 && f.cGame_s_stockCount == 16;
    const bool turned = f.cGame_s_clearedCards == 0 && f.cGame_s_stockCount == 15;
    EXPECT_TRUE(played || turned) << m_printed.str();
}

TEST_F(GolfScriptTest, TheSolversLineIsWonByTaps)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 2\nplay 21\nsettle\n").status, playscript::kPassed);
    golfsolver::Position p = positionOfGame();
    golfsolver::Solver s;
    ASSERT_TRUE(s.solve(p));
    for (const golfsolver::Move& m : s.line()) {
        ASSERT_EQ(run(script(m)).status, playscript::kPassed);
        p.apply(m);
        // The winning move leaves the table state, so there is no position left to compare. Before
        // that, comparing after every move catches a tap that missed at the move where it
        // happened.
        if (!isTableState(::statics().cGame_s_state)) break;
        ASSERT_EQ(positionOfGame().key(), p.key()) << script(m) << m_printed.str();
    }
    const playscript::Outcome outcome =
        run("expect state 223\nframes 1000\nexpect state 141\nshot won.png\nkey select\n"
            "frames 10\nexpect state 8\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    EXPECT_EQ(::statics().cGame_s_dialogId, 13);
}

TEST_F(GolfScriptTest, ADealWithoutAWinIsLostByTheZeroKey)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 30\nplay 21\nsettle\n").status, playscript::kPassed);
    golfsolver::Solver s;
    // With no winning line, whatever '0' chooses must end in a loss.
    EXPECT_FALSE(s.solve(positionOfGame()));
    // Each move uses up a card, and 35 on the table plus 16 in stock allow at most 51, so 60
    // presses are enough and still bound the loop.
    for (std::int32_t n = 0; n < 60 && isTableState(::statics().cGame_s_state); ++n) {
        ASSERT_EQ(run("key 0\nsettle\n").status, playscript::kPassed);
    }
    const playscript::Outcome outcome = run("frames 30\nexpect state 140\nshot lost.png\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    EXPECT_EQ(logTextOf(::statics().cGame_s_messageText), "No moves left. Game over.");
}

}  // namespace
