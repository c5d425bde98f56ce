/*
 * Plays PCM through the wave output and checks the written samples, the timing and the lifetime of
 * devices. A sound goes through open, prepareHeader, write, a wait for completion, unprepareHeader
 * and close, and its header and bytes must stay in place until it is unprepared. Completions
 * arrive through the count callback, which raises a Counter that waitFor polls. The disk tests
 * compare a recorded file with computed samples, the silent-output test drives a Mixer directly,
 * and the last test opens and closes devices in quick succession.
 */
#include "device/platform/AudioOutput.h"
#include "device/platform/Folders.h"
#include "device/platform/Mixer.h"
#include "device/platform/WaveOut.h"
#include "device/platform/WaveOutVolume.h"
#include "tests/device/WaveBuffers.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace waveout;
using namespace wavebuffers;
using Clock = std::chrono::steady_clock;

// Sets environment variables for one case and puts back what was there.
class EnvironmentGuard {
public:
    void set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        // The value is copied because setenv may invalidate the pointer from getenv; nullopt
        // stands for a variable that was not set.
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentGuard()
    {
        // Restores in reverse, so that when one name was set twice the oldest value is written
        // last and wins.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) setenv(it->first, it->second->c_str(), 1);
            else unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

struct Counter {
    // Atomic because the callback raises it from the thread that mixes while the test thread reads
    // it.
    std::atomic<int> done{0};
};

void count(Device*, std::uint32_t message, void* instance, WaveHeader*)
{
    // Other messages are passed over, so the count is one per finished buffer.
    if (message == kMessageDone) ++static_cast<Counter*>(instance)->done;
}

// Waits for a running total, not for further completions. After 10 seconds it returns false, so a
// lost callback fails the test instead of hanging it.
bool waitFor(const Counter& counter, int done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (counter.done < done) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One sound on one device: its format and its bytes.
struct Sound {
    WaveFormat format;
    std::vector<std::uint8_t> bytes;
    // 0 and 1 both mean a single pass.
    std::uint32_t loops = 0;
};

// Plays sounds through the wave output into SDL's disk driver, all started in the same output
// buffer, and reads back what the output wrote from their first frame on. The last close
// closes the output, which flushes the file.
class DiskOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_environment.set("SDL_AUDIODRIVER", "disk");
        // Set here so that the guard saves the old value. play then replaces it with a plain
        // setenv, and the guard still restores the original at the end.
        m_environment.set("SDL_DISKAUDIOFILE", "");
        m_environment.set("SDL_DISKAUDIODELAY", "1");
    }
    void TearDown() override { waveout::setVolume(m_savedVolume); }

    // Each call writes a file of its own.
    std::vector<std::int16_t> play(const std::vector<Sound>& sounds, std::uint32_t volume)
    {
        m_file = folders::temporaryFolder() + "/mix-" + std::to_string(s_files++) + ".raw";
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        // Both vectors get their full size at once, because the output holds the addresses of the
        // headers and growth would move them.
        std::vector<Device*> devices(sounds.size());
        std::vector<WaveHeader> headers(sounds.size());
        Counter counter;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(waveout::open(devices[i], 0, sounds[i].format, count, &counter), Result::Ok);
            headers[i] = header(sounds[i].bytes, kBeginLoop | kEndLoop, sounds[i].loops);
            EXPECT_EQ(waveout::prepareHeader(devices[i], &headers[i]), Result::Ok);
        }
        // Needs an open device, so the list of sounds must not be empty.
        EXPECT_EQ(waveout::setVolume(devices[0], volume), Result::Ok);
        // Holding the lock keeps the audio callback out until all buffers are queued. Without it a
        // chunk could be mixed between two writes, and the second sound would start late in the
        // sum.
        SDL_LockAudio();
        for (std::size_t i = 0; i < sounds.size(); ++i) waveout::write(devices[i], &headers[i]);
        SDL_UnlockAudio();
        // A buffer still being played cannot be unprepared, so the wait comes before the cleanup.
        EXPECT_TRUE(waitFor(counter, static_cast<int>(sounds.size())));
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(waveout::unprepareHeader(devices[i], &headers[i]), Result::Ok);
            EXPECT_EQ(waveout::close(devices[i]), Result::Ok);
        }
        return recorded();
    }

    // The samples from the first non-silent frame on.
    std::vector<std::int16_t> recorded() const
    {
        std::ifstream in(m_file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        std::size_t first = 0;
        while (first < samples.size() && samples[first] == 0) ++first;
        // Rounds down to an even index, the left sample of a frame: if the first sound is at index
        // 7, the cut is at 6 and the channels stay in order.
        samples.erase(samples.begin(),
                      samples.begin() + static_cast<long>(first & ~std::size_t{1}));
        return samples;
    }

    // Static because each test gets a fixture object of its own, and a member count would start
    // again at the same file name.
    static inline int s_files = 0;
    const std::uint32_t m_savedVolume = waveout::volume();
    EnvironmentGuard m_environment;
    std::string m_file;
};

// The first count samples of what was heard, beside what was expected.
std::vector<std::int16_t> head(const std::vector<std::int16_t>& heard, std::size_t count)
{
    // A recording that is too short is returned as it is, so the comparison fails on length
    // instead of reading past the end.
    return {heard.begin(), heard.begin() + static_cast<long>(std::min(count, heard.size()))};
}

std::vector<std::int16_t> stereoOf(const std::vector<std::int16_t>& samples, int channels,
                                   int times = 1)
{
    // Mono samples are doubled, so a, b becomes a, a, b, b; stereo input is already interleaved
    // and is only repeated.
    std::vector<std::int16_t> stereo;
    for (int time = 0; time < times; ++time) {
        for (const std::int16_t sample : samples) {
            stereo.push_back(sample);
            if (channels == 1) stereo.push_back(sample);
        }
    }
    return stereo;
}

TEST_F(DiskOutputTest, OneSoundAtTheOutputRateIsWrittenSampleForSample)
{
    struct Case {
        std::uint16_t channels;
        std::uint32_t loops;
    };
    for (const Case test : {Case{1, 0}, Case{2, 0}, Case{1, 3}}) {
        SCOPED_TRACE(test.channels * 10 + test.loops);
        // The ramp starts away from 0, so trimming the leading silence removes none of it. The
        // stereo case ends at 20995, still within 16 bits, and distinct values reveal a skipped or
        // doubled sample.
        const std::vector<std::int16_t> samples = ramp(3000 * test.channels, -9000, 5);
        const std::vector<std::int16_t> heard =
            play({{pcmFormat(test.channels, 16, kOutputRate), bytes16(samples), test.loops}},
                 0xFFFFFFFF);
        const std::vector<std::int16_t> expected =
            stereoOf(samples, test.channels, static_cast<int>(std::max(test.loops, 1u)));
        EXPECT_EQ(head(heard, expected.size()), expected);
    }
}

TEST_F(DiskOutputTest, TwoSoundsAreWrittenAsTheirClippedSum)
{
    const std::vector<std::int16_t> first = ramp(2000, 20000, 3);
    const std::vector<std::int16_t> second = ramp(1000, 100, 11);
    const std::vector<std::int16_t> heard = play({{pcmFormat(1, 16, kOutputRate), bytes16(first)},
                                                  {pcmFormat(1, 16, kOutputRate), bytes16(second)}},
                                                 0xFFFFFFFF);
    std::vector<std::int16_t> expected;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // At index 904 the sum is 32756 and fits; at 905 it is 32770 and clips to 32767. From
        // index 1000 on only the first sound is left. Both ramps are positive, so no lower limit
        // is needed.
        const int sum = first[i] + (i < second.size() ? second[i] : 0);
        expected.push_back(static_cast<std::int16_t>(std::min(sum, 32767)));
    }
    EXPECT_EQ(head(heard, 2 * expected.size()), stereoOf(expected, 1));
}

TEST_F(DiskOutputTest, HalfVolumeHalvesTheSamples)
{
    const std::vector<std::int16_t> samples = ramp(2000, -5000, 9);
    const std::vector<std::int16_t> heard =
        play({{pcmFormat(1, 16, kOutputRate), bytes16(samples)}}, 0x80008000);
    std::vector<std::int16_t> halves;
    // The shift rounds down where a division would round towards zero: -4991 becomes -2496, not
    // -2495.
    for (const std::int16_t sample : samples)
        halves.push_back(static_cast<std::int16_t>(sample >> 1));
    EXPECT_EQ(head(heard, 2 * halves.size()), stereoOf(halves, 1));
}

// The silent output mixes a chunk only once its real time has passed.
TEST(SilentOutputTest, BuffersCompleteAtTheRealRate)
{
    Mixer mixer;
    const char* error = "";
    // Declared after the mixer and so destroyed before it, since the output works on that mixer.
    std::unique_ptr<AudioOutput> output = openSilentAudioOutput(mixer, error);
    Counter counter;
    // 4410 mono samples at 22050 Hz last 200 ms; the check below allows 10 ms less.
    const std::vector<std::uint8_t> bytes = bytes16(ramp(4410));
    WaveHeader header = wavebuffers::header(bytes);
    Device* device = mixer.open(pcmFormat(1, 16, 22050), count, &counter);
    ASSERT_EQ(mixer.prepare(device, &header), Result::Ok);
    const auto start = Clock::now();
    ASSERT_EQ(mixer.write(device, &header), Result::Ok);
    ASSERT_TRUE(waitFor(counter, 1));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(190));
    std::uint32_t milliseconds = 0;
    EXPECT_EQ(mixer.positionMs(device, milliseconds), Result::Ok);
    EXPECT_EQ(milliseconds, 200u);
    EXPECT_EQ(mixer.close(device), Result::Ok);
}

// Devices come and go while another one keeps the output mixing, and the output itself opens
// and closes with the first and last device. Each cycle frees its counter and bytes right
// after close, so a late callback or a late read shows under the address sanitizer.
TEST(WaveOutLifetimeTest, DevicesOpenAndCloseCleanlyWhileTheOutputRuns)
{
    EnvironmentGuard environment;
    environment.set("SDL_AUDIODRIVER", "disk");
    environment.set("SDL_DISKAUDIOFILE", folders::temporaryFolder() + "/lifetimes.raw");
    environment.set("SDL_DISKAUDIODELAY", "1");
    Counter keeperCounter;
    Device* keeper = nullptr;
    // Closing the keeper ends each round with no device left, so the next round opens the output
    // afresh.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(waveout::open(keeper, 0, pcmFormat(2, 16, 44100), count, &keeperCounter),
                  Result::Ok);
        for (int cycle = 0; cycle < 300; ++cycle) {
            auto counter = std::make_unique<Counter>();
            // Lengths run from 0 to 49 samples. The empty buffers fall on even cycles, which wait,
            // so a buffer without data must still report completion.
            auto bytes = std::make_unique<std::vector<std::uint8_t>>(bytes16(ramp(cycle % 50)));
            WaveHeader header = wavebuffers::header(*bytes);
            Device* device = nullptr;
            ASSERT_EQ(waveout::open(device, -1, pcmFormat(1, 16, 8000), count, counter.get()),
                      Result::Ok);
            ASSERT_EQ(waveout::prepareHeader(device, &header), Result::Ok);
            ASSERT_EQ(waveout::write(device, &header), Result::Ok);
            // Even cycles let the buffer finish; odd ones go straight to reset, perhaps with the
            // buffer still queued.
            if (cycle % 2 == 0) {
                ASSERT_TRUE(waitFor(*counter, 1));
            }
            // Reset takes back a buffer that is still queued, without which unprepareHeader could
            // find it in use.
            ASSERT_EQ(waveout::reset(device), Result::Ok);
            ASSERT_EQ(waveout::unprepareHeader(device, &header), Result::Ok);
            ASSERT_EQ(waveout::close(device), Result::Ok);
        }
        ASSERT_EQ(waveout::close(keeper), Result::Ok);
    }
    // The variable still holds the closed device, and closing it again must be refused.
    EXPECT_EQ(waveout::close(keeper), Result::InvalidHandle);
}

}  // namespace
