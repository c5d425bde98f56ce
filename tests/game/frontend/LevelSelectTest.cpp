#include "game/core/GameParts.h"
#include "runtime/lang/String.h"
#include "tests/game/frontend/CareerFixture.h"

#include <string>

namespace {

// A career deal of Klondike dealt, its level select entered from the deal's start.
class LevelSelectTest : public CareerTest {
protected:
    static std::string slotText(std::int32_t slot)
    {
        const auto* text = static_cast<String*>(::statics().cGame_s_elemTexts->data()[slot]);
        return text != nullptr ? asciiOf(text) : "";
    }
    static bool visible(std::int32_t element)
    {
        cGame::loadLayoutElement(13, element);
        return ::statics().cGame_s_elemVisible;
    }
};

// The first level offered, the steps the points allow, and the stake and target it sets.
TEST_F(LevelSelectTest, TheFirstLevelAndItsStepsFollowThePoints)
{
    struct Case {
        const char* name;
        std::int32_t variant, world, points;
        std::int32_t level, cost, target;
        bool back, on;
    };
    const Case cases[] = {
        {"Klondike in world 0", STATE_KLONDIKE, 0, 2000, 0, 100, 4, false, true},
        {"points below the next level", STATE_KLONDIKE, 0, 149, 0, 100, 4, false, false},
        {"points at the next level", STATE_KLONDIKE, 0, 150, 0, 100, 4, false, true},
        {"Spider skips its first level", STATE_SPIDER, 1, 5000, 1, 300, 13, false, true},
        {"world 5's cost", STATE_GOLF, 5, 600, 0, 600, 4, false, false},
    };
    startCareerDeal(0, 2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        f.cGame_s_variant = c.variant;
        f.cGame_s_world = c.world;
        f.cGame_s_points = c.points;
        cGame::initLevelSelect();
        EXPECT_EQ(f.cGame_s_selectedLevel, c.level);
        EXPECT_EQ(f.cGame_s_levelReward, c.cost);
        EXPECT_EQ(f.cGame_s_careerTarget, c.target);
        EXPECT_EQ(slotText(0), asciiOf(cGame::formatNumber(c.cost)));
        EXPECT_EQ(slotText(1), std::to_string(c.target));
        EXPECT_EQ(slotText(2), asciiOf(cGame::formatNumber(c.points)));
        EXPECT_EQ(visible(4), c.back);
        EXPECT_EQ(visible(16), c.on);
        cGame::loadLayoutElement(13, 10);
        EXPECT_EQ(f.cGame_s_elemFrame, c.level);
    }
}

// Stepping on needs the next level's cost; back stops at the first level offered.
TEST_F(LevelSelectTest, StepsStopWhereTheLevelsOrThePointsEnd)
{
    startCareerDeal(0, 350);  // levels 0..5 cost 100, 150, 200, 250, 300, 350
    StaticFields& f = ::statics();
    for (std::int32_t i = 0; i < 7; ++i) press(kRight);
    EXPECT_EQ(f.cGame_s_selectedLevel, 5);
    EXPECT_EQ(f.cGame_s_levelReward, 350);
    EXPECT_EQ(f.cGame_s_careerTarget, 24);
    touch(100, 300);
    EXPECT_EQ(f.cGame_s_selectedLevel, 4);
    touch(700, 300);
    EXPECT_EQ(f.cGame_s_selectedLevel, 5);
    touch(700, 200);  // above the zone
    for (std::int32_t i = 0; i < 7; ++i) press(kLeft);
    EXPECT_EQ(f.cGame_s_selectedLevel, 0);
    expectGolden("level-select");
}

// Below the world's cost the deal is refused, except in world 0, which raises the points to
// its cost and keeps them.
TEST_F(LevelSelectTest, TooFewPointsRefuseTheDealButWorldZero)
{
    startCareerDeal(0, 40);
    StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_points, 100);
    cGame::loadStatistics();
    EXPECT_EQ(f.cGame_s_points, 100);
    EXPECT_EQ(f.cGame_s_selectedLevel, 0);

    f.cGame_s_world = 2;
    f.cGame_s_points = 299;
    cGame::initLevelSelect();
    EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
    EXPECT_EQ(asciiOf(f.cGame_s_messageText), asciiOf(cGame::getString(587)));
    EXPECT_EQ(f.cGame_s_messageReturnState, STATE_WORLD_VARIANTS);
    EXPECT_TRUE(f.cGame_s_messageViaLoading);
    EXPECT_EQ(f.cGame_s_points, 299);
}

// Select shows the level's confirmation over the deal; confirming it starts the deal, with
// its challenge checking on; the right softkey asks to leave for the world's grid.
TEST_F(LevelSelectTest, SelectConfirmsTheLevelAndStartsTheDeal)
{
    startCareerDeal(0, 2000);
    press(kRight);
    press(kRight);
    press(kFire);
    StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_state, STATE_CONFIRM_START);
    EXPECT_TRUE(f.cGame_s_confirmText == 696 || f.cGame_s_confirmText == 697)
        << f.cGame_s_confirmText;
    EXPECT_EQ(f.cGame_s_confirmValue, STATE_KLONDIKE);
    EXPECT_TRUE(f.cGame_s_showHand);
    expectGolden("confirm-start");
    press(kSoftLeft);
    EXPECT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);
    EXPECT_TRUE(f.cGame_s_challengeCheck);
    EXPECT_EQ(f.cGame_s_levelReward, 200);
    EXPECT_EQ(f.cGame_s_careerTarget, 12);

    startCareerDeal(0, 2000);
    press(kSoftRight);
    EXPECT_EQ(f.cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_LEAVE_TO_WORLD);
}

// The confirmation goes through the loading when asked, else into the state, with its init
// only when asked; only the current variant's deal is prepared.
TEST_F(LevelSelectTest, TheConfirmationGoesWhereItWasTold)
{
    struct Case {
        bool viaLoading, init;
        std::int32_t value;
        std::string firstPhase;  // the first phase the state ran ("" through the loading)
        bool wantChecking;
    };
    const Case cases[] = {
        {true, false, STATE_WORLD_VARIANTS, "", false},
        {false, false, STATE_KLONDIKE, "20 1", true},
        {false, true, STATE_KLONDIKE, "20 0", true},
        {false, true, STATE_RESULTS, "10 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        startCareerDeal(0, 2000);
        m_parts = builtGameParts();
        for (std::int32_t state : {STATE_KLONDIKE, STATE_RESULTS}) {
            m_parts.states[state].init = m_parts.states[state].run = &recordPhase;
        }
        installGameParts(&m_parts);
        StaticFields& f = ::statics();
        f.cGame_s_challengeCheck = false;
        cGame::showConfirmStart(710, c.value, c.viaLoading, c.init);
        frames(2);
        ASSERT_EQ(f.cGame_s_state, STATE_CONFIRM_START);
        s_calls.clear();
        press(kSoftLeft);
        EXPECT_EQ(s_calls.empty() ? "" : s_calls.front(), c.firstPhase);
        EXPECT_EQ(f.cGame_s_challengeCheck, c.wantChecking);
        if (c.viaLoading) {
            EXPECT_EQ(f.cGame_s_state, STATE_LOADING);
            EXPECT_EQ(f.cGame_s_loadingTarget, c.value);
        }
        installGameParts(nullptr);
    }
}

}  // namespace
