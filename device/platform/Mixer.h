#pragma once

#include "device/platform/WaveOut.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The portable mixer behind the wave output: every open device converted to one output format,
// 16-bit signed stereo at kOutputRate Hz, interleaved left then right. A device at the output
// rate reads its frames one for one (16-bit frames come out unchanged at full volume); any
// other rate steps through the device's frames by linear interpolation.
//
// Threads: the device functions are called on the main thread, mix on the one output thread.
// One mutex guards every device's state; mix holds it while it mixes and releases it to call
// the completion callbacks of the buffers it finished. A device counts its callbacks that a
// pass has promised but not yet returned from, and close, reset and unprepare wait until that
// count is zero, so no callback of a closed device runs and no callback is handed a header the
// caller already took back.
namespace waveout {

inline constexpr std::uint32_t kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

// PCM, 1 or 2 channels, 8 or 16 bits, 4000 to 48000 Hz, blockAlign of one frame.
bool isPlayableFormat(const WaveFormat& format);

class Mixer;

// One open device: its format, its queue of buffers and where it is in the first of them.
class Device {
public:
    Device(const WaveFormat& format, Callback callback, void* instance);

private:
    friend class Mixer;

    struct Queued {
        WaveHeader* header;
        std::uint32_t loopsLeft;
    };
    // A finished buffer whose callback the pass calls once it has released the lock.
    struct Completion {
        Device* device;
        WaveHeader* header;
    };

    struct Frame {
        std::int32_t left;
        std::int32_t right;
    };

    std::uint32_t frameCount(const WaveHeader& header) const;
    Frame readFrame(const WaveHeader& header, std::uint32_t index) const;
    void addFrame(std::int32_t* out) const;
    void advance();
    void settle(std::vector<Completion>& completions);
    void render(std::int32_t* out, std::size_t frames, std::vector<Completion>& completions);

    WaveFormat m_format;
    Callback m_callback;
    void* m_instance;
    std::deque<Queued> m_queue;
    // Where the first buffer plays, in its frames as 32.32 fixed point, and the step per
    // output frame.
    std::uint64_t m_position = 0;
    std::uint64_t m_step;
    std::uint64_t m_playedFrames = 0;
    bool m_paused = false;
    int m_pendingCallbacks = 0;
};

class Mixer {
public:
    // Main thread. The format must be playable.
    Device* open(const WaveFormat& format, Callback callback, void* instance);
    // Main thread. Frees the device once none of its callbacks can run any more.
    Result close(Device* device);
    std::size_t deviceCount() const;
    // False for a handle that is not an open device of this mixer.
    bool isOpen(Device* device) const;

    Result prepare(Device* device, WaveHeader* header);
    // StillPlaying while queued; else waits for a promised callback of the device to return.
    Result unprepare(Device* device, WaveHeader* header);
    // Plays loops times when both loop flags are set (0 counts as 1), else once.
    Result write(Device* device, WaveHeader* header);
    // Marks every queued buffer done without callbacks, zeroes the position, ends a pause, and
    // returns once no callback of the device is running.
    Result reset(Device* device);
    Result pause(Device* device);
    Result restart(Device* device);
    Result positionMs(Device* device, std::uint32_t& milliseconds) const;

    // Output thread: frameCount stereo frames of the mix, at the output volume, clipped.
    void mix(std::int16_t* frames, std::size_t frameCount);

private:
    bool isOpenLocked(Device* device) const;
    void waitForCallbacks(std::unique_lock<std::mutex>& lock, const Device& device);
    void finishCallbacks(const std::vector<Device::Completion>& completions);

    mutable std::mutex m_mutex;
    std::condition_variable m_callbacksDone;
    std::vector<std::unique_ptr<Device>> m_devices;
    std::vector<std::int32_t> m_sums;
};

}  // namespace waveout
