/*
 * Plays Klondike deals by turning solver moves into taps and keys, and checks the game against the
 * solver's model after each one. The scripts of a test share one running game, so its static
 * fields can be read, and for the timed deal also set, between two runs. The model has to be
 * advanced in step with the taps, because a move is translated from the position before it.
 */
#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "runtime/lang/String.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/KlondikePosition.h"

#include <gtest/gtest.h>

#include <sstream>

// Klondike over the default archive, played by scripts of the headless driver: the solver's
// winning line as taps to "Play again?", and a deal it finds no line for, which never ends
// untimed and runs out of time timed.
namespace {

// From the start to the sound question, left unanswered: the scripts load the table over it.
constexpr const char* kBoot = "frames 280\nexpect state 8\n";

// Boots a fresh game for each test and keeps the printed output of all its scripts together for
// failure messages.
class KlondikeScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("k.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    // Columns are 90 pixels apart: column 0 is tapped at x 129, column 6 at 669.
    static std::string tapColumn(std::int32_t j)
    {
        return "tap " + std::to_string(129 + 90 * j) + " 160\nsettle\n";
    }

    // One solver move as taps (a run's further cards lifted with the down key).
    static std::string script(const solver::Position& p, const solver::Move& m)
    {
        using solver::Kind;
        const std::string stock = "tap 117 100\nsettle\n";
        const std::string waste = "tap 177 100\nsettle\n";
        // One point serves every move to the foundations; the move's own target is not used for
        // it.
        const std::string foundation = "tap 300 100\nsettle\n";
        switch (m.kind) {
        case Kind::Draw:
        // Drawing and turning the waste back over are the same tap on the stock.
        case Kind::Recycle: return stock;
        case Kind::WasteToColumn: return waste + tapColumn(m.to);
        case Kind::WasteToFoundation: return waste + foundation;
        case Kind::ColumnToFoundation: return tapColumn(m.from) + foundation;
        default: {
            std::string text = tapColumn(m.from);
            // The number of cards moved, from the run's first card to the column's end: index 4 in
            // a column of 7 gives 3. The tap lifts the end card, so the loop adds two down keys.
            const auto n =
                static_cast<std::int32_t>(p.columns[static_cast<std::size_t>(m.from)].size()) -
                m.index;
            for (std::int32_t k = 1; k < n; ++k) text += "key down\nsettle\n";
            return text + tapColumn(m.to);
        }
        }
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(KlondikeScriptTest, TheSolversLineIsWonByTaps)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 16\nplay 20\nsettle\n").status, playscript::kPassed);
    solver::Position p = solver::positionOfGame();
    solver::Solver s(300000);
    ASSERT_TRUE(s.solve(p));
    std::int32_t n = 0;
    for (const solver::Move& m : s.line()) {
        // Must come before the move is applied, since the run's length is taken from the column as
        // it still stands.
        const std::string move = script(p, m);
        ASSERT_EQ(run(move).status, playscript::kPassed);
        p.apply(m);
        // Once the game is won it is no longer in a table state, and the rest of the line has
        // nothing to act on.
        if (!isTableState(::statics().cGame_s_state)) break;
        ASSERT_EQ(solver::positionOfGame().key(), p.key()) << "move " << n << ":\n"
                                                           << move << m_printed.str();
        ++n;
    }
    std::string text =
        "expect state 223\nframes 1000\nexpect state 141\nshot won.png\nkey select\n"
        "frames 10\nexpect state 8\n";
    const playscript::Outcome outcome = run(text);
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    EXPECT_EQ(::statics().cGame_s_dialogId, 13);
}

TEST_F(KlondikeScriptTest, AnUnsolvedDealNeverEndsUntimedAndRunsOutOfTimeTimed)
{
    ASSERT_EQ(run(std::string(kBoot) + "seed 2\nplay 20\nsettle\n").status, playscript::kPassed);
    solver::Solver s(300000);
    EXPECT_FALSE(s.solve(solver::positionOfGame()));
    // With no input for 10000 frames the game must still be at the table.
    ASSERT_EQ(run("frames 10000\nexpect state 20\n").status, playscript::kPassed);

    StaticFields& f = ::statics();
    // Set before the next deal, so that the deal starts timed. Its opening message, state 109, has
    // to be dismissed before the table is back.
    f.cGame_s_timedMode = true;
    const playscript::Outcome message =
        run("play 20\nframes 400\nexpect state 109\nkey select\nframes 20\nexpect state 20\n");
    ASSERT_EQ(message.status, playscript::kPassed) << message.message;
    // Shortens the remaining time so that it runs out within the 200 frames of the next script;
    // set only now, when the deal is already running.
    f.cGame_s_clock = 3000;
    const playscript::Outcome outcome = run("frames 200\nexpect state 140\nshot time-up.png\n");
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    // The reference points at the live fields, so this reads the text left by the last script.
    EXPECT_EQ(logTextOf(f.cGame_s_messageText), "Time is up! Game over.");
}

}  // namespace
