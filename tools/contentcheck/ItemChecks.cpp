/*
 * Judges one item at a time from its raw bytes, or a text against a font, and returns the first
 * fault as a phrase, or an empty string. A sound is sorted by its marker into the WAV or the Ogg
 * check, and the two are not tried in turn: a marked sound that fails as WAV is never offered to
 * the Ogg decoder. Lengths are checked before bytes are read, since the small readers here have no
 * range checks.
 */
#include "tools/contentcheck/ItemChecks.h"

#include "device/media/OggMemorySource.h"
#include "tools/contentcheck/FontCoverage.h"

#include <algorithm>
#include <cstdio>

namespace contentcheck {

namespace {

constexpr std::size_t kMarkerWindow = 24;
constexpr std::size_t kWavHeader = 44;
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint32_t kPcmFormat = 1;
constexpr std::int32_t kHighestRank = 12;
constexpr std::int32_t kHighestSuit = 3;

// Goes from the last byte down, so the first ends up lowest: bytes 2C 01 give 0x012C, 300. The
// caller must keep at + size within bytes.
std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag)
{
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string wavFault(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kWavHeader) return "a WAV shorter than its 44-byte header";
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE") || !tagAt(bytes, 12, "fmt ") ||
        !tagAt(bytes, 36, "data")) {
        return "a WAV without the canonical RIFF, WAVE, fmt and data tags at 0, 8, 12 and 36";
    }
    if (littleEndian(bytes, 16, 4) != kFormatChunkBytes ||
        littleEndian(bytes, 20, 2) != kPcmFormat) {
        return "a WAV whose format is not 16 bytes of PCM";
    }
    // Both sizes must match exactly, so nothing may follow the samples: a file of 1044 bytes
    // carries 1000 at offset 40 and 1036 at offset 4.
    if (littleEndian(bytes, 40, 4) != bytes.size() - kWavHeader ||
        littleEndian(bytes, 4, 4) != bytes.size() - 8) {
        return "a WAV whose RIFF or data size does not match its bytes";
    }
    return "";
}

bool opensAsOgg(std::span<const std::uint8_t> bytes)
{
    OggMemorySource source;
    source.reset(bytes);
    OggVorbis_File file;
    // A failed open leaves nothing for ov_clear to release; only a successful one is cleared,
    // while source, which its callbacks read, still exists.
    if (ov_open_callbacks(&source, &file, nullptr, 0, OggMemorySource::callbacks()) != 0)
        return false;
    ov_clear(&file);
    return true;
}

}  // namespace

std::string soundFault(std::span<const std::uint8_t> bytes, std::string_view wavMarker)
{
    if (bytes.size() < kMarkerWindow) return "a sound shorter than 24 bytes";
    const auto window = bytes.first(kMarkerWindow);
    // std::search finds an empty marker at the very start, which would make every sound a WAV, so
    // an empty marker sends all of them to the Ogg check.
    if (!wavMarker.empty() && std::search(window.begin(), window.end(), wavMarker.begin(),
                                          wavMarker.end()) != window.end()) {
        return wavFault(bytes);
    }
    return opensAsOgg(bytes)
               ? ""
               : "neither a WAV (no marker in the first 24 bytes) nor an Ogg stream the game opens";
}

std::string deckFault(std::span<const std::uint8_t> bytes)
{
    // With an even count, bytes[i + 1] below is in range for every i. An empty deck passes.
    if (bytes.size() % 2 != 0) return "a deck of an odd byte count";
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        if (bytes[i] > kHighestRank || bytes[i + 1] > kHighestSuit) {
            return "card " + std::to_string(i / 2) + ": rank " + std::to_string(bytes[i]) +
                   ", suit " + std::to_string(bytes[i + 1]);
        }
    }
    return "";
}

std::string missingCharacterFault(const String* text, const ASprite& font)
{
    const std::u16string missing = missingCharacters(text, font);
    if (missing.empty()) return "";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing.front()));
    return std::string("character ") + code + " is not in the font";
}

}  // namespace contentcheck
