/*
 * Mixes the buffers queued on several open devices into one stereo stream. write appends a header
 * to a device's queue; mix sums the devices that are not paused into m_sums, applies the volume
 * and clips. Buffers that finish on the way are collected as completions, and their callbacks run
 * after the lock is released. The pending count of each device links that step to close, reset and
 * unprepare, which wait for it to reach zero. A header must be prepared before it is written.
 */
#include "device/platform/Mixer.h"

#include "device/platform/WaveOutVolume.h"

#include <algorithm>

namespace waveout {

namespace {

constexpr std::uint32_t kFullVolume = 0xFFFF;

// Full volume returns the sample itself, since 20000 * 0xFFFF >> 16 would give 19999. The product
// is 64 bits wide because a sum of several devices times the volume can exceed 32.
std::int32_t scaled(std::int32_t sample, std::uint32_t volume)
{
    if (volume == kFullVolume) return sample;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(sample) * volume >> 16);
}

// Sums can leave the 16-bit range: 30000 + 10000 is held at 32767 instead of wrapping to a
// negative value.
std::int16_t clipped(std::int32_t sample)
{
    return static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
}

// The low byte comes first, and the cast restores the sign: FF FF gives -1.
std::int32_t sample16(const std::uint8_t* bytes)
{
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

// Later code relies on these limits: frameCount divides by blockAlign and positionMs by the sample
// rate, so neither may be zero. 16-bit stereo needs a blockAlign of 4.
bool isPlayableFormat(const WaveFormat& format)
{
    const bool shape = format.formatTag == 1 && (format.channels == 1 || format.channels == 2) &&
                       (format.bitsPerSample == 8 || format.bitsPerSample == 16);
    const bool rate = format.samplesPerSecond >= 4000 && format.samplesPerSecond <= 48000;
    return shape && rate && format.blockAlign == format.channels * format.bitsPerSample / 8;
}

// The step is the device's rate over the output rate in 32.32 fixed point: 44100 Hz gives exactly
// 1 << 32, and 22050 Hz gives half a frame, 0x80000000.
Device::Device(const WaveFormat& format, Callback callback, void* instance)
    : m_format(format),
      m_callback(callback),
      m_instance(instance),
      m_step((std::uint64_t{format.samplesPerSecond} << 32) / kOutputRate)
{
}

std::uint32_t Device::frameCount(const WaveHeader& header) const
{
    // Bytes after the last whole frame are ignored. A header without data has zero frames, so
    // settle finishes it before anything is read.
    return header.data != nullptr ? header.length / m_format.blockAlign : 0;
}

// The frame at index as a left and right sample on the 16-bit scale; 8-bit samples are
// unsigned around 128.
Device::Frame Device::readFrame(const WaveHeader& header, std::uint32_t index) const
{
    const std::uint8_t* left = header.data + std::size_t{index} * m_format.blockAlign;
    // For mono both pointers are the same, so the one sample goes to both sides.
    const std::uint8_t* right = left + (m_format.channels == 2 ? m_format.bitsPerSample / 8 : 0);
    if (m_format.bitsPerSample == 16) return {sample16(left), sample16(right)};
    // The range 0 to 255 becomes -32768 to 32512.
    return {(*left - 128) * 256, (*right - 128) * 256};
}

// Adds the frame at the position, between the frame under it and the next one of the same
// buffer by the fraction; the last frame of a buffer is held.
void Device::addFrame(std::int32_t* out) const
{
    // Needs a preceding settle that left the queue non-empty: it guarantees that the position lies
    // inside the first buffer.
    const WaveHeader& header = *m_queue.front().header;
    const auto index = static_cast<std::uint32_t>(m_position >> 32);
    Frame frame = readFrame(header, index);
    // The top 15 bits of the fraction are used so that the largest difference, 65535 * 32767,
    // still fits 32 bits. Halfway gives 16384, so between 1000 and 2000 the result is 1500.
    const auto fraction = static_cast<std::int32_t>(m_position >> 17 & 0x7FFF);
    if (fraction != 0 && index + 1 < frameCount(header)) {
        const Frame next = readFrame(header, index + 1);
        frame.left += (next.left - frame.left) * fraction / 32768;
        frame.right += (next.right - frame.right) * fraction / 32768;
    }
    out[0] += frame.left;
    out[1] += frame.right;
}

void Device::advance()
{
    const std::uint64_t before = m_position >> 32;
    m_position += m_step;
    // Counts the device's own frames, not output frames: at 22050 Hz every second output frame
    // adds one.
    m_playedFrames += (m_position >> 32) - before;
}

// Moves past every buffer whose last loop the position has left, finishing it.
void Device::settle(std::vector<Completion>& completions)
{
    while (!m_queue.empty()) {
        Queued& first = m_queue.front();
        const std::uint64_t end = std::uint64_t{frameCount(*first.header)} << 32;
        if (m_position < end) return;
        // The remainder carries over into the next loop or buffer, so the sound continues without
        // a jump: position 100.5 in a buffer of 100 frames becomes 0.5.
        m_position -= end;
        // An empty buffer is finished at once, whatever its loop count.
        if (--first.loopsLeft > 0 && end > 0) continue;
        first.header->flags = (first.header->flags & ~kInQueue) | kDone;
        completions.push_back({this, first.header});
        // Counted under the same lock that takes the buffer off the queue, so a close that finds
        // the queue empty still sees the callback to come.
        ++m_pendingCallbacks;
        m_queue.pop_front();
    }
}

void Device::render(std::int32_t* out, std::size_t frames, std::vector<Completion>& completions)
{
    // A zero-length buffer, or one shorter than the position carried over, must be passed before
    // addFrame reads from the queue.
    settle(completions);
    // When the queue runs dry the rest of out is left as it was, so this device adds silence
    // there.
    for (std::size_t i = 0; i < frames && !m_queue.empty(); ++i) {
        addFrame(out + 2 * i);
        advance();
        settle(completions);
    }
}

Device* Mixer::open(const WaveFormat& format, Callback callback, void* instance)
{
    auto device = std::make_unique<Device>(format, callback, instance);
    const std::lock_guard lock(m_mutex);
    m_devices.push_back(std::move(device));
    // The handle stays valid when the vector grows, because only the owning pointers move.
    return m_devices.back().get();
}

Result Mixer::close(Device* device)
{
    std::unique_lock lock(m_mutex);
    if (!isOpenLocked(device)) return Result::InvalidHandle;
    if (!device->m_queue.empty()) return Result::StillPlaying;
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                    [device](const auto& open) { return open.get() == device; });
    // Taken out of the list first, the device is no longer mixed and its handle is refused while
    // the wait below releases the lock. The object itself lives on in closing until its callbacks
    // have returned.
    std::unique_ptr<Device> closing = std::move(*found);
    m_devices.erase(found);
    waitForCallbacks(lock, *closing);
    return Result::Ok;
}

std::size_t Mixer::deviceCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_devices.size();
}

bool Mixer::isOpen(Device* device) const
{
    const std::lock_guard lock(m_mutex);
    return isOpenLocked(device);
}

// The caller must hold m_mutex. The handle is only compared, not dereferenced, so null is simply
// not found.
bool Mixer::isOpenLocked(Device* device) const
{
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [device](const auto& open) { return open.get() == device; });
}

void Mixer::waitForCallbacks(std::unique_lock<std::mutex>& lock, const Device& device)
{
    // The wait gives up the mutex while it sleeps; finishCallbacks needs it to lower the count.
    m_callbacksDone.wait(lock, [&device] { return device.m_pendingCallbacks == 0; });
}

Result Mixer::prepare(Device* device, WaveHeader* header)
{
    const std::lock_guard lock(m_mutex);
    if (!isOpenLocked(device) || header == nullptr) return Result::InvalidHandle;
    header->flags |= kPrepared;
    return Result::Ok;
}

Result Mixer::unprepare(Device* device, WaveHeader* header)
{
    std::unique_lock lock(m_mutex);
    if (!isOpenLocked(device) || header == nullptr) return Result::InvalidHandle;
    if ((header->flags & kInQueue) != 0) return Result::StillPlaying;
    waitForCallbacks(lock, *device);
    header->flags &= ~kPrepared;
    return Result::Ok;
}

Result Mixer::write(Device* device, WaveHeader* header)
{
    const std::lock_guard lock(m_mutex);
    if (!isOpenLocked(device) || header == nullptr) return Result::InvalidHandle;
    if ((header->flags & kPrepared) == 0) return Result::Unprepared;
    if ((header->flags & kInQueue) != 0) return Result::StillPlaying;
    // Looping covers a single buffer: both flags must be on the same header.
    const bool looped = (header->flags & (kBeginLoop | kEndLoop)) == (kBeginLoop | kEndLoop);
    // kDone may remain from an earlier play and is cleared as the header is queued again.
    header->flags = (header->flags & ~kDone) | kInQueue;
    device->m_queue.push_back({header, looped ? std::max<std::uint32_t>(header->loops, 1) : 1});
    return Result::Ok;
}

Result Mixer::reset(Device* device)
{
    std::unique_lock lock(m_mutex);
    if (!isOpenLocked(device)) return Result::InvalidHandle;
    for (const Device::Queued& queued : device->m_queue) {
        queued.header->flags = (queued.header->flags & ~kInQueue) | kDone;
    }
    device->m_queue.clear();
    device->m_position = 0;
    device->m_playedFrames = 0;
    device->m_paused = false;
    // The queue is already empty, but a pass may still owe callbacks for buffers it finished
    // earlier; those run before this returns.
    waitForCallbacks(lock, *device);
    return Result::Ok;
}

Result Mixer::pause(Device* device)
{
    const std::lock_guard lock(m_mutex);
    if (!isOpenLocked(device)) return Result::InvalidHandle;
    device->m_paused = true;
    return Result::Ok;
}

Result Mixer::restart(Device* device)
{
    const std::lock_guard lock(m_mutex);
    if (!isOpenLocked(device)) return Result::InvalidHandle;
    device->m_paused = false;
    return Result::Ok;
}

Result Mixer::positionMs(Device* device, std::uint32_t& milliseconds) const
{
    const std::lock_guard lock(m_mutex);
    if (!isOpenLocked(device)) return Result::InvalidHandle;
    // Both figures are in the device's own frames: 11025 frames at 22050 Hz give 500 ms.
    milliseconds = static_cast<std::uint32_t>(device->m_playedFrames * 1000 /
                                              device->m_format.samplesPerSecond);
    return Result::Ok;
}

void Mixer::mix(std::int16_t* frames, std::size_t frameCount)
{
    std::vector<Device::Completion> completions;
    {
        const std::lock_guard lock(m_mutex);
        // Refilled with zeros at each pass, since the devices add to these sums.
        m_sums.assign(frameCount * kOutputChannels, 0);
        for (const auto& device : m_devices) {
            if (!device->m_paused) device->render(m_sums.data(), frameCount, completions);
        }
        const std::uint32_t volume = waveout::volume();
        // The low half of the volume word is for the left side and the high half for the right:
        // 0x8000FFFF plays left in full and right at half.
        const std::uint32_t left = volume & 0xFFFF;
        const std::uint32_t right = volume >> 16;
        for (std::size_t i = 0; i < frameCount; ++i) {
            // Scaling comes before clipping, so a sum of 40000 at half volume becomes 20000
            // undistorted.
            frames[2 * i] = clipped(scaled(m_sums[2 * i], left));
            frames[2 * i + 1] = clipped(scaled(m_sums[2 * i + 1], right));
        }
    }
    if (!completions.empty()) finishCallbacks(completions);
}

// Calls the callbacks without the lock, then releases the devices to a waiting close: from
// here on the pass no longer touches them.
void Mixer::finishCallbacks(const std::vector<Device::Completion>& completions)
{
    // With the lock free a callback may call write. It must not call close, reset or unprepare on
    // its own device: they would wait for the very callback that called them.
    for (const Device::Completion& completion : completions) {
        Device& device = *completion.device;
        if (device.m_callback != nullptr) {
            device.m_callback(&device, kMessageDone, device.m_instance, completion.header);
        }
    }
    const std::lock_guard lock(m_mutex);
    for (const Device::Completion& completion : completions) {
        // Lowered only after all callbacks of the pass have returned, since a waiting close may
        // free the device as soon as its count is zero and the lock is released.
        --completion.device->m_pendingCallbacks;
    }
    m_callbacksDone.notify_all();
}

}  // namespace waveout
