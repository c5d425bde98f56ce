#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/frontend/ElementEdits.h"
#include "tests/game/table/TableDriver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kSelect = '5';
constexpr std::int32_t kLeftSoftkey = -6;

bool lineShown(std::int32_t line)
{
    cGame::loadLayoutElement(cGame::LAYOUT_FINALE, line);
    return ::statics().cGame_s_elemVisible;
}

TesselPlayer* firework(std::int32_t i)
{
    return static_cast<TesselPlayer*>(::statics().cGame_s_fireworkPlayers->get(i));
}

// The finale and the fireworks over the default archive, under the fake clock: the finale as
// a finished career's results lead into it, the tables' sprites loaded.
class FinaleTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        startTable(16);
        ::statics().cGame_s_playMode = PLAY_MODE_CAREER;
    }

    void enterFinale(std::int64_t seed)
    {
        ::statics().cGame_s_careerFinished = true;
        cGame::setRandomSeed(seed);
        cGame::setState(STATE_FINALE, false, true);
        ASSERT_TRUE(framesUntil(STATE_FINALE, 3));
    }

    // Frames until the finale reaches the phase; false after limit.
    bool untilPhase(std::int32_t phase, std::int32_t limit)
    {
        for (std::int32_t n = 0; n < limit && ::statics().cGame_s_finalePhase != phase; ++n) {
            frames(1);
        }
        return ::statics().cGame_s_finalePhase == phase;
    }

    // A key held for a frame and released; select waits out its double-tap window.
    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(code == kSelect ? 8 : 1);
    }
};

// From x -400 at 10 a frame the first line passes 400 in the 81st run frame and stops there;
// select waits through the phases before the celebration, then leads to the credits, whose
// after-the-finale form goes on to the main menu; the lines are hidden again once left.
TEST_F(FinaleTest, TheLinesArriveAndOnlyTheCelebrationGoesOn)
{
    StaticFields& f = ::statics();
    enterFinale(7);
    EXPECT_EQ(f.cGame_s_finaleTextX1, -400);
    EXPECT_EQ(f.cGame_s_finaleTextX2, 1200);
    EXPECT_EQ(f.cGame_s_finalePictureY, -160);
    press(kSelect);
    EXPECT_EQ(f.cGame_s_nextState, STATE_FINALE);
    frames(80 - 9);
    EXPECT_EQ(f.cGame_s_finaleTextX1, 400);
    EXPECT_EQ(f.cGame_s_finalePhase, Finale::FINALE_FIRST_LINE);
    EXPECT_FALSE(lineShown(1));
    frames(1);
    EXPECT_EQ(f.cGame_s_finalePhase, Finale::FINALE_SECOND_LINE);
    EXPECT_TRUE(lineShown(1));
    for (std::int32_t phase = Finale::FINALE_SECOND_LINE; phase < Finale::FINALE_CELEBRATION;
         ++phase) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(untilPhase(phase, 200));
        press(kSelect);
        EXPECT_EQ(f.cGame_s_nextState, STATE_FINALE);
    }
    ASSERT_TRUE(untilPhase(Finale::FINALE_CELEBRATION, 200));
    EXPECT_TRUE(lineShown(2) && lineShown(3));
    EXPECT_TRUE(f.cGame_s_celebrationOn);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 4);
    press(kSelect);
    EXPECT_FALSE(f.cGame_s_celebrationOn);
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_CREDITS);
    ASSERT_TRUE(framesUntil(STATE_CREDITS, 400));
    for (std::int32_t line = 1; line <= 3; ++line) EXPECT_FALSE(lineShown(line)) << line;
    EXPECT_EQ(f.cGame_s_softkeyLeft, 4);
    press(kLeftSoftkey);
    EXPECT_TRUE(framesUntil(STATE_MAIN_MENU, 3));
    EXPECT_FALSE(f.cGame_s_careerFinished);
}

// The picture falls to 240, waits for the burst, then swings between 236 and 244.
TEST_F(FinaleTest, ThePictureDropsAndSwings)
{
    StaticFields& f = ::statics();
    enterFinale(7);
    ASSERT_TRUE(untilPhase(Finale::FINALE_BURST, 400));
    EXPECT_EQ(f.cGame_s_finalePictureY, 240);
    EXPECT_TRUE(f.cGame_s_effectBusy);
    ASSERT_TRUE(untilPhase(Finale::FINALE_CELEBRATION, 400));
    std::vector<std::int32_t> ys;
    for (std::int32_t n = 0; n < 17; ++n) {
        frames(1);
        ys.push_back(f.cGame_s_finalePictureY);
    }
    EXPECT_EQ(ys, (std::vector<std::int32_t>{241, 242, 243, 244, 243, 242, 241, 240, 239, 238, 237,
                                             236, 237, 238, 239, 240, 241}));
}

TEST_F(FinaleTest, TheCelebrationLooksAsItsGoldenFrame)
{
    enterFinale(11);
    ASSERT_TRUE(untilPhase(Finale::FINALE_CELEBRATION, 400));
    frames(6);
    expectGolden("finale");
}

// Fireworks started for 5000 ms go up again as they finish until the deadline, then play out,
// and the celebration ends with the last; a second paint in one frame moves nothing.
TEST_F(FinaleTest, FireworksRelaunchUntilTheDeadline)
{
    StaticFields& f = ::statics();
    cGame::setRandomSeed(3);
    cGame::startFireworks(5000);
    const std::int64_t deadline = f.cGame_s_fireworksEndLo;
    std::int32_t relaunches = 0;
    std::int32_t framesAfter = 0;
    while (f.cGame_s_celebrationOn && framesAfter < 100) {
        std::vector<std::int32_t> before;
        for (std::int32_t i = 0; i < 3; ++i) before.push_back(firework(i)->m_x);
        frames(1);
        const bool early = static_cast<std::int64_t>(m_now) < deadline;
        for (std::int32_t i = 0; i < 3; ++i) {
            if (firework(i)->m_x == before[i]) continue;
            EXPECT_TRUE(early) << "player " << i << " went up after the deadline";
            ++relaunches;
        }
        if (!early) ++framesAfter;
    }
    EXPECT_FALSE(f.cGame_s_celebrationOn);
    EXPECT_GT(relaunches, 3);
    EXPECT_GT(framesAfter, 0);
    EXPECT_LT(framesAfter, 100);
}

TEST_F(FinaleTest, OnePaintAFrameAdvancesTheFireworks)
{
    StaticFields& f = ::statics();
    cGame::startFireworks(5000);
    auto progress = [] { return std::pair{firework(1)->m_frame, firework(1)->m_time}; };
    const auto started = progress();
    f.cGame_s_frameTickLo += 1;
    cGame::paintFireworks(f.cGame_s_g);
    const auto advanced = progress();
    EXPECT_NE(advanced, started);
    cGame::paintFireworks(f.cGame_s_g);
    EXPECT_EQ(progress(), advanced);
}

// Without players, or with empty entries only, the celebration ends at once.
TEST_F(FinaleTest, NoPlayersNoCelebration)
{
    StaticFields& f = ::statics();
    for (ObjectArray* players : {static_cast<ObjectArray*>(nullptr), newObjectArray(3)}) {
        f.cGame_s_fireworkPlayers = players;
        cGame::startFireworks(5000);
        EXPECT_FALSE(f.cGame_s_celebrationOn);
        f.cGame_s_celebrationOn = true;
        f.cGame_s_frameTickLo += 1;
        cGame::paintFireworks(f.cGame_s_g);
        EXPECT_FALSE(f.cGame_s_celebrationOn);
    }
}

}  // namespace
