/*
 * Exercises FilterGraph directly, without the player on top: rendering a file, running, pausing
 * and stopping it, its completion events, positions and volume. render() writes the bytes to a
 * scratch file and hands over the path; a graph must have rendered successfully before its other
 * controls work. Queries return a success flag and put the value in a reference argument, so tests
 * check both. Completion runs on real time, which is why some tests sleep or poll.
 */
#include "device/platform/FilterGraph.h"

#include "MidiAmrData.h"
#include "SoundFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// One unit is therefore 100 nanoseconds.
constexpr std::int64_t kUnitsPerMs = 10000;

// Each case renders files of its own folder.
class FilterGraphTest : public testing::Test {
protected:
    // The sound font is shared by all graphs of the process, so the value read when the fixture
    // was built is put back.
    void TearDown() override { FilterGraph::setSoundFont(m_soundFont); }

    bool render(FilterGraph& graph, const std::vector<std::uint8_t>& bytes)
    {
        // Every graph of one test uses this same path, so a later render overwrites the earlier
        // graph's file.
        const std::string path = m_folder.path("sound.bin");
        writeBytes(path, bytes);
        return graph.renderFile(path.c_str());
    }

    static std::int64_t duration(FilterGraph& graph)
    {
        // If the query fails, the caller gets -1, which none of the duration checks accepts.
        std::int64_t value = -1;
        EXPECT_TRUE(graph.getDuration(value));
        return value;
    }

    const std::string m_soundFont = FilterGraph::soundFont();
    ScratchFolder m_folder;
};

TEST_F(FilterGraphTest, AmrDecodesToTwentyMillisecondsAFrame)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::toneAmr(25)));
    // 25 frames of 20 ms are 500 ms, or 5,000,000 units.
    EXPECT_EQ(duration(graph), 500 * kUnitsPerMs);
}

TEST_F(FilterGraphTest, MidiLastsAsLongAsItsTrack)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::noteMidi(300)));
    EXPECT_GE(duration(graph), 300 * kUnitsPerMs);
    EXPECT_LE(duration(graph), 400 * kUnitsPerMs);
}

TEST_F(FilterGraphTest, BadDataRendersNothingAndSaysWhy)
{
    for (const midiamr::BadSound& bad : midiamr::badSounds()) {
        FilterGraph graph;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(render(graph, bad.bytes)) << bad.fault;
        EXPECT_NE(testing::internal::GetCapturedStdout(), "") << bad.fault;
        // A graph whose render failed stays usable as an object, but its position query and run
        // must both report failure.
        std::int64_t position = 0;
        EXPECT_FALSE(graph.getCurrentPosition(position)) << bad.fault;
        EXPECT_FALSE(graph.run()) << bad.fault;
    }
}

TEST_F(FilterGraphTest, MidiNeedsTheSoundFontButAmrDoesNot)
{
    FilterGraph::setSoundFont(m_folder.path("missing.sf2"));
    FilterGraph midi;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(render(midi, midiamr::noteMidi(100)));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no sound font"), std::string::npos);
    FilterGraph amr;
    EXPECT_TRUE(render(amr, midiamr::toneAmr(2)));
}

// With the default handling a completion is the graph's own affair; cancelled, it is queued.
TEST_F(FilterGraphTest, CompletionsReachTheQueueOnlyWhileDefaultHandlingIsCancelled)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::toneAmr(3)));
    ASSERT_TRUE(graph.run());
    // The play is counted although no event is queued for it, so the wait that follows runs out
    // its 50 ms.
    ASSERT_TRUE(eventually([&] { return graph.completedPlays() == 1; }));
    long code = 0;
    EXPECT_EQ(graph.waitForEvent(code, 50), FilterGraph::Wait::TimedOut);

    graph.cancelDefaultHandling(FilterGraph::kEventComplete);
    // The graph is still running after its first completion, so moving the position back to 0
    // plays the sound again without another run(). Default handling has to be cancelled before
    // this, or the new completion would not reach the queue.
    ASSERT_TRUE(graph.setPositions(0, duration(graph)));
    EXPECT_EQ(graph.waitForEvent(code, 5000), FilterGraph::Wait::Event);
    EXPECT_EQ(code, FilterGraph::kEventComplete);
    FilterGraph::State state = FilterGraph::State::Stopped;
    ASSERT_TRUE(graph.getState(100, state));
    // Completion does not stop the graph: it stays Running with its position held at the end.
    EXPECT_EQ(state, FilterGraph::State::Running);
    std::int64_t position = 0;
    ASSERT_TRUE(graph.getCurrentPosition(position));
    EXPECT_EQ(position, duration(graph));
}

TEST_F(FilterGraphTest, AnInterruptionWakesAnUntimedWaitUntilResumed)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::toneAmr(3)));
    graph.cancelDefaultHandling(FilterGraph::kEventComplete);
    // Starts with a value the test does not expect, so an unwritten result fails. The waiter
    // writes it and this thread reads it after join(), so the two do not race.
    FilterGraph::Wait result = FilterGraph::Wait::Event;
    std::thread waiter([&] {
        long code = 0;
        result = graph.waitForEvent(code, -1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    graph.interruptWaits();
    waiter.join();
    EXPECT_EQ(result, FilterGraph::Wait::Interrupted);

    // The interruption lasts until this call; the wait below has no time limit and must now end
    // through the completion event.
    graph.resumeWaits();
    ASSERT_TRUE(graph.run());
    long code = 0;
    EXPECT_EQ(graph.waitForEvent(code, -1), FilterGraph::Wait::Event);
}

TEST_F(FilterGraphTest, PositionsHoldWhilePausedOrStoppedAndClampToTheSound)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::toneAmr(50)));
    const std::int64_t end = duration(graph);
    std::int64_t position = -1;
    ASSERT_TRUE(graph.pause());
    // Half of a one-second sound leaves about 500 ms to play, so the 100 ms run below stops well
    // before the end.
    ASSERT_TRUE(graph.setPositions(end / 2, end));
    ASSERT_TRUE(graph.getCurrentPosition(position));
    EXPECT_EQ(position, end / 2);
    ASSERT_TRUE(graph.run());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(graph.stop());
    ASSERT_TRUE(graph.getCurrentPosition(position));
    EXPECT_GT(position, end / 2);
    std::int64_t again = -1;
    // Reading again after a pause shows that the clock stands still once stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(graph.getCurrentPosition(again));
    EXPECT_EQ(again, position);

    // Both ends are clamped: the start of -5 becomes 0 and the stop at twice the duration becomes
    // the duration.
    ASSERT_TRUE(graph.setPositions(-5, end * 2));
    ASSERT_TRUE(graph.getCurrentPosition(position));
    ASSERT_TRUE(graph.getStopPosition(again));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(again, end);
}

TEST_F(FilterGraphTest, VolumeIsHundredthsOfADecibelUpToZero)
{
    FilterGraph graph;
    ASSERT_TRUE(render(graph, midiamr::toneAmr(3)));
    // Preset to 1, which is itself outside the accepted range, so the later 0 must come from
    // getVolume. It also shows that the refused values left the volume unchanged.
    long volume = 1;
    for (long refused : {1L, 100L, -10001L}) EXPECT_FALSE(graph.putVolume(refused)) << refused;
    ASSERT_TRUE(graph.getVolume(volume));
    EXPECT_EQ(volume, 0);
    EXPECT_TRUE(graph.putVolume(FilterGraph::kMinVolume));
    ASSERT_TRUE(graph.getVolume(volume));
    EXPECT_EQ(volume, FilterGraph::kMinVolume);
}

}  // namespace
