/*
 * Builds the whole WAV file in memory, field by field in file order, through two helpers that
 * append to one vector. The sizes in the header are computed from the sample count before anything
 * is written, so nothing is patched afterwards.
 */
#include "tools/sound/WavWriter.h"

#include <string_view>

namespace sound {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Byte by byte: GCC 12 at -O3 reports a range insert here as a write past the reserved buffer.
void putTag(std::vector<std::uint8_t>& out, std::string_view tag)
{
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& pcm, std::uint32_t rate)
{
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: the 44-byte header less the 8 of the tag and the field
    // itself, plus the samples.
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVEfmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, kPcmFormat, 2);
    putLittleEndian(out, kChannels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * kBlockAlign, 4);
    putLittleEndian(out, kBlockAlign, 2);
    putLittleEndian(out, kBitsPerSample, 2);
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    // The cast keeps a negative sample's bit pattern, so -2 is stored as FE FF.
    for (std::int16_t sample : pcm) putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace sound
