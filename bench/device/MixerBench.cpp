/*
 * Times Mixer::mix with 1, 4 or 8 open devices whose headers all point into one shared sample
 * array. Opening, preparing and writing happen once before the loop, so an iteration measures
 * mixing alone. The looping headers keep the devices supplied from one iteration to the next.
 */
#include "device/platform/Mixer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// One second of output mixed from N devices, half of them at the output rate (the exact step)
// and half at 22050 Hz mono (interpolated), each looping a one-second buffer.

namespace {

using namespace waveout;

void mixDevices(benchmark::State& state)
{
    const auto devices = static_cast<int>(state.range(0));
    Mixer mixer;
    std::vector<std::int16_t> samples(2 * kOutputRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(i * 2654435761u >> 20);
    }
    // Sized up front because the mixer is handed the address of each element, and growing the
    // vector could move them.
    std::vector<WaveHeader> headers(static_cast<std::size_t>(devices));
    for (int i = 0; i < devices; ++i) {
        WaveFormat format;
        format.channels = i % 2 == 0 ? 2 : 1;
        format.samplesPerSecond = i % 2 == 0 ? kOutputRate : 22050;
        format.blockAlign = static_cast<std::uint16_t>(2 * format.channels);
        WaveHeader& header = headers[static_cast<std::size_t>(i)];
        header.data = reinterpret_cast<const std::uint8_t*>(samples.data());
        // One second in bytes: an even device has 4-byte frames and spans all of samples, an odd
        // one reads the first 22050 x 2 = 44100 bytes.
        header.length = format.samplesPerSecond * format.blockAlign;
        header.flags = kBeginLoop | kEndLoop;
        header.loops = 0xFFFFFFFF;
        Device* device = mixer.open(format, nullptr, nullptr);
        mixer.prepare(device, &header);
        mixer.write(device, &header);
    }
    std::vector<std::int16_t> out(2 * kOutputRate);
    for (auto _ : state) {
        mixer.mix(out.data(), kOutputRate);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kOutputRate);
    state.SetLabel("frames of output");
}
// A single device is stereo at the output rate; 4 and 8 split evenly between the two formats.
BENCHMARK(mixDevices)->Arg(1)->Arg(4)->Arg(8);

}  // namespace
