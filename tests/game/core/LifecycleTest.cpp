/*
 * Checks the application's life from startApp through pause and resume to destroyApp, and what
 * each step does to the game, its clocks, keys and sounds. The tests move the clock by hand and
 * call frame() where the device would ask for a paint, so a changed frame count shows whether the
 * game really ran. Pausing stops frames and sounds, resuming runs one frame straight away, and
 * ending the application saves through a counted hook. A test that needs painting or resuming
 * first puts the game into the state the frame loop leaves behind.
 */
#include "tests/game/GameFixture.h"

#include "runtime/lang/Runnable.h"
#include "tests/engine/FakePlayer.h"

#include <string>
#include <vector>

namespace {

using Player = javax_microedition_media_Player;

int s_saves = 0;
void countSave() { ++s_saves; }

class LifecycleTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        s_saves = 0;
        m_parts = recordingParts();
        m_parts.saveOnExit = &countSave;
        installGameParts(&m_parts);
    }

    // As the frame loop leaves it once it runs.
    cGame* runningGame()
    {
        cGame* game = startGame();
        // Startup alone is not enough: as the first test checks, frame() paints nothing right
        // after startGame.
        statics().cGame_s_inPaint = false;
        return game;
    }

    GameParts m_parts;
};

TEST_F(LifecycleTest, StartAppMakesOneGameThatWaitsForTheFrameLoop)
{
    cGame* game = startGame();
    ASSERT_NE(game, nullptr);
    const StaticFields& f = statics();
    EXPECT_EQ(application().m_currentDisplayable, game);
    EXPECT_EQ(f.cGame_s_midlet, f.Marlquin_s_instance);
    EXPECT_NE(f.Marlquin_s_display, nullptr);
    EXPECT_EQ(f.cGame_s_gameThreadState, 0);
    EXPECT_EQ(f.cGame_s_state, STATE_SPLASH);
    EXPECT_EQ(f.cGame_s_phase, PHASE_INIT);
    EXPECT_EQ(f.cGame_s_canvasWidth, 240);
    EXPECT_EQ(f.cGame_s_canvasHeight, 320);
    EXPECT_NE(f.cGame_s_keyCounters, nullptr);
    EXPECT_TRUE(game->m_firstFrame);

    frame();
    EXPECT_EQ(f.cGame_s_frameCount, 0) << "no frame is painted before the frame loop starts";

    f.Marlquin_s_instance->startApp();
    EXPECT_EQ(f.Marlquin_s_game, game) << "a second startApp makes no second game";
    // The new size differs from the one taken at startup, so a second start that ran its setup
    // again would show up in the canvas size.
    game->sizeChanged(11, 12);
    game->start();
    EXPECT_EQ(f.cGame_s_canvasWidth, 11) << "start works only once";
    EXPECT_EQ(f.cGame_s_canvasHeight, 12);
}

TEST_F(LifecycleTest, OnlyTheRunnableInterfaceIsOffered)
{
    cGame* game = startGame();
    void* runnable = game->castInterface(index(ClassId::java_lang_Runnable));
    // The result is compared with the cast to the interface, not with the game pointer, because
    // with several base classes the interface part can lie at another address. The game's own
    // class id is refused too, as it names no interface.
    EXPECT_EQ(runnable, static_cast<java_lang_Runnable*>(game));
    EXPECT_EQ(game->castInterface(index(ClassId::javax_microedition_media_Player)), nullptr);
    EXPECT_EQ(game->castInterface(index(ClassId::cGame)), nullptr);
}

TEST_F(LifecycleTest, ResumeWhileNotPausedChangesNothing)
{
    cGame* game = runningGame();
    // The waiting key press is the witness here: a resume that did its work would clear it and
    // paint a frame.
    cGame::pressKey(3);
    game->resume();
    EXPECT_EQ(statics().cGame_s_frameCount, 0);
    EXPECT_FALSE(statics().cGame_s_pauseToggled);
    EXPECT_EQ(statics().cGame_s_keyEventCounters->get(3), 1) << "the keys are kept";
}

// Each way of resuming paints one frame at once, restarts the clocks and clears the keys.
TEST_F(LifecycleTest, ResumeAfterAPausePaintsOneFrameAtOnce)
{
    struct Case {
        const char* name;
        void (*pause)(cGame*);
        void (*resume)(cGame*);
    };
    // The lambdas capture nothing, which is what lets them convert to plain function pointers. The
    // last pair goes through the application object, the other two through the game itself.
    const Case cases[] = {
        {"pause, showNotify", [](cGame* g) { g->pause(); }, [](cGame* g) { g->showNotify(); }},
        {"hideNotify, showNotify", [](cGame* g) { g->hideNotify(); },
         [](cGame* g) { g->showNotify(); }},
        {"pauseApp, startApp", [](cGame*) { ::statics().Marlquin_s_instance->pauseApp(); },
         [](cGame*) { ::statics().Marlquin_s_instance->startApp(); }},
    };
    cGame* game = runningGame();
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = statics();
        c.pause(game);
        EXPECT_TRUE(f.cGame_s_paused);
        // If the clocks were not restarted, these 3000 ms would count as the length of the first
        // frame after the pause.
        m_now += 3000;
        const std::int32_t frames = f.cGame_s_frameCount;
        // A key pressed during the pause must not act once the game goes on, so its counter has to
        // be 0 after the resume.
        cGame::pressKey(3);
        c.resume(game);
        EXPECT_FALSE(f.cGame_s_paused);
        EXPECT_EQ(f.cGame_s_frameCount, frames + 1);
        EXPECT_EQ(f.cGame_s_frameDelta, 0) << "the resume frame measures no delta";
        EXPECT_EQ(f.cGame_s_lastFrameLo, m_now);
        EXPECT_EQ(game->m_loopTime, m_now);
        EXPECT_FALSE(f.cGame_s_pauseToggled) << "cleared at the end of the resume frame";
        EXPECT_EQ(f.cGame_s_keyEventCounters->get(3), 0);
    }
}

TEST_F(LifecycleTest, HideNotifyStopsTheStartedChannelPlayersAtOnce)
{
    cGame* game = runningGame();
    std::vector<std::string> log;
    ObjectArray* channels = newObjectArray(2);
    // Channel 0 is playing and channel 1 is merely prefetched. The log must hold entries of player
    // 0 alone, with stop before deallocate; the other channel is left to the flag checked below.
    statics().cGame_s_channelPlayers = channels;
    auto* started = newObject<FakePlayer>(0, &log);
    started->m_state = Player::STARTED;
    channels->data()[0] = started;
    auto* prefetched = newObject<FakePlayer>(1, &log);
    prefetched->m_state = Player::PREFETCHED;
    channels->data()[1] = prefetched;

    game->hideNotify();
    EXPECT_EQ(log, (std::vector<std::string>{"0 stop", "0 deallocate"}));
    EXPECT_TRUE(statics().cGame_s_paused);
    EXPECT_TRUE(statics().cGame_s_stopAllSounds) << "the next sound update stops both channels";
    frame();
    EXPECT_EQ(statics().cGame_s_frameCount, 0) << "a paused game paints nothing";
}

TEST_F(LifecycleTest, HideNotifyWithoutPlayersOnlySetsTheFlags)
{
    cGame* game = runningGame();
    game->hideNotify();
    EXPECT_TRUE(statics().cGame_s_paused);
    EXPECT_TRUE(statics().cGame_s_stopAllSounds);
}

TEST_F(LifecycleTest, DestroyAppSavesOnceAndStopsTheFrameLoop)
{
    startGame();
    Marlquin* app = statics().Marlquin_s_instance;
    app->destroyApp(true);
    EXPECT_EQ(statics().cGame_s_gameThreadState, -1);
    // The loop state is put back as if the loop had not ended. The second call must end it again
    // without saving again, which shows that the single save does not hang on this state, nor the
    // stop on the argument.
    statics().cGame_s_gameThreadState = 0;
    app->destroyApp(false);
    EXPECT_EQ(s_saves, 1);
    EXPECT_EQ(statics().cGame_s_gameThreadState, -1);
}

TEST_F(LifecycleTest, DestroyAppBeforeTheGameExistsSavesNothing)
{
    // Creating the application object already registers it as the instance, while the game is made
    // later by startApp. Ending the application in between finds no game and must skip the save
    // hook.
    Marlquin* app = newObject<Marlquin>();
    ASSERT_EQ(statics().Marlquin_s_instance, app);
    app->destroyApp(true);
    EXPECT_EQ(s_saves, 0);
    EXPECT_EQ(statics().Marlquin_s_game, nullptr);
}

}  // namespace
