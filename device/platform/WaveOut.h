#pragma once

#include <cstdint>

// The handset's wave output on the desktop: devices opened with a PCM format and a completion
// callback, each playing the buffers written to it in order, mixed with every other open device
// into one audio output. The output is SDL audio when it opens, else a silent output that
// consumes the mix at the real rate, so players behave the same with or without a sound card.
//
// Threads: the functions are called on the main thread, and by the filter graph's loop thread
// of a MIDI or AMR player; the mixer serialises them with one lock. The mixer runs on the audio
// thread and calls each device's callback there (kMessageDone when a buffer has played all its
// loops); the callback may only store plain flags or atomics. close waits until no callback of the
// device is running or will run again.
namespace waveout {

struct WaveFormat {
    std::uint16_t formatTag = 1;  // 1: PCM; nothing else is played
    std::uint16_t channels = 1;   // 1 or 2
    std::uint32_t samplesPerSecond = 22050;
    std::uint32_t averageBytesPerSecond = 44100;
    std::uint16_t blockAlign = 2;
    std::uint16_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed little-endian)
    std::uint16_t extraSize = 0;
};

// Header flags: the device sets kPrepared, kInQueue and kDone; the caller may set the loop
// pair, and the buffer then plays loops times.
inline constexpr std::uint32_t kDone = 0x01;
inline constexpr std::uint32_t kPrepared = 0x02;
inline constexpr std::uint32_t kBeginLoop = 0x04;
inline constexpr std::uint32_t kEndLoop = 0x08;
inline constexpr std::uint32_t kInQueue = 0x10;

// A buffer of PCM frames. The bytes belong to the caller and must stay until the header is
// unprepared.
struct WaveHeader {
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    std::uint32_t flags = 0;
    std::uint32_t loops = 0;
};

inline constexpr std::uint32_t kMessageOpen = 955;
inline constexpr std::uint32_t kMessageClose = 956;
inline constexpr std::uint32_t kMessageDone = 957;

// Device capabilities.
inline constexpr std::uint32_t kCapsVolume = 4;

enum class Result { Ok, BadDevice, BadFormat, InvalidHandle, Unprepared, StillPlaying };

class Device;
using Callback = void (*)(Device* device, std::uint32_t message, void* instance,
                          WaveHeader* header);

// The number of devices: 1, whether or not a sound card answers.
int deviceCount();
std::uint32_t capabilities(int id);

Result open(Device*& device, int id, const WaveFormat& format, Callback callback, void* instance);
// StillPlaying while a buffer is queued; reset first.
Result close(Device* device);
Result prepareHeader(Device* device, WaveHeader* header);
Result unprepareHeader(Device* device, WaveHeader* header);
// Queues a prepared buffer.
Result write(Device* device, WaveHeader* header);
// Stops playing and marks every queued buffer done, without callbacks for them.
Result reset(Device* device);
Result pause(Device* device);
Result restart(Device* device);
// Milliseconds played since the device opened or was last reset.
Result positionMs(Device* device, std::uint32_t& milliseconds);
// The volume of the output (see WaveOutVolume.h): left in the low 16 bits, right in the high.
Result getVolume(Device* device, std::uint32_t& volume);
Result setVolume(Device* device, std::uint32_t volume);

}  // namespace waveout
