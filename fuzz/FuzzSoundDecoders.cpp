// Feeds arbitrary bytes to the AMR decoder and the MIDI renderer of the filter graph. The
// first byte's bit 0 picks the reader, and bit 1 puts its signature ("#!AMR\n" or "MThd")
// before the rest, so most inputs reach the frames or the chunks. Nothing may crash or read
// outside the bytes; a decoded sound is whole frames of its format, no longer than the limit.

#include "FuzzRuntime.h"

#include "device/platform/AmrDecoder.h"
#include "device/platform/FilterGraph.h"
#include "device/platform/MidiRenderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void checkSound(const PcmSound& sound)
{
    check(sound.channels == 1 || sound.channels == 2, "one or two channels");
    check(sound.samples.size() % sound.channels == 0, "whole frames");
    check(sound.frames() > 0, "a decoded sound holds frames");
    check(sound.frames() <= std::uint64_t{kMaxSoundSeconds} * sound.samplesPerSecond + 256,
          "no longer than the limit");
}

void decode(bool amr, const std::vector<std::uint8_t>& bytes)
{
    PcmSound sound;
    const bool decoded =
        amr ? amrdecoder::decode(bytes.data(), bytes.size(), sound)
            : midirenderer::render(bytes.data(), bytes.size(), FilterGraph::soundFont(), sound);
    if (decoded) checkSound(sound);
    if (!amr) {
        check(!decoded || midirenderer::isWellFormed(bytes.data(), bytes.size()),
              "only well-formed MIDI renders");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0x10000) return 0;
    const bool amr = (data[0] & 1) != 0;
    std::vector<std::uint8_t> bytes;
    if ((data[0] & 2) != 0) {
        const char* magic = amr ? amrdecoder::kMagic : "MThd";
        bytes.assign(magic, magic + (amr ? amrdecoder::kMagicSize : 4));
    }
    bytes.insert(bytes.end(), data + 1, data + size);
    decode(amr, bytes);
    return 0;
}
