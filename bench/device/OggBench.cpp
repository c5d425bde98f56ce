#include "device/media/OggPlayer.h"
#include "runtime/Application.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

// The Ogg player's decoder beside oggdec decoding the same 30-second stereo track, both in
// wall time, so the two figures read as a ratio. The track is made once by oggenc from a
// generated signal in a folder of the benchmark's own.

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::uint32_t kSeconds = 30;

// Two drifting tones and a little noise on each channel, as 16-bit stereo WAV.
std::vector<std::uint8_t> signalWav()
{
    const std::uint32_t frames = kRate * kSeconds;
    std::vector<std::uint8_t> wav(44);
    const auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wav[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    std::memcpy(wav.data(), "RIFF", 4);
    put(4, 36 + frames * 4, 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4), put(20, 1, 2), put(22, 2, 2), put(24, kRate, 4), put(28, kRate * 4, 4);
    put(32, 4, 2), put(34, 16, 2);
    std::memcpy(wav.data() + 36, "data", 4);
    put(40, frames * 4, 4);
    std::uint32_t noise = 12345;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / kRate;
        for (int channel = 0; channel < 2; ++channel) {
            noise = noise * 1664525 + 1013904223;
            const double value = 0.3 * std::sin(2 * M_PI * (220 + 20 * t) * (channel + 1) * t) +
                                 0.2 * std::sin(2 * M_PI * 1375 * t) +
                                 0.05 * (static_cast<double>(noise >> 16) / 32768 - 1);
            const auto sample = static_cast<std::uint16_t>(std::lround(value * 32767));
            wav.push_back(static_cast<std::uint8_t>(sample));
            wav.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
    }
    return wav;
}

int runProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The track's folder and file, made at the first call and removed at exit; "" when oggenc
// could not make it.
class Track {
public:
    static const Track& get()
    {
        static Track s_track;
        return s_track;
    }

    ~Track()
    {
        std::error_code error;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, error);
    }

    std::string path;
    std::vector<std::uint8_t> bytes;

private:
    Track()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "oggbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        m_folder = pattern;
        const std::string wav = m_folder + "/track.wav";
        const std::vector<std::uint8_t> signal = signalWav();
        std::ofstream(wav, std::ios::binary)
            .write(reinterpret_cast<const char*>(signal.data()),
                   static_cast<std::streamsize>(signal.size()));
        const std::string ogg = m_folder + "/track.ogg";
        if (runProgram({"/usr/bin/oggenc", "-Q", "-o", ogg, wav}) != 0) return;
        std::ifstream in(ogg, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        path = ogg;
    }

    std::string m_folder;
};

// A started runtime with one Ogg player over the track as its root.
class Decoder {
public:
    explicit Decoder(const std::vector<std::uint8_t>& ogg)
    {
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        ByteArray* bytes = newByteArray(static_cast<std::int32_t>(ogg.size()));
        std::memcpy(bytes->data(), ogg.data(), ogg.size());
        player = newObject<OggPlayer>(bytes);
        m_application->m_staticClass->m_fields.java_lang_Runtime_s_instance =
            reinterpret_cast<java_lang_Runtime*>(player);
    }
    ~Decoder()
    {
        m_application->close();
        Application::setInstance(nullptr);
    }

    OggPlayer* player = nullptr;

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
};

// The decoding half of realize: open over the bytes, read the format, decode the whole stream.
void BM_OggPlayerDecode(benchmark::State& state)
{
    const Track& track = Track::get();
    if (track.path.empty()) return state.SkipWithError("oggenc did not make the track");
    Decoder decoder(track.bytes);
    OggPlayer* player = decoder.player;
    for (auto _ : state) {
        const bool decoded = player->readHeader() && player->parseHeader() && player->readPCM();
        if (!decoded) return state.SkipWithError("the track did not decode");
        benchmark::DoNotOptimize(player->m_pcm.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * player->m_pcmSize);
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(kSeconds) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OggPlayerDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// oggdec as a child process, start to exit, writing its WAV to /dev/null.
void BM_OggdecProcess(benchmark::State& state)
{
    const Track& track = Track::get();
    if (track.path.empty()) return state.SkipWithError("oggenc did not make the track");
    for (auto _ : state) {
        if (runProgram({"/usr/bin/oggdec", "-Q", "-o", "/dev/null", track.path}) != 0) {
            return state.SkipWithError("oggdec failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kRate * kSeconds * 4);
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(kSeconds) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OggdecProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
