#include "tools/playscript/Runner.h"

#include "tools/playscript/CrashNote.h"
#include "tools/playscript/RandomPlayer.h"

#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

// The random player over the default archive, from the sound question on: three rounds of
// the fourteen games with the heaps and the open files checked at each round's start, and a
// fault named with its seed and frame.
namespace {

constexpr const char* kBoot = "frames 280\nexpect state 8\n";

class SoakScriptTest : public BuiltArchiveTest {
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

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

// Every game dealt three times, the odd round against the count-down: rounds 3 and 4 start
// with the heaps and the files of round 2's start.
TEST_F(SoakScriptTest, ThreeRoundsOfEveryGameKeepTheHeapsAndTheFiles)
{
    const playscript::Outcome outcome = run(std::string(kBoot) + "random 7400 11 60\n");
    const std::string printed = m_printed.str();
    EXPECT_EQ(outcome.status, playscript::kPassed) << outcome.message << "\n" << printed;
    EXPECT_NE(printed.find("\nround 4 frame "), std::string::npos) << printed;
    EXPECT_NE(printed.find(" lost), "), std::string::npos) << printed;
}

// Ways a table can be wrong after a move, each made by hand on a dealt Klondike table.
void cardTwice()
{
    ByteArray* column = tablePile(6);
    putSlot(column, lastCardIndex(column) + 1, slotOf(tablePile(0), 0));
}

// The last card of the first column that holds no Ace.
std::int32_t columnWithoutAceOnTop()
{
    for (std::int32_t i = 0;; ++i) {
        const ByteArray* column = tablePile(i);
        if (card::rank(slotOf(column, lastCardIndex(column))) != card::kAce) return i;
    }
}

void moveLastCard(ByteArray* from, ByteArray* to)
{
    const std::int32_t at = lastCardIndex(from);
    putSlot(to, lastCardIndex(to) + 1, slotOf(from, at));
    putSlot(from, at, 0);
}

void homeOutOfTurn() { moveLastCard(tablePile(columnWithoutAceOnTop()), foundationPile(0)); }

// Column 6's top onto the first column whose top it cannot follow.
void runBroken()
{
    ByteArray* from = tablePile(6);
    const std::int32_t moved = slotOf(from, lastCardIndex(from));
    for (std::int32_t i = 0; i < 6; ++i) {
        ByteArray* to = tablePile(i);
        if (CardTable::canStackOn(moved, slotOf(to, lastCardIndex(to)))) continue;
        moveLastCard(from, to);
        return;
    }
}

struct Breach {
    const char* name;
    void (*make)();
    const char* fault;
};

const Breach kBreaches[] = {
    {"CardTwice", &cardTwice, "the table breaks a rule: card "},
    {"HomeOutOfTurn", &homeOutOfTurn,
     "a move the rules refuse was made: foundation 0 slot 0 breaks its suit's run up from the "
     "Ace"},
    {"RunBroken", &runBroken, "a move the rules refuse was made: column "},
};

void PrintTo(const Breach& breach, std::ostream* out) { *out << breach.name; }

class SoakBreachTest : public SoakScriptTest, public testing::WithParamInterface<Breach> {};

// A table that breaks its rules stops the player at once, naming the seed and the frame.
TEST_P(SoakBreachTest, IsNamedWithTheSeedAndTheFrame)
{
    ASSERT_EQ(run(std::string(kBoot) + "play 20\nsettle\n").status, playscript::kPassed);
    GetParam().make();
    const playscript::Outcome outcome = run("random 100 4\n");
    EXPECT_EQ(outcome.status, playscript::kCheckFailed);
    const std::string head = "s.play:1: seed 4 frame 0 state 20 mode 0: ";
    EXPECT_EQ(outcome.message.rfind(head + GetParam().fault, 0), 0u) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Breaches, SoakBreachTest, testing::ValuesIn(kBreaches),
                         [](const testing::TestParamInfo<Breach>& info) {
                             return std::string(info.param.name);
                         });

// A crash while the player plays ends its report with the seed and the frame; once the note
// is cleared a crash says nothing of the soak.
TEST(CrashNoteTest, AFatalSignalNamesTheSeedAndTheFrame)
{
    EXPECT_DEATH(
        {
            playscript::setCrashNote(5, 4021);
            std::abort();
        },
        "\nrandom seed 5 frame 4021\n");
    EXPECT_EXIT(
        {
            playscript::setCrashNote(5, 4021);
            playscript::clearCrashNote();
            std::fputs("aborting\n", stderr);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "^aborting\n$");
}

// Each figure may exceed round 2's by its slack and no more; the open files not at all.
TEST(SoakGrowthTest, ARoundWithinTheSlackPassesAndBeyondItIsNamed)
{
    using playscript::RandomPlayer;
    const playscript::SoakFigures base{
        .objectBytes = 200000, .bufferBytes = 5000000, .objects = 3000, .openFiles = 7};
    struct Case {
        playscript::SoakFigures now;
        const char* fault;  // the message's start; "" for none
    };
    const Case cases[] = {
        {base, ""},
        {{.objectBytes = 100, .bufferBytes = 100, .objects = 10, .openFiles = 7}, ""},
        {{.objectBytes = 200000 + RandomPlayer::kObjectBytesSlack,
          .bufferBytes = 5000000 + RandomPlayer::kBufferBytesSlack,
          .objects = 3000 + RandomPlayer::kObjectsSlack,
          .openFiles = 7},
         ""},
        {{.objectBytes = 200001 + RandomPlayer::kObjectBytesSlack,
          .bufferBytes = 5000000,
          .objects = 3000,
          .openFiles = 7},
         "the heaps grew: objects 3000 objectBytes 208193 bufferBytes 5000000 files 7 against "
         "round 2's objects 3000 objectBytes 200000"},
        {{.objectBytes = 200000,
          .bufferBytes = 5000001 + RandomPlayer::kBufferBytesSlack,
          .objects = 3000,
          .openFiles = 7},
         "the heaps grew: "},
        {{.objectBytes = 200000,
          .bufferBytes = 5000000,
          .objects = 3001 + RandomPlayer::kObjectsSlack,
          .openFiles = 7},
         "the heaps grew: "},
        {{.objectBytes = 200000, .bufferBytes = 5000000, .objects = 3000, .openFiles = 8},
         "open files 8 against round 2's 7"},
        {{.objectBytes = 200000, .bufferBytes = 5000000, .objects = 3000, .openFiles = 6},
         "open files 6 against round 2's 7"},
    };
    for (const Case& c : cases) {
        const std::string growth = RandomPlayer::growthOf(base, c.now);
        EXPECT_EQ(growth.substr(0, std::string(c.fault).size()), c.fault) << growth;
        EXPECT_EQ(growth.empty(), *c.fault == '\0') << growth;
    }
}

}  // namespace
