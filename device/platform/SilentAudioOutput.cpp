#include "device/platform/AudioOutput.h"
#include "device/platform/Mixer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace waveout {

namespace {

constexpr std::size_t kChunkFrames = 512;
constexpr auto kChunkTime = std::chrono::duration<double>(double(kChunkFrames) / kOutputRate);

// Mixes each chunk when its real time has passed, as a sound card would have played it, so
// completions come when they would have been heard.
class SilentAudioOutput final : public AudioOutput {
public:
    explicit SilentAudioOutput(Mixer& mixer) : m_thread([this, &mixer] { run(mixer); }) {}

    ~SilentAudioOutput() override
    {
        m_stopping = true;
        m_thread.join();
    }

private:
    void run(Mixer& mixer)
    {
        std::vector<std::int16_t> chunk(kChunkFrames * kOutputChannels);
        const auto start = std::chrono::steady_clock::now();
        for (long played = 1; !m_stopping; ++played) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kChunkTime *
                                                                                        played));
            mixer.mix(chunk.data(), kChunkFrames);
        }
    }

    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace

std::unique_ptr<AudioOutput> openSilentAudioOutput(Mixer& mixer, const char*&)
{
    return std::make_unique<SilentAudioOutput>(mixer);
}

}  // namespace waveout
