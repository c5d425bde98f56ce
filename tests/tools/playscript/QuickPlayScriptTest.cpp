#include "tools/playscript/Runner.h"

#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "tests/device/SoundFixture.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <sstream>

// Quick play over the default archive, from the start, by a script of the headless driver:
// the main menu, the grid, the game information with another world's theme, and the deal in
// that world's colours.
namespace {

constexpr std::int32_t kQuickPlayItem = 1;
constexpr std::int32_t kBacksSlot = 12;

class QuickPlayScriptTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
    }

    playscript::Outcome run(const std::string& text)
    {
        std::istringstream in(text);
        const playscript::ScriptRead read = playscript::readScript("q.play", in);
        EXPECT_EQ(read.fault, "");
        playscript::Runner runner(m_now, m_shots.path(""), m_printed);
        return runner.run(read.script);
    }

    ScratchFolder m_shots;
    std::ostringstream m_printed;
};

TEST_F(QuickPlayScriptTest, TheGridAndTheInformationDealKlondikeInTheChosenTheme)
{
    const playscript::Outcome boot =
        run("frames 280\nexpect state 8\nkey select\nframes 20\nexpect state 5\n"
            "key select\nframes 20\nexpect state 3\n");
    ASSERT_EQ(boot.status, playscript::kPassed) << boot.message;
    // Klondike was played before (no lesson offer), the second world is open, and the main
    // menu stands on quick play.
    ByteArray* flags = newByteArray(15);
    flags->data()[0] = 1;
    cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
    StaticFields& f = ::statics();
    f.cGame_s_firstPlayFlags = nullptr;
    f.cGame_s_worldUnlocks->set(1, 7);
    f.cGame_s_mainMenuItem = kQuickPlayItem;
    const playscript::Outcome outcome =
        run("key select\nframes 20\nexpect state 15\nkey select\nframes 10\nexpect state 1\n"
            "tap 230 100\nframes 3\nexpect state 18\n"
            "key down\nkey right\nkey softleft\nframes 150\nexpect state 2\ntap 400 240\n"
            "frames 20\nsettle\nexpect state 20\n");
    ASSERT_EQ(outcome.status, playscript::kPassed) << outcome.message << m_printed.str();
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    EXPECT_EQ(f.cGame_s_world, 1);
    EXPECT_EQ(static_cast<ASpriteEx*>(f.cGame_s_sprites->get(kBacksSlot))->m_currentPalette, 1);
}

}  // namespace
