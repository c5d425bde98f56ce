#pragma once

#include <opencore-amrnb/interf_enc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// MIDI and AMR files made by hand for the filter-graph and player tests.
namespace midiamr {

// 480 ticks a quarter note at the default 120 beats a minute: 1 ms is 0.96 ticks.
inline constexpr std::uint32_t kTicksPerQuarter = 480;

inline void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A variable-length quantity of a track event's delta time.
inline void putDelta(std::vector<std::uint8_t>& out, std::uint32_t ticks)
{
    std::vector<std::uint8_t> groups{static_cast<std::uint8_t>(ticks & 0x7F)};
    for (ticks >>= 7; ticks != 0; ticks >>= 7) {
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (ticks & 0x7F)));
    }
    out.insert(out.end(), groups.begin(), groups.end());
}

// A format-0 file with one track: middle C on at 0, off after milliseconds, end of track.
inline std::vector<std::uint8_t> noteMidi(std::uint32_t milliseconds)
{
    std::vector<std::uint8_t> track{0x00, 0x90, 60, 100};
    putDelta(track, milliseconds * kTicksPerQuarter / 500);
    track.insert(track.end(), {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2);
    putBigEndian(file, 1, 2);
    putBigEndian(file, kTicksPerQuarter, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// An AMR file of frames 20 ms frames of a 440 Hz tone, encoded at 12.2 kbit/s.
inline std::vector<std::uint8_t> toneAmr(int frames)
{
    std::vector<std::uint8_t> file{'#', '!', 'A', 'M', 'R', '\n'};
    void* encoder = Encoder_Interface_init(0);
    short speech[160];
    unsigned char frame[64];
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < 160; ++i) {
            speech[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * (f * 160 + i) / 8000));
        }
        const int size = Encoder_Interface_Encode(encoder, MR122, speech, frame, 0);
        file.insert(file.end(), frame, frame + size);
    }
    Encoder_Interface_exit(encoder);
    return file;
}

// Bytes that no graph may play, each with what is wrong with them.
struct BadSound {
    const char* fault;
    std::vector<std::uint8_t> bytes;
};

inline std::vector<BadSound> badSounds()
{
    std::vector<std::uint8_t> midi = noteMidi(100);
    std::vector<std::uint8_t> amr = toneAmr(5);
    std::vector<std::uint8_t> longTrack = midi;
    longTrack[21] = 0x7F;  // the track's length claims far more than the file holds
    std::vector<std::uint8_t> noTracks = midi;
    noTracks[11] = 0;
    std::vector<std::uint8_t> reservedFrame = amr;
    reservedFrame[6 + 32] = 12 << 3;  // the second frame's type
    return {
        {"MIDI cut inside its track", {midi.begin(), midi.end() - 5}},
        {"MIDI cut inside its header", {midi.begin(), midi.begin() + 10}},
        {"MIDI track longer than the file", longTrack},
        {"MIDI header counting no track", noTracks},
        {"AMR cut inside its last frame", {amr.begin(), amr.end() - 3}},
        {"AMR frame of a reserved type", reservedFrame},
        {"AMR signature alone", {amr.begin(), amr.begin() + 6}},
        {"neither signature", {'R', 'I', 'F', 'F', 0, 0, 0, 0}},
    };
}

}  // namespace midiamr
