#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "runtime/lang/String.h"
#include "tests/game/table/TableDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::int32_t kSelect = '5';
constexpr std::int32_t kLeftSoftkey = -6;
constexpr std::int32_t kStatisticsStore = 151;

std::string number(std::int32_t value) { return logTextOf(cGame::formatNumber(value)); }

std::string slotText(std::int32_t slot)
{
    return logTextOf(static_cast<String*>(::statics().cGame_s_elemTexts->get(slot)));
}

std::int32_t storedPoints()
{
    const std::string bytes =
        ::bytesOf(cGame::readRecordStore(getStringConstant(kStatisticsStore)));
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) {
        v = v << 8 | static_cast<std::uint8_t>(bytes[i]);
    }
    return static_cast<std::int32_t>(v);
}

// The results of a career deal over the default archive, after a Klondike deal has loaded the
// world's background and figure.
class ResultsScreenTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        startTable(16);
        StaticFields& f = ::statics();
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_world = 0;
        f.cGame_s_challengeBonus = 9000;
        f.cGame_s_scoreBonus = 0;
        f.cGame_s_pieceBonus = 2000;
        f.cGame_s_winBonus = 1500;
        f.cGame_s_pointsShown = 12000;
        f.cGame_s_levelReward = 800;
        f.cGame_s_clearedScore = 1240;
        f.cGame_s_clock = 754000;
        f.cGame_s_gameScore = 14540;
        f.cGame_s_points = 26540;
        f.cGame_s_newVariantUnlocked = false;
        f.cGame_s_careerFinished = false;
        f.cGame_s_resultsFromSavedGame = false;
    }

    // The screen entered as from the state before, with the question that was open there:
    // that state is being left (nothing of it runs), then the screen's init runs.
    void enterFrom(std::int32_t before, std::int32_t dialog)
    {
        StaticFields& f = ::statics();
        f.cGame_s_dialogId = dialog;
        f.cGame_s_state = before;
        f.cGame_s_phase = PHASE_LEAVE;
        cGame::setState(STATE_RESULTS, false, true);
        frames(2);
    }

    // The new world's message confirmed: the screen's init runs again after it.
    void confirmMessage()
    {
        ASSERT_TRUE(framesUntil(STATE_MESSAGE, 3));
        key(kLeftSoftkey);
        ASSERT_TRUE(framesUntil(STATE_RESULTS, 3));
    }
};

TEST_F(ResultsScreenTest, TheFieldsShowTheDealAndThePoints)
{
    enterFrom(STATE_CONFIRM_START, -1);
    const std::string expected[] = {"+" + number(9000), number(0),     "+" + number(2000),
                                    "+" + number(1500), number(12000), "+" + number(800),
                                    "+" + number(1240), "12:34",       number(14540),
                                    number(26540)};
    for (std::int32_t slot = 0; slot < 10; ++slot) EXPECT_EQ(slotText(slot), expected[slot]);
    EXPECT_TRUE(number(9000).ends_with("9,000")) << number(9000);
    EXPECT_EQ(::statics().cGame_s_softkeyLeft, 4);
    EXPECT_EQ(::statics().cGame_s_softkeyRight, -1);
    frames(1);
    expectGolden("results");
}

// A missed target's reward shows with the number's own sign and no plus; a minute and five
// seconds show as 1:05.
TEST_F(ResultsScreenTest, AMissedTargetAndAShortGame)
{
    StaticFields& f = ::statics();
    f.cGame_s_levelReward = -300;
    f.cGame_s_clock = 65000;
    enterFrom(STATE_CONFIRM_START, -1);
    EXPECT_EQ(slotText(5), logTextOf(cGame::formatNumber(-300)));
    EXPECT_EQ(slotText(5).find('+'), std::string::npos);
    EXPECT_EQ(slotText(7), "1:05");
}

// Below the first world's cost the first confirmation gives 500 points, written at once, and
// shows the gift's message; the second goes on.
TEST_F(ResultsScreenTest, LowPointsGetTheGiftOnce)
{
    StaticFields& f = ::statics();
    f.cGame_s_points = 80;
    enterFrom(STATE_CONFIRM_START, -1);
    EXPECT_TRUE(f.cGame_s_lowPointsGift);
    key(kLeftSoftkey);
    EXPECT_EQ(f.cGame_s_points, 580);
    EXPECT_EQ(storedPoints(), 580);
    EXPECT_EQ(f.cGame_s_resultsMessage, 1);
    EXPECT_EQ(logTextOf(f.cGame_s_messageText), logTextOf(cGame::getString(599)));
    EXPECT_EQ(f.cGame_s_nextState, STATE_RESULTS);
    key(kSelect);
    for (std::int32_t n = 0; n < 30 && f.cGame_s_nextState == STATE_RESULTS; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_points, 580);
    EXPECT_EQ(f.cGame_s_nextState, STATE_LOADING);
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_WORLD_VARIANTS);
}

// A world unlocked by the deal is announced before the results, which follow the message.
TEST_F(ResultsScreenTest, ANewWorldIsAnnouncedFirst)
{
    StaticFields& f = ::statics();
    f.cGame_s_newVariantUnlocked = true;
    enterFrom(STATE_CONFIRM_START, -1);
    ASSERT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
    EXPECT_EQ(logTextOf(f.cGame_s_messageText), "New world unlocked: Heartwood Forest");
    EXPECT_FALSE(f.cGame_s_newVariantUnlocked);
    confirmMessage();
    EXPECT_EQ(slotText(9), number(26540));
}

// Every way out, after the question that led to the screen, from a tallied saved game, for a
// finished career, and otherwise; the piece bonus is gone once the screen is left.
TEST_F(ResultsScreenTest, EveryWayOut)
{
    struct Case {
        const char* name;
        std::int32_t before;
        std::int32_t dialog;
        bool newWorld;
        bool fromSavedGame;
        bool finished;
        std::int32_t next;
        std::int32_t loading;  // the loading's target, or -1
    };
    const Case cases[] = {
        {"after leaving a career deal", STATE_DIALOG, 15, false, false, false, STATE_LOADING,
         STATE_MAIN_MENU},
        {"after leaving it with a new world", STATE_DIALOG, 15, true, false, false, STATE_LOADING,
         STATE_MAIN_MENU},
        {"after ending the game", STATE_DIALOG, 18, false, false, true, STATE_LOADING,
         STATE_WORLD_MAP},
        {"a tallied saved game", STATE_DIALOG, 16, false, true, false, STATE_WORLD_MAP, -1},
        {"a tallied saved game, career over", STATE_DIALOG, 16, false, true, true, STATE_LOADING,
         STATE_FINALE},
        {"a finished career", STATE_CONFIRM_START, -1, false, false, true, STATE_FINALE, -1},
        {"a deal of an unfinished career", STATE_CONFIRM_START, -1, false, false, false,
         STATE_LOADING, STATE_WORLD_VARIANTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        if (spriteInSlot(14) == nullptr) {
            f.cGame_s_playMode = PLAY_MODE_QUICK;
            startTable(16);
        }
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_points = 26540;
        f.cGame_s_pieceBonus = 2000;
        f.cGame_s_newVariantUnlocked = c.newWorld;
        f.cGame_s_resultsFromSavedGame = c.fromSavedGame;
        f.cGame_s_careerFinished = c.finished;
        enterFrom(c.before, c.dialog);
        if (c.newWorld) confirmMessage();
        key(kLeftSoftkey);
        EXPECT_EQ(f.cGame_s_nextState, c.next);
        if (c.loading != -1) {
            EXPECT_EQ(f.cGame_s_loadingTarget, c.loading);
        }
        EXPECT_EQ(f.cGame_s_pieceBonus, 0);
        EXPECT_FALSE(f.cGame_s_resultsFromSavedGame);
        const bool spritesGone = c.next == STATE_WORLD_MAP;
        EXPECT_EQ(spriteInSlot(14) == nullptr, spritesGone);
        EXPECT_EQ(spriteInSlot(19) == nullptr, spritesGone);
    }
}

}  // namespace
