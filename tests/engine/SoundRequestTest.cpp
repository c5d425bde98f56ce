/*
 * Runs the sound requests frame by frame and checks the exact order of what they cause. playSound
 * and stopAll leave their requests in the statics, and updateSounds carries them out, so most
 * tests make requests, call frame() and compare its log. The fake players and the replaced host
 * pump write to the same m_log, which puts player calls and sleeps in one sequence. Tests set
 * m_state by hand to act out a sound that has ended.
 */
#include "engine/SoundRequest.h"

#include "device/media/PlayerBase.h"
#include "runtime/HostSeams.h"
#include "runtime/lang/Thread.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/FakePlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Player = javax_microedition_media_Player;

// This slot stays null and the next one gets an array object, the two ways a slot can be without a
// player. player() casts without a check, so neither number may be passed to it.
constexpr std::int32_t kNoPlayer = 7;
constexpr std::int32_t kNotAPlayer = 8;

class SoundRequestTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        setHostEventPump([this](std::int32_t delayMs) {
            // The sleep is logged before the hook runs, so whatever m_onSleep causes appears after
            // it in the log.
            m_log.push_back("sleep " + std::to_string(delayMs));
            if (m_onSleep) m_onSleep();
        });
        SoundRequest::staticInit();
        statics().cGame_s_soundOn = true;
        ObjectArray* players = newObjectArray(SoundRequest::kSoundCount);
        // The array is installed while still empty, which keeps it reachable from the statics
        // while the loop allocates the players.
        SoundRequest::installPlayers(players);
        for (std::int32_t sound = 0; sound < SoundRequest::kSoundCount; ++sound) {
            if (sound == kNoPlayer) continue;
            Object* entry = sound == kNotAPlayer ? static_cast<Object*>(newObjectArray(1))
                                                 : newObject<FakePlayer>(sound, &m_log);
            players->data()[sound] = entry;
        }
    }

    void TearDown() override
    {
        // The pump's lambda holds this fixture's pointer, so it has to go before the fixture does.
        setHostEventPump({});
        EngineTest::TearDown();
    }

    FakePlayer* player(std::int32_t sound)
    {
        return static_cast<FakePlayer*>(statics().cGame_s_soundPlayers->data()[sound]);
    }
    // The player last started on the channel. It stays there after it has been stopped or has
    // ended, so non-null does not mean playing.
    Object* onChannel(std::int32_t channel)
    {
        return statics().cGame_s_channelPlayers->data()[channel];
    }

    // One frame's sound update: what it did to the players and how it slept.
    std::vector<std::string> frame()
    {
        m_log.clear();
        SoundRequest::updateSounds();
        return m_log;
    }
    // Starts sound on channel in a frame of its own.
    void playing(std::int32_t channel, std::int32_t sound)
    {
        SoundRequest::playSound(channel, sound, 0, false);
        frame();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(player(sound)->m_state, Player::STARTED);
    }

    void expectNoRequest()
    {
        EXPECT_EQ(statics().cGame_s_soundPlayId, -1);
        EXPECT_EQ(statics().cGame_s_soundPlayChannel, -1);
        EXPECT_EQ(statics().cGame_s_soundStopChannel, -1);
    }

    std::vector<std::string> m_log;
    std::function<void()> m_onSleep;
};

using Log = std::vector<std::string>;

TEST_F(SoundRequestTest, TheLastRequestOfAFrameWins)
{
    // Both channels share one request slot, so sound 3 is overwritten before the update and never
    // touches its player. The empty second frame shows that a request is used up once.
    SoundRequest::playSound(0, 3, 0, false);
    SoundRequest::playSound(1, 5, 0, false);
    EXPECT_EQ(frame(), (Log{"5 prefetch", "5 setMediaTime 0", "5 start", "sleep 20"}));
    EXPECT_EQ(onChannel(1), player(5));
    EXPECT_EQ(onChannel(0), nullptr);
    expectNoRequest();
    EXPECT_EQ(frame(), Log{});
}

TEST_F(SoundRequestTest, WithSoundOffOnlyTheStopIsRecorded)
{
    playing(1, 4);
    statics().cGame_s_soundOn = false;
    // Without the stop flag nothing is recorded while sound is off. With it, the channel's stop
    // still goes through, but sound 6 is not started.
    SoundRequest::playSound(1, 6, 0, false);
    EXPECT_EQ(frame(), Log{});
    SoundRequest::playSound(1, 6, 0, true);
    EXPECT_EQ(frame(), (Log{"4 stop", "4 deallocate", "sleep 20"}));
    EXPECT_EQ(onChannel(1), player(4));
    expectNoRequest();
}

TEST_F(SoundRequestTest, StoppingAChannelWhosePlayerEndedDoesNothing)
{
    playing(0, 4);
    // The channel still holds player 4, but only a STARTED player gets stopped. Channel 1 covers
    // the case of no player at all.
    player(4)->m_state = Player::PREFETCHED;
    statics().cGame_s_soundOn = false;
    SoundRequest::playSound(0, 4, 0, true);
    EXPECT_EQ(frame(), Log{});
    SoundRequest::playSound(1, 4, 0, true);
    EXPECT_EQ(frame(), Log{});
}

TEST_F(SoundRequestTest, StartingThePlayingSoundRestartsItFromTheBeginning)
{
    playing(0, 4);
    SoundRequest::playSound(0, 4, 0, true);
    EXPECT_EQ(frame(), (Log{"4 stop", "4 deallocate", "sleep 20", "4 prefetch", "4 setMediaTime 0",
                            "4 start", "sleep 20"}));
    // Without the stop flag the same player is not stopped first, because it displaces nobody; it
    // is just rewound and started again.
    SoundRequest::playSound(0, 4, 0, false);
    EXPECT_EQ(frame(), (Log{"4 prefetch", "4 setMediaTime 0", "4 start", "sleep 20"}));
    EXPECT_EQ(player(4)->m_state, Player::STARTED);
}

TEST_F(SoundRequestTest, StopAllComesFirstAndStopsEveryStartedChannelPlayer)
{
    playing(0, 4);
    playing(1, 5);
    SoundRequest::stopAll();
    // The flag also asks for a stop of channel 0, but stop-all has already stopped player 4. Hence
    // there is no second "4 stop" and no sleep before the start.
    SoundRequest::playSound(0, 6, 0, true);
    EXPECT_EQ(frame(), (Log{"4 stop", "4 deallocate", "5 stop", "5 deallocate", "6 prefetch",
                            "6 setMediaTime 0", "6 start", "sleep 20"}));
    EXPECT_FALSE(statics().cGame_s_stopAllSounds);
    SoundRequest::stopAll();
    player(6)->m_state = Player::PREFETCHED;
    EXPECT_EQ(frame(), Log{});
}

TEST_F(SoundRequestTest, AStartStopsThePlayingSoundItDisplaces)
{
    playing(0, 4);
    SoundRequest::playSound(0, 5, 0, false);
    EXPECT_EQ(frame(), (Log{"4 stop", "4 deallocate", "5 prefetch", "5 setMediaTime 0", "5 start",
                            "sleep 20"}));
    EXPECT_EQ(onChannel(0), player(5));

    player(5)->m_state = Player::PREFETCHED;
    SoundRequest::playSound(0, 6, 0, false);
    EXPECT_EQ(frame(), (Log{"6 prefetch", "6 setMediaTime 0", "6 start", "sleep 20"}));
    // Only 6 is stopped, so the channel has let go of both earlier players.
    SoundRequest::stopAll();
    EXPECT_EQ(frame(), (Log{"6 stop", "6 deallocate"}));
}

TEST_F(SoundRequestTest, BadSoundsAndChannelsAreIgnoredWithALogLine)
{
    const struct {
        std::int32_t channel, sound;
    } cases[] = {{-1, 3}, {2, 3}, {0, -1}, {0, SoundRequest::kSoundCount}};
    // A valid request goes in first as a marker. Each bad call, just outside one of the ranges,
    // must leave all three fields as they were, including the stop that its true flag would set.
    SoundRequest::playSound(1, 3, 0, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) + " " + std::to_string(c.sound));
        testing::internal::CaptureStdout();
        SoundRequest::playSound(c.channel, c.sound, 0, true);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_EQ(statics().cGame_s_soundPlayId, 3);
        EXPECT_EQ(statics().cGame_s_soundPlayChannel, 1);
        EXPECT_EQ(statics().cGame_s_soundStopChannel, 1);
    }
}

TEST_F(SoundRequestTest, ASlotWithoutAPlayerStartsNothing)
{
    playing(0, 4);
    for (std::int32_t sound : {kNoPlayer, kNotAPlayer}) {
        SCOPED_TRACE(sound);
        SoundRequest::playSound(0, sound, 0, false);
        // The slot is checked before the playing sound is displaced, so player 4 goes on and the
        // request is still used up.
        EXPECT_EQ(frame(), Log{});
        EXPECT_EQ(onChannel(0), player(4));
        EXPECT_EQ(player(4)->m_state, Player::STARTED);
        expectNoRequest();
    }
}

TEST_F(SoundRequestTest, TheHidePathStopsAtOnceAndLeavesAStopAllRequest)
{
    playing(0, 4);
    playing(1, 5);
    player(5)->m_state = Player::PREFETCHED;
    m_log.clear();
    SoundRequest::stopChannelsNow();
    EXPECT_EQ(m_log, (Log{"4 stop", "4 deallocate"}));
    EXPECT_TRUE(statics().cGame_s_stopAllSounds);
    EXPECT_EQ(frame(), Log{});
    EXPECT_FALSE(statics().cGame_s_stopAllSounds);

    // A hide during the pause after a start: its request outlives the update.
    m_onSleep = [] { SoundRequest::stopChannelsNow(); };
    // The hook fires inside "sleep 20", when the update has already dealt with its requests. The
    // flag it sets is therefore still there for the next frame.
    SoundRequest::playSound(0, 6, 0, false);
    EXPECT_EQ(frame(), (Log{"6 prefetch", "6 setMediaTime 0", "6 start", "sleep 20", "6 stop",
                            "6 deallocate"}));
    EXPECT_TRUE(statics().cGame_s_stopAllSounds);
}

}  // namespace
