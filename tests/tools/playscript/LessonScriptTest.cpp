#include "tools/playscript/Runner.h"

#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The lessons over the default archive, each played to its end by its committed script
// (tools/playscript/examples/lesson-*.play), and the frames a player first sees of them.
namespace {

constexpr std::int32_t kFirstPlayStore = 127;

class LessonScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text, const std::string& name = "l.play")
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript(name, in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    playscript::Outcome runExample(const std::string& name)
    {
        std::ifstream file(std::string(CARDORIA_PLAYSCRIPT_EXAMPLES) + "/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        EXPECT_FALSE(text.str().empty()) << name;
        return run(text.str(), name);
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

// Learn mode plays each lesson to its last word and goes back to the game grid; the scripts
// check every wait they pass on the way.
TEST_F(LessonScriptTest, EveryLessonIsPlayedToItsEnd)
{
    for (const char* name :
         {"lesson-klondike.play", "lesson-golf.play", "lesson-yukon.play", "lesson-spider.play",
          "lesson-monte-carlo.play", "lesson-memory-pairs.play", "lesson-pyramid.play",
          "lesson-suit-pairs.play", "lesson-freecell.play", "lesson-thirteen-reserve.play",
          "lesson-flower-garden.play", "lesson-black-hole.play", "lesson-grid-capture.play"}) {
        const playscript::Outcome outcome = runExample(name);
        EXPECT_EQ(outcome.status, playscript::kPassed) << name << ": " << outcome.message;
        EXPECT_EQ(::statics().cGame_s_state, STATE_VARIANT_SELECT) << name;
        EXPECT_FALSE(::statics().cGame_s_tutorialActive) << name;
    }
}

// Flower garden's foundation row puts a tapped card down a frame after the tap.
TEST_F(LessonScriptTest, LessonsArePlayedByTheFingerAlone)
{
    for (const char* name : {"lesson-klondike-taps.play", "lesson-flower-garden-taps.play"}) {
        const playscript::Outcome outcome = runExample(name);
        EXPECT_EQ(outcome.status, playscript::kPassed) << name << ": " << outcome.message;
        EXPECT_EQ(::statics().cGame_s_state, STATE_VARIANT_SELECT) << name;
    }
}

// A first deal's yes plays the lesson; its end stores the first play and deals a normal game.
TEST_F(LessonScriptTest, TheFirstDealsLessonEndsInANormalDeal)
{
    const playscript::Outcome outcome = runExample("lesson-offer-klondike.play");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    ASSERT_NE(f.cGame_s_firstPlayFlags, nullptr);
    EXPECT_EQ(f.cGame_s_firstPlayFlags->data()[0], 1);
    const ByteArray* stored = cGame::readRecordStore(getStringConstant(kFirstPlayStore));
    ASSERT_NE(stored, nullptr);
    ASSERT_GE(stored->m_length, 1);
    EXPECT_EQ(stored->data()[0], 1);
    EXPECT_EQ(f.cGame_s_tutorialScript->m_length > 0, true) << "the lesson was read";
    EXPECT_EQ(f.cGame_s_stockCount, 24) << "a fresh deal, its stock whole";
}

// The first career deal is memory pairs': its lesson is offered too, and its yes ends in the
// deal against the clock, the first play stored.
TEST_F(LessonScriptTest, TheFirstCareerDealsLessonEndsInADealAgainstTheClock)
{
    const playscript::Outcome outcome = runExample("lesson-offer-memory-pairs.play");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message;
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_CAREER);
    EXPECT_FALSE(f.cGame_s_tutorialActive);
    ASSERT_NE(f.cGame_s_firstPlayFlags, nullptr);
    EXPECT_EQ(f.cGame_s_firstPlayFlags->data()[STATE_MEMORY_PAIRS - STATE_VARIANT_FIRST], 1);
    const ByteArray* stored = cGame::readRecordStore(getStringConstant(kFirstPlayStore));
    ASSERT_NE(stored, nullptr);
    ASSERT_GT(stored->m_length, STATE_MEMORY_PAIRS - STATE_VARIANT_FIRST);
    EXPECT_EQ(stored->data()[STATE_MEMORY_PAIRS - STATE_VARIANT_FIRST], 1);
    EXPECT_GT(f.cGame_s_clock, 0) << "the deal's clock is set";
}

TEST_F(LessonScriptTest, KlondikesFirstPanelShowsItsScene)
{
    ASSERT_EQ(run("frames 280\nplay 20 3 0\nuntil 20 400\nframes 10\nkey softleft\nframes 40\n"
                  "expect tutorialPc 15\n")
                  .status,
              playscript::kPassed);
    expectGolden("klondike-lesson-panel");
}

TEST_F(LessonScriptTest, ANoteLightsTheTwoPlacesOfItsMove)
{
    const std::string toTheFour =
        "frames 280\nplay 20 3 0\nuntil 20 400\nframes 10\nkey softleft\nframes 10\n"
        "key softleft\nframes 10\ntap 137 190\nframes 20\ntap 319 99\nframes 30\n"
        "tap 227 200\nframes 20\ntap 319 99\nframes 30\nexpect tutorialPc 47\n";
    ASSERT_EQ(run(toTheFour).status, playscript::kPassed);
    expectGolden("klondike-lesson-spots");
}

}  // namespace
