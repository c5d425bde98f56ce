#include "tests/game/boot/SmallArchiveFixture.h"

#include "engine/TesselPlayer.h"

#include <filesystem>

namespace {

using BootTest = SmallArchiveTest;

std::int32_t percentOf(const StaticFields& f)
{
    return f.cGame_s_loadSteps <= 0 ? 100 : f.cGame_s_loadStepsDone * 100 / f.cGame_s_loadSteps;
}

// The splash counts 20 ms a frame whatever the clock does; the hold after it is clock time.
TEST_F(BootTest, SplashCountsFramesAndHoldsForClockTime)
{
    ASSERT_NE(bootGame(), nullptr);
    const StaticFields& f = statics();
    frames(1);        // the first frame only makes the frame image
    frames(1, 1000);  // the splash's init, and its first run step: 20 ms of 120
    std::int32_t splashFrames = 1;
    while (!f.cGame_s_splashFinished && splashFrames < 100) {
        frames(1, 1000);
        ++splashFrames;
    }
    EXPECT_EQ(splashFrames, kSplashTicks * 40 / 20);
    EXPECT_TRUE(f.cGame_s_firstInitPending);
    EXPECT_NE(f.cGame_s_settings, nullptr);
    frames(1, 2990);
    EXPECT_EQ(f.cGame_s_nextState, STATE_SPLASH);
    frames(1, 20);
    EXPECT_EQ(f.cGame_s_nextState, STATE_LOADING);
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_SOUND_QUESTION);
}

// firstInit runs once, in the first loading frame; the percent stays in 0..100 and ends at
// 100; the question follows.
TEST_F(BootTest, LoadingRunsFirstInitOnceAndCountsItsSteps)
{
    ASSERT_NE(bootGame(), nullptr);
    const StaticFields& f = statics();
    ASSERT_GT(framesUntil(STATE_LOADING, 200), 0);
    EXPECT_TRUE(f.cGame_s_firstInitPending);
    frames(1);
    EXPECT_FALSE(f.cGame_s_firstInitPending);
    ObjectArray* players = f.cGame_s_soundPlayers;
    EXPECT_GT(f.cGame_s_textCount, 0);
    std::int32_t last = 0;
    while (f.cGame_s_state == STATE_LOADING) {
        const std::int32_t percent = percentOf(f);
        EXPECT_GE(percent, last);
        EXPECT_LE(percent, 100);
        EXPECT_GE((percent / 10) % 13 + 1, 1);
        EXPECT_LE((percent / 10) % 13 + 1, 11);
        last = percent;
        frames(1);
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(f.cGame_s_soundPlayers, players);
    EXPECT_NE(SoundRequest::asPlayer(players->get(0)), nullptr);
    EXPECT_GT(framesUntil(STATE_DIALOG, 10), 0);
    EXPECT_FALSE(f.cGame_s_storageLow);
}

// A second loading of a target with the same list: no sprite is freed or loaded again, and
// the target follows the 64 freeing frames, the pack's open and close frames, and the frame
// that finds the list's end.
TEST_F(BootTest, ASharedSpriteIsNeverFreedOrReloaded)
{
    ASSERT_NE(bootGame(), nullptr);
    const StaticFields& f = statics();
    ASSERT_GT(framesUntil(STATE_DIALOG, 400), 0);
    std::vector<Object*> before(f.cGame_s_sprites->elements().begin(),
                                f.cGame_s_sprites->elements().end());
    cGame::startLoading(STATE_MAIN_MENU);
    ASSERT_GT(framesUntil(STATE_LOADING, 5), 0);
    std::int32_t runFrames = 0;  // framesUntil ended on the init frame
    while (f.cGame_s_nextState == STATE_LOADING) {
        frames(1);
        ++runFrames;
    }
    EXPECT_EQ(runFrames, 64 + 2 + 1);
    EXPECT_EQ(f.cGame_s_loadStepsDone, f.cGame_s_loadSteps);
    const std::vector<Object*> after(f.cGame_s_sprites->elements().begin(),
                                     f.cGame_s_sprites->elements().end());
    EXPECT_EQ(after, before);
}

// The tip waits for a release or a held game key 1..19; an unmapped key (game key 0) does not
// end it.
TEST_F(BootTest, TheTipWaitsForAReleaseOrAGameKey)
{
    cGame* game = bootGame();
    ASSERT_NE(game, nullptr);
    StaticFields& f = statics();
    ASSERT_GT(framesUntil(STATE_DIALOG, 400), 0);
    struct Case {
        const char* name;
        std::function<void()> input;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"an unmapped key", [game] { game->keyPressed(1000); }, false},
        {"a release", [game] { game->pointerReleased(240, 400); }, true},
        {"select held", [game] { game->keyPressed(-5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_state = f.cGame_s_nextState = STATE_WORLD_MAP;
        cGame::startLoading(STATE_WORLD_VARIANTS);
        ASSERT_GT(framesUntil(STATE_LOADING, 5), 0);
        EXPECT_TRUE(f.cGame_s_loadingTip);
        while (f.cGame_s_loadPhase != 3 && f.cGame_s_nextState == STATE_LOADING) frames(1);
        frames(3);
        EXPECT_EQ(f.cGame_s_nextState, STATE_LOADING);
        c.input();
        frames(1);
        EXPECT_EQ(f.cGame_s_nextState == STATE_WORLD_VARIANTS, c.ends);
        game->keyReleased(1000);
        game->keyReleased(-5);
        frames(2);
    }
}

TEST_F(BootTest, MissingSplashIsAFinishedSplash)
{
    m_boot.erase(20);
    ASSERT_NE(bootGame(), nullptr);
    frames(2);
    EXPECT_TRUE(statics().cGame_s_splashFinished);
    EXPECT_GT(framesUntil(STATE_DIALOG, 400), 0);
}

TEST_F(BootTest, AShortSoundItemLeavesOnlyItsPlayerSilent)
{
    m_sounds[5] = {0, {'R', 'I', 'F', 'F'}, false};
    ASSERT_NE(bootGame(), nullptr);
    testing::internal::CaptureStdout();
    ASSERT_GT(framesUntil(STATE_DIALOG, 400), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    ObjectArray* players = statics().cGame_s_soundPlayers;
    EXPECT_EQ(players->get(5), nullptr);
    EXPECT_NE(players->get(4), nullptr);
    EXPECT_NE(players->get(6), nullptr);
    EXPECT_NE(log.find("sound 5: no player"), std::string::npos);
}

// The index file's place taken by a folder: no store can be written there, not even by root.
TEST_F(BootTest, StorageThatCannotHoldTheTestRecordShowsItsMessage)
{
    std::filesystem::create_directory(m_home.folder() + "/rms_spacetest.db");
    cGame* game = bootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_GT(framesUntil(STATE_DIALOG, 400), 0);
    EXPECT_TRUE(statics().cGame_s_storageLow);
    game->keyPressed(-5);
    ASSERT_GT(framesUntil(STATE_MESSAGE, 20), 0);
    game->keyReleased(-5);
    EXPECT_EQ(asciiOf(statics().cGame_s_messageText), "Storage is low");
    frames(2);
    game->keyPressed(-5);
    EXPECT_GT(framesUntil(STATE_TITLE, 20), 0);
}

TEST_F(BootTest, AWrongLengthCareerRecordAloneTakesItsFreshValue)
{
    cGame::writeRecordStore(getStringConstant(152),
                            ::byteArrayOf("\x07\x07\x00\x00\x00\x00"
                                          "\x00"),
                            0, 7);
    cGame::writeRecordStore(getStringConstant(154), ::byteArrayOf(std::string(72, '\x02')), 0, 72);
    ASSERT_NE(bootGame(), nullptr);
    ASSERT_GT(framesUntil(STATE_LOADING, 200), 0);
    EXPECT_EQ(::bytesOf(statics().cGame_s_worldUnlocks), std::string("\x07\0\0\0\0\0", 6));
    EXPECT_EQ(::bytesOf(statics().cGame_s_puzzlePieces), std::string(72, '\x02'));
}

class StressedBootTest : public SmallArchiveTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedBootTest, BootsToTheQuestionAndAnswersIt)
{
    cGame* game = bootGame();
    ASSERT_NE(game, nullptr);
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    ASSERT_GT(framesUntil(STATE_DIALOG, 400), 0);
    game->keyPressed(-1);
    frames(1);
    game->keyReleased(-1);
    game->keyPressed(-5);
    ASSERT_GT(framesUntil(STATE_TITLE, 30), 0);
    EXPECT_TRUE(statics().cGame_s_soundOn);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedBootTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
