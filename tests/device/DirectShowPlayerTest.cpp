/*
 * Plays short MIDI and AMR sounds through DirectShowPlayer in real time and checks what the player
 * reports at each stage. The helper player() makes a player and builds its graph; a test then
 * realizes or starts it, polls with eventually() for changes made by other threads, and closes it.
 * Two settings outlive a single player, the sound font and the counter that numbers temporary
 * files, so the fixture restores the first and the tests measure the second relative to its
 * starting value. State 0 stands for ready, stopped, finished and closed alike, so tests tell
 * these apart by position, play count or loop thread.
 */
#include "device/media/DirectShowPlayer.h"

#include "MidiAmrData.h"
#include "SoundFixture.h"

#include "device/platform/FilterGraph.h"
#include "device/platform/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Compared with ends_with: other output may come before this text, but nothing may follow it, not
// even a line break.
constexpr const char* kGraphError =
    "ERROR - Could not construct a filter graph that will play the specified file.";

class DirectShowPlayerTest : public RuntimeTest {
protected:
    void TearDown() override
    {
        // The sound font is shared by the whole process and one test here replaces it. Restoring
        // it in TearDown also covers a test that stops early at a failed ASSERT.
        FilterGraph::setSoundFont(m_soundFont);
        RuntimeTest::TearDown();
    }

    // A player with its graph built, as createPlayer makes it.
    static DirectShowPlayer* player(const std::vector<std::uint8_t>& bytes, const char* type)
    {
        auto* made = newObject<DirectShowPlayer>(byteArrayOf(bytes), newStringFromAscii(type));
        made->buildGraph();
        return made;
    }

    static bool ended(DirectShowPlayer* player)
    {
        // A player that has not been started reports 0 as well, so this proves an end only after
        // start.
        return eventually([&] { return player->getState() == 0; });
    }

    const std::string m_soundFont = FilterGraph::soundFont();
};

TEST_F(DirectShowPlayerTest, PlaysToTheEndAndReportsZeroThen)
{
    DirectShowPlayer* midi = player(midiamr::noteMidi(100), "audio/midi");
    ASSERT_NE(midi->graph(), nullptr);
    EXPECT_EQ(midi->getState(), 0);
    EXPECT_EQ(midi->getDuration(), 0);  // not realized yet
    midi->prefetch();
    EXPECT_EQ(midi->getState(), 0);  // the graph does not run
    // Times count 10000 units to the millisecond: a 100 ms note gives at least 1,000,000 units,
    // and the upper bound leaves another 100 ms for what follows the note.
    EXPECT_GE(midi->getDuration(), 100 * 10000);
    EXPECT_LE(midi->getDuration(), 200 * 10000);
    midi->start();
    EXPECT_EQ(midi->getState(), DirectShowPlayer::STARTED);
    ASSERT_TRUE(ended(midi));
    // After a natural end the position stays at the duration instead of going back to zero.
    EXPECT_EQ(midi->getMediaTime(), midi->getDuration());

    // start after the end rewinds and plays again.
    midi->start();
    EXPECT_EQ(midi->getState(), DirectShowPlayer::STARTED);
    EXPECT_LT(midi->getMediaTime(), midi->getDuration());
    ASSERT_TRUE(ended(midi));
    EXPECT_EQ(midi->graph()->completedPlays(), 2u);
    midi->close();
    EXPECT_EQ(midi->getState(), 0);
}

TEST_F(DirectShowPlayerTest, StopHoldsThePositionAndStartGoesOnFromIt)
{
    DirectShowPlayer* amr = player(midiamr::toneAmr(50), "audio/amr");
    amr->start();
    // Fifty AMR frames of 20 ms last one second, so a stop after about 200 ms falls inside the
    // sound, as the two strict comparisons on stoppedAt need.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    amr->stop();
    EXPECT_EQ(amr->getState(), 0);
    const std::int64_t stoppedAt = amr->getMediaTime();
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, amr->getDuration());
    amr->start();
    // Not an exact match, because the sound is already moving again when the position is read.
    EXPECT_GE(amr->getMediaTime(), stoppedAt);
    EXPECT_EQ(amr->getState(), DirectShowPlayer::STARTED);
    amr->close();
}

TEST_F(DirectShowPlayerTest, ALoopCountOfThreePlaysThreeTimesAndTheThreadEnds)
{
    DirectShowPlayer* midi = player(midiamr::noteMidi(100), "audio/midi");
    midi->setLoopCount(3);
    EXPECT_TRUE(midi->loopRunning());
    midi->start();
    ASSERT_TRUE(eventually([&] { return !midi->loopRunning(); }));
    ASSERT_TRUE(ended(midi));
    // The play begun by start() is one of the three; the loop count does not add three repeats to
    // it.
    EXPECT_EQ(midi->graph()->completedPlays(), 3u);
    midi->close();
}

TEST_F(DirectShowPlayerTest, ANegativeLoopCountPlaysEndlesslyUntilStop)
{
    DirectShowPlayer* midi = player(midiamr::noteMidi(100), "audio/midi");
    midi->setLoopCount(-1);
    // Endless looping is a countdown from kEndlessPlays, so two finished plays show as
    // kEndlessPlays - 2.
    EXPECT_EQ(midi->loopPlaysLeft(), DirectShowPlayer::kEndlessPlays);
    midi->start();
    // The loop thread counts a play when it takes the completion event, after the graph.
    ASSERT_TRUE(
        eventually([&] { return midi->loopPlaysLeft() <= DirectShowPlayer::kEndlessPlays - 2; }));
    EXPECT_GE(midi->graph()->completedPlays(), 2u);
    midi->stop();
    // Checked without polling: the loop thread must have ended by the time stop() returns.
    EXPECT_FALSE(midi->loopRunning());
    EXPECT_EQ(midi->getState(), 0);
    midi->close();
}

TEST_F(DirectShowPlayerTest, MutingSetsTheGraphToSilence)
{
    DirectShowPlayer* midi = player(midiamr::noteMidi(100), "audio/midi");
    midi->setMute(true);
    EXPECT_FALSE(midi->isMuted());  // not realized: nothing changes
    midi->realize();
    midi->setMute(true);
    EXPECT_TRUE(midi->isMuted());
    // setLevel takes hundredths of what getLevel reports: -2000 is read back as -20. It returns 0
    // on success and -1 for a player without a graph.
    EXPECT_EQ(midi->setLevel(-2000), 0);
    EXPECT_EQ(midi->getLevel(), -20);  // the level replaced the mute
    midi->setMute(false);
    EXPECT_EQ(midi->getLevel(), -20);
    midi->close();
}

TEST_F(DirectShowPlayerTest, FilesAreNumberedByTheProcessCounterAndDeletedOnClose)
{
    // Players made by earlier tests have advanced the counter. If it stands at 7, the two made
    // next must own sound8.mid and sound9.amr, in that order.
    const std::int32_t before = DirectShowPlayer::createdCount();
    DirectShowPlayer* midi = player(midiamr::noteMidi(100), "audio/midi");
    DirectShowPlayer* amr = player(midiamr::toneAmr(5), "AUDIO/AMR");
    const std::string folder = folders::temporaryFolder();
    const std::string midiPath = folder + "/sound" + std::to_string(before + 1) + ".mid";
    const std::string amrPath = folder + "/sound" + std::to_string(before + 2) + ".amr";
    ASSERT_NE(amr->temporaryPath(), nullptr);
    EXPECT_EQ(std::string(midi->temporaryPath()), midiPath);
    EXPECT_EQ(std::string(amr->temporaryPath()), amrPath);
    EXPECT_TRUE(std::filesystem::exists(amrPath));
    EXPECT_EQ(logTextOf(amr->getContentType()), "AUDIO/AMR");
    amr->close();
    midi->close();
    EXPECT_FALSE(std::filesystem::exists(amrPath));
    EXPECT_FALSE(std::filesystem::exists(midiPath));
    // Closing does not lower the counter, so the numbers of deleted files are not handed out
    // again.
    EXPECT_EQ(DirectShowPlayer::createdCount(), before + 2);
}

TEST_F(DirectShowPlayerTest, ExtensionsFollowTheSubtype)
{
    // The subtype is matched without regard to case, a type without a slash counts as a subtype,
    // and an unrecognised one such as x-midi yields the extension .NULL.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"audio/x-wav", ".wav"}, {"audio/MIDI", ".mid"}, {"audio/mpeg", ".mp3"},
        {"audio/aac", ".aac"},   {"midi", ".mid"},       {"audio/x-midi", ".NULL"}};
    for (const auto& [type, extension] : cases) {
        testing::internal::CaptureStdout();
        DirectShowPlayer* made = player({'x'}, type);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(std::string(made->temporaryPath()).ends_with(extension)) << type;
        made->close();
    }
}

// Bad data or no sound font: the graph error line, and a player without a graph that nothing
// moves.
TEST_F(DirectShowPlayerTest, APlayerWithoutAGraphFailsCleanly)
{
    std::vector<std::vector<std::uint8_t>> unplayable;
    for (const midiamr::BadSound& bad : midiamr::badSounds()) unplayable.push_back(bad.bytes);
    // Runs one step past the bad sounds: with three of them, i = 0 to 2 takes bad data and i = 3
    // takes good MIDI without a font. That case comes last because the font stays changed until
    // TearDown.
    for (std::size_t i = 0; i <= unplayable.size(); ++i) {
        const bool fontCase = i == unplayable.size();
        if (fontCase) FilterGraph::setSoundFont("");
        const auto bytes = fontCase ? midiamr::noteMidi(100) : unplayable[i];
        testing::internal::CaptureStdout();
        DirectShowPlayer* broken = player(bytes, "audio/midi");
        EXPECT_TRUE(testing::internal::GetCapturedStdout().ends_with(kGraphError)) << i;
        EXPECT_EQ(broken->graph(), nullptr);
        // Without a graph, setLoopCount starts no thread, the getters answer 0 and the setters
        // that report a result answer -1.
        broken->setLoopCount(3);
        broken->start();
        EXPECT_FALSE(broken->loopRunning());
        EXPECT_EQ(broken->getState(), 0);
        EXPECT_EQ(broken->getDuration(), 0);
        EXPECT_EQ(broken->setMediaTime(0), -1);
        EXPECT_EQ(broken->setLevel(-5), -1);
        EXPECT_EQ(broken->getLevel(), 0);
        broken->stop();
        broken->close();
    }
}

}  // namespace
