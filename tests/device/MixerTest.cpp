/*
 * Checks the mixer by queueing buffers on devices and comparing the 16-bit stereo it produces with
 * samples worked out in advance. The fixture's tests call mix on their own thread, so a finished
 * buffer's callback has run by the time mix returns and can be checked at once. The volume lives
 * outside the mixer, so the fixture saves it, sets it to full and puts it back. Two further tests
 * run a mixing thread against open, write, reset and close, to hold the rule that no callback
 * outlives its device. A table of formats checks which ones may open.
 */
#include "device/platform/Mixer.h"
#include "device/platform/WaveOutVolume.h"
#include "tests/device/WaveBuffers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace waveout;
using namespace wavebuffers;

// Headers finished, in order; the mixer runs on the test's own thread here.
struct Recorder {
    // Holds the addresses of the tests' own headers, so a comparison shows which buffer finished
    // and in what order.
    std::vector<WaveHeader*> done;
};

// Messages other than a finished buffer are dropped, so the tests can compare the whole list
// without allowing for them.
void record(Device*, std::uint32_t message, void* instance, WaveHeader* header)
{
    if (message == kMessageDone) static_cast<Recorder*>(instance)->done.push_back(header);
}

// A mixer driven by hand: mix(n) is one pass of n output frames, at full volume.
class MixerTest : public testing::Test {
protected:
    void SetUp() override { waveout::setVolume(0xFFFFFFFF); }
    void TearDown() override { waveout::setVolume(m_savedVolume); }

    Device* open(const WaveFormat& format) { return m_mixer.open(format, record, &m_recorder); }

    // A failed ASSERT here leaves only play, not the test that called it, so the test goes on with
    // its header unqueued.
    void play(Device* device, WaveHeader& header)
    {
        // Prepare has to come first: write answers Unprepared for a header that has not been
        // through it.
        ASSERT_EQ(m_mixer.prepare(device, &header), Result::Ok);
        ASSERT_EQ(m_mixer.write(device, &header), Result::Ok);
    }

    std::vector<std::int16_t> mix(std::size_t frames)
    {
        std::vector<std::int16_t> out(frames * kOutputChannels);
        m_mixer.mix(out.data(), frames);
        return out;
    }

    std::uint32_t positionMs(Device* device)
    {
        std::uint32_t milliseconds = 0;
        // EXPECT is used because ASSERT needs a function returning void; on failure the result
        // stays 0.
        EXPECT_EQ(m_mixer.positionMs(device, milliseconds), Result::Ok);
        return milliseconds;
    }

    // Read while the fixture is constructed, which is before SetUp changes the volume.
    const std::uint32_t m_savedVolume = waveout::volume();
    Mixer m_mixer;
    Recorder m_recorder;
};

// Mono frames come out on both channels.
std::vector<std::int16_t> asStereo(const std::vector<std::int16_t>& samples, int channels)
{
    if (channels == 2) return samples;
    std::vector<std::int16_t> stereo;
    for (const std::int16_t sample : samples) stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

TEST_F(MixerTest, SixteenBitFramesAtTheOutputRateComeOutUnchanged)
{
    for (const std::uint16_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<std::int16_t> samples = ramp(300 * channels, -2000, 13);
        const std::vector<std::uint8_t> bytes = bytes16(samples);
        WaveHeader header = wavebuffers::header(bytes);
        Device* device = open(pcmFormat(channels, 16, kOutputRate));
        play(device, header);
        std::vector<std::int16_t> expected = asStereo(samples, channels);
        // The 300 frames are followed by 50 of silence, two samples each, so the mix of 350 also
        // shows that the output is zero once the buffer has run out.
        expected.resize(expected.size() + 2 * 50, 0);
        EXPECT_EQ(mix(350), expected);
        // The header and its bytes end with this pass of the loop, so the device that points to
        // them is closed first.
        EXPECT_EQ(m_mixer.close(device), Result::Ok);
    }
}

TEST_F(MixerTest, DevicesAddUpAndTheSumIsClipped)
{
    // 30000 + 10000 is 40000 and clips to 32767, and its negative clips to -32768 instead of
    // wrapping round. 100 + 200 gives 300, -5 + 5 gives 0, and the fifth frame is 7 alone because
    // the second buffer has only four.
    const std::vector<std::uint8_t> first = bytes16({30000, -30000, 100, -5, 7});
    const std::vector<std::uint8_t> second = bytes16({10000, -10000, 200, 5});
    WaveHeader firstHeader = header(first);
    WaveHeader secondHeader = header(second);
    play(open(pcmFormat(1, 16, kOutputRate)), firstHeader);
    play(open(pcmFormat(1, 16, kOutputRate)), secondHeader);
    EXPECT_EQ(mix(5), asStereo({32767, -32768, 300, 0, 7}, 1));
}

// 8-bit samples are unsigned around 128; a device at half the output rate is stepped through
// by halves, each second frame between two of its own, its last frame held.
TEST_F(MixerTest, EightBitAtAnotherRateIsScaledAndInterpolated)
{
    // Taking off 128 and multiplying by 256 gives 2560, 7680 and -5120. The frames between are the
    // means, 5120 and 1280, and the last frame has no successor, so it is repeated. Three frames
    // thus fill six output frames, and the seventh is silence.
    const std::vector<std::uint8_t> bytes = {128 + 10, 128 + 30, 128 - 20};
    WaveHeader header = wavebuffers::header(bytes);
    Device* device = open(pcmFormat(1, 8, kOutputRate / 2));
    play(device, header);
    EXPECT_EQ(mix(7), asStereo({2560, 5120, 7680, 1280, -5120, -5120, 0}, 1));
    EXPECT_EQ(m_recorder.done, std::vector<WaveHeader*>{&header});
}

TEST_F(MixerTest, LoopsRepeatTheBufferAndCompleteAfterTheLast)
{
    struct Case {
        std::uint32_t flags;
        std::uint32_t loops;
        std::size_t plays;
    };
    // The loop count matters only when one header carries both flags; with either flag alone the
    // buffer plays once. A count of 0 also plays once, not never.
    const Case cases[] = {
        {kBeginLoop | kEndLoop, 3, 3},
        {kBeginLoop | kEndLoop, 0, 1},
        {kBeginLoop, 3, 1},
        {kEndLoop, 3, 1},
    };
    const std::vector<std::int16_t> samples = ramp(64);
    const std::vector<std::uint8_t> bytes = bytes16(samples);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.flags * 100 + test.loops);
        // The recorder is shared by the cases, so what the last one finished has to go.
        m_recorder.done.clear();
        WaveHeader header = wavebuffers::header(bytes, test.flags, test.loops);
        Device* device = open(pcmFormat(1, 16, kOutputRate));
        play(device, header);
        // Stops one frame short of the end: three plays of 64 frames make 192, so 191 are mixed
        // and the header must not be reported yet, not even after the first or second pass.
        std::vector<std::int16_t> heard = mix(64 * test.plays - 1);
        EXPECT_TRUE(m_recorder.done.empty());
        // Takes in the one missing frame and 64 of silence, enough to show a further repeat if
        // there were one.
        const std::vector<std::int16_t> rest = mix(65);
        heard.insert(heard.end(), rest.begin(), rest.end());
        std::vector<std::int16_t> expected;
        for (std::size_t i = 0; i < test.plays; ++i) {
            const std::vector<std::int16_t> once = asStereo(samples, 1);
            expected.insert(expected.end(), once.begin(), once.end());
        }
        expected.resize(heard.size(), 0);
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(m_recorder.done, std::vector<WaveHeader*>{&header});
        // A finished header has its done bit set and its queue bit cleared.
        EXPECT_EQ(header.flags & (kDone | kInQueue), kDone);
        EXPECT_EQ(m_mixer.close(device), Result::Ok);
    }
}

TEST_F(MixerTest, BuffersCompleteInOrderAsThePositionAdvances)
{
    // 441 frames are 10 ms at the output rate, so the positions below come out as whole
    // milliseconds.
    const std::vector<std::uint8_t> bytes = bytes16(ramp(441));
    WaveHeader first = header(bytes);
    WaveHeader second = header(bytes);
    Device* device = open(pcmFormat(1, 16, kOutputRate));
    play(device, first);
    play(device, second);
    mix(440);
    EXPECT_TRUE(m_recorder.done.empty());
    // The 441st frame finishes the first buffer in the same pass that plays it, while the second
    // is still queued.
    mix(1);
    EXPECT_EQ(m_recorder.done, std::vector<WaveHeader*>{&first});
    EXPECT_EQ(positionMs(device), 10u);
    EXPECT_EQ(second.flags & (kDone | kInQueue), kInQueue);
    mix(1000);
    EXPECT_EQ(m_recorder.done, (std::vector<WaveHeader*>{&first, &second}));
    // Only 441 of the 1000 frames had sound left to play; the silence after them does not move the
    // position past 20.
    EXPECT_EQ(positionMs(device), 20u);
}

TEST_F(MixerTest, PauseHoldsRestartGoesOnResetDropsTheQueue)
{
    const std::vector<std::int16_t> samples = ramp(1000);
    const std::vector<std::uint8_t> bytes = bytes16(samples);
    WaveHeader header = wavebuffers::header(bytes);
    Device* device = open(pcmFormat(1, 16, kOutputRate));
    play(device, header);
    mix(441);
    EXPECT_EQ(m_mixer.pause(device), Result::Ok);
    // A paused device adds nothing to the mix and its position stands still; 100 stereo frames are
    // 200 zeros.
    EXPECT_EQ(mix(100), std::vector<std::int16_t>(200, 0));
    EXPECT_EQ(positionMs(device), 10u);
    EXPECT_EQ(m_mixer.restart(device), Result::Ok);
    // Frames 0 to 440 were heard before the pause, so the next one is number 441: nothing is
    // skipped or repeated.
    EXPECT_EQ(mix(1)[0], samples[441]);
    // Close refuses while a buffer is queued and leaves the device open, so the reset below still
    // works on it.
    EXPECT_EQ(m_mixer.close(device), Result::StillPlaying);

    EXPECT_EQ(m_mixer.reset(device), Result::Ok);
    EXPECT_EQ(header.flags & (kDone | kInQueue), kDone);
    EXPECT_EQ(positionMs(device), 0u);
    EXPECT_EQ(mix(100), std::vector<std::int16_t>(200, 0));
    // Reset marks the dropped header as done but does not report it through the callback, so a
    // caller must look at the flags after a reset.
    EXPECT_TRUE(m_recorder.done.empty());
    EXPECT_EQ(m_mixer.unprepare(device, &header), Result::Ok);
    EXPECT_EQ(m_mixer.close(device), Result::Ok);
}

TEST_F(MixerTest, HeadersAndHandlesAreChecked)
{
    const std::vector<std::uint8_t> bytes = bytes16(ramp(10));
    WaveHeader header = wavebuffers::header(bytes);
    Device* device = open(pcmFormat(2, 16, 22050));
    EXPECT_EQ(m_mixer.write(device, &header), Result::Unprepared);
    play(device, header);
    EXPECT_EQ(m_mixer.write(device, &header), Result::StillPlaying);
    EXPECT_EQ(m_mixer.unprepare(device, &header), Result::StillPlaying);
    // A null header gets the same answer as a bad device.
    EXPECT_EQ(m_mixer.write(device, nullptr), Result::InvalidHandle);
    // Emptying the queue is what lets close succeed; the header is still prepared at that point,
    // and close does not mind.
    EXPECT_EQ(m_mixer.reset(device), Result::Ok);
    EXPECT_EQ(m_mixer.close(device), Result::Ok);
    // The closed pointer is passed again on purpose: the mixer has to answer InvalidHandle for a
    // device it no longer has.
    EXPECT_EQ(m_mixer.close(device), Result::InvalidHandle);
    EXPECT_EQ(m_mixer.pause(device), Result::InvalidHandle);
    EXPECT_EQ(m_mixer.deviceCount(), 0u);
}

TEST_F(MixerTest, VolumeScalesEachChannel)
{
    struct Case {
        std::uint32_t volume;
        std::int16_t left;
        std::int16_t right;
    };
    // The low 16 bits scale the left channel and the high 16 bits the right. Half of -1001 is
    // -500.5 and rounds down to -501, while 500.5 becomes 500; a quarter of 1001 is 250.25 and
    // becomes 250. 0xFFFF must leave samples unchanged: 1001 * 65535 / 65536 would round down to
    // 1000.
    const Case cases[] = {
        {0xFFFFFFFF, -1001, 1001},
        {0x80008000, -501, 500},
        {0x0000FFFF, -1001, 0},
        {0x40000000, 0, 250},
    };
    const std::vector<std::uint8_t> bytes = bytes16({-1001, 1001});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.volume);
        waveout::setVolume(test.volume);
        WaveHeader header = wavebuffers::header(bytes);
        Device* device = open(pcmFormat(2, 16, kOutputRate));
        play(device, header);
        EXPECT_EQ(mix(1), (std::vector<std::int16_t>{test.left, test.right}));
        EXPECT_EQ(m_mixer.close(device), Result::Ok);
    }
}

TEST(WaveFormatTest, OnlyPlayableFormatsOpen)
{
    struct Case {
        std::uint16_t tag;
        std::uint16_t channels;
        std::uint16_t bits;
        std::uint32_t rate;
        int blockAlignChange;
        bool playable;
    };
    // Rates from 4000 to 48000 are accepted, both ends included, and the neighbours 3999 and 48001
    // are not. The last row has a sound format but a block align of 2 where two 16-bit channels
    // need 4.
    const Case cases[] = {
        {1, 1, 8, 4000, 0, true},    {1, 2, 16, 48000, 0, true},   {1, 2, 8, 11025, 0, true},
        {2, 1, 16, 22050, 0, false}, {1, 0, 16, 22050, 0, false},  {1, 3, 16, 22050, 0, false},
        {1, 1, 12, 22050, 0, false}, {1, 2, 24, 44100, 0, false},  {1, 1, 16, 3999, 0, false},
        {1, 1, 16, 48001, 0, false}, {1, 2, 16, 22050, -2, false},
    };
    for (const Case& test : cases) {
        WaveFormat format = wavebuffers::pcmFormat(test.channels, test.bits, test.rate);
        format.formatTag = test.tag;
        format.blockAlign = static_cast<std::uint16_t>(format.blockAlign + test.blockAlignChange);
        SCOPED_TRACE(testing::Message() << test.tag << " " << test.channels << " " << test.bits
                                        << " " << test.rate << " " << format.blockAlign);
        EXPECT_EQ(isPlayableFormat(format), test.playable);
        if (test.playable) continue;
        Device* device = nullptr;
        EXPECT_EQ(waveout::open(device, 0, format, nullptr, nullptr), Result::BadFormat);
        // A refused open must leave the caller's pointer as it was.
        EXPECT_EQ(device, nullptr);
    }
}

// A thread mixing without pause, as an output would.
class MixingThread {
public:
    // The thread may start running before the constructor ends, so everything it reads must be
    // ready by then. The mixer has to outlive this object, so the tests declare it first.
    explicit MixingThread(Mixer& mixer)
        : m_thread([this, &mixer] {
              std::vector<std::int16_t> out(64 * kOutputChannels);
              while (!m_stopping) {
                  mixer.mix(out.data(), 64);
                  std::this_thread::yield();
              }
          })
    {
    }
    ~MixingThread()
    {
        // The flag is set before the join, or the loop would never end and the join would wait for
        // ever.
        m_stopping = true;
        m_thread.join();
    }

private:
    // Must stay declared above m_thread: members are initialized in this order, and the new thread
    // reads the flag at once.
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// What a player's callback sees: it lives exactly as long as the player's device.
struct Listener {
    // These are atomic because the mixing thread writes them while the test's thread reads them.
    std::atomic<bool> entered{false};
    std::atomic<bool> left{false};
    std::atomic<int> done{0};
    // A plain bool will do, as it is set before the device opens and not changed afterwards.
    bool slow = false;
};

void listen(Device*, std::uint32_t message, void* instance, WaveHeader*)
{
    if (message != kMessageDone) return;
    auto& listener = *static_cast<Listener*>(instance);
    listener.entered = true;
    if (listener.slow) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ++listener.done;
    // Set last, so that seeing it true means the callback had nothing more to do with the
    // listener.
    listener.left = true;
}

TEST(MixerThreadTest, CloseWaitsForARunningCallback)
{
    Mixer mixer;
    MixingThread thread(mixer);
    Listener listener;
    listener.slow = true;
    const std::vector<std::uint8_t> bytes = bytes16(ramp(100));
    WaveHeader header = wavebuffers::header(bytes);
    Device* device = mixer.open(wavebuffers::pcmFormat(1, 16, 8000), listen, &listener);
    ASSERT_EQ(mixer.prepare(device, &header), Result::Ok);
    ASSERT_EQ(mixer.write(device, &header), Result::Ok);
    while (!listener.entered) std::this_thread::yield();
    // The callback is in its 50 ms sleep about now. A close that returned without waiting would
    // find left still false, and the listener could be destroyed under the callback.
    EXPECT_EQ(mixer.close(device), Result::Ok);
    EXPECT_TRUE(listener.left);
}

// Each cycle frees its listener and bytes right after close, so a callback running late or a
// header read after its cycle shows under the address sanitizer.
TEST(MixerThreadTest, ManyDeviceLifetimesUnderARunningMix)
{
    Mixer mixer;
    MixingThread thread(mixer);
    for (int cycle = 0; cycle < 2000; ++cycle) {
        auto listener = std::make_unique<Listener>();
        // Lengths run from 0 to 96 samples. Cycle 0 queues an empty buffer and then waits for it,
        // so a buffer without frames must complete too. Odd lengths on two channels end in half a
        // frame.
        auto bytes = std::make_unique<std::vector<std::uint8_t>>(bytes16(ramp(cycle % 97)));
        auto header = std::make_unique<WaveHeader>(
            wavebuffers::header(*bytes, kBeginLoop | kEndLoop, cycle % 3));
        // Rates climb from 4000 to 43980 over the cycles, all within the playable range.
        const WaveFormat format = wavebuffers::pcmFormat(1 + cycle % 2, 16, 4000 + cycle * 20);
        Device* device = mixer.open(format, listen, listener.get());
        ASSERT_EQ(mixer.prepare(device, header.get()), Result::Ok);
        ASSERT_EQ(mixer.write(device, header.get()), Result::Ok);
        // Even cycles let the buffer finish, so reset finds an empty queue; odd cycles go straight
        // on, so reset races with the mixing thread.
        if (cycle % 2 == 0) {
            while (listener->done == 0) std::this_thread::yield();
        }
        ASSERT_EQ(mixer.reset(device), Result::Ok);
        ASSERT_EQ(mixer.unprepare(device, header.get()), Result::Ok);
        ASSERT_EQ(mixer.close(device), Result::Ok);
        // However many loops were asked for, a buffer is reported once, or not at all if reset
        // dropped it first.
        EXPECT_LE(listener->done, 1);
    }
}

}  // namespace
