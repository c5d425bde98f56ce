/*
 * Turns a MIDI or AMR file into PCM and plays the stretch between a start frame and a stop frame
 * as one buffer on a wave device. Control, seeking and volume calls take the lock and fail while
 * no device is open, so renderFile comes first. Pausing leaves the buffer queued, while stopping,
 * seeking and a changed volume take it back and note a start frame for the next play. The device's
 * callback reports the end through atomics alone, and waitForEvent picks its events up from there
 * without the lock.
 */
#include "device/platform/FilterGraph.h"

#include "device/platform/AmrDecoder.h"
#include "device/platform/MidiRenderer.h"
#include "runtime/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kUnitsPerSecond = 10000000;  // 100 ns units
constexpr auto kWaitStep = std::chrono::milliseconds(2);

std::string& soundFontSetting()
{
    static std::string s_soundFont = CARDORIA_SOUND_FONT;
    return s_soundFont;
}

// The whole file; false when it cannot be read.
bool readFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool startsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t size)
{
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

// By the file's signature: MIDI or AMR; anything else is no file this graph plays.
bool decodeFile(const char* path, const std::vector<std::uint8_t>& bytes, PcmSound& sound)
{
    if (startsWith(bytes, "MThd", 4)) {
        return midirenderer::render(bytes.data(), bytes.size(), FilterGraph::soundFont(), sound);
    }
    if (startsWith(bytes, amrdecoder::kMagic, amrdecoder::kMagicSize)) {
        return amrdecoder::decode(bytes.data(), bytes.size(), sound);
    }
    logLine("FilterGraph: %s is neither MIDI nor AMR", path);
    return false;
}

waveout::WaveFormat formatOf(const PcmSound& sound)
{
    waveout::WaveFormat format;
    format.channels = sound.channels;
    format.samplesPerSecond = sound.samplesPerSecond;
    // Bytes in one frame of 16-bit samples: stereo gives 4, so 44100 frames per second make 176400
    // bytes per second.
    format.blockAlign = static_cast<std::uint16_t>(2 * sound.channels);
    format.averageBytesPerSecond = sound.samplesPerSecond * format.blockAlign;
    format.bitsPerSample = 16;
    return format;
}

}  // namespace

const std::string& FilterGraph::soundFont() { return soundFontSetting(); }

void FilterGraph::setSoundFont(std::string path) { soundFontSetting() = std::move(path); }

FilterGraph::~FilterGraph()
{
    if (!m_device) return;
    // The buffer points into this graph's own samples, so it is taken back before the device
    // closes and the members go.
    resetDevice();
    waveout::close(m_device);
}

bool FilterGraph::renderFile(const char* path)
{
    std::lock_guard guard(m_lock);
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes)) {
        logLine("FilterGraph: cannot read %s", path);
        return false;
    }
    // Decoding comes before opening because the device's format is taken from the decoded sound.
    if (!decodeFile(path, bytes, m_sound)) return false;
    if (waveout::open(m_device, 0, formatOf(m_sound), &FilterGraph::deviceCallback, this) !=
        waveout::Result::Ok) {
        logLine("FilterGraph: no wave device for %s", path);
        // A null m_device is what the other operations test to learn that nothing was rendered.
        m_device = nullptr;
        return false;
    }
    // At volume 0 the output equals the sound. m_sound stays unscaled so that each later volume
    // starts from full precision.
    m_output = m_sound.samples;
    m_stopFrame = m_sound.frames();
    return true;
}

void FilterGraph::deviceCallback(waveout::Device*, std::uint32_t message, void* instance,
                                 waveout::WaveHeader*)
{
    // Takes no lock, so the audio thread never waits for an operation that holds it.
    if (message == waveout::kMessageDone) static_cast<FilterGraph*>(instance)->completed();
}

// Any thread; touches only atomics.
void FilterGraph::completed()
{
    m_playedToEnd.store(true);
    m_completedPlays.fetch_add(1);
    if (m_eventsCancelled.load()) m_pendingEvents.fetch_add(1);
    // The value must change as well as be notified: a waiter goes back to sleep while m_signal
    // still equals what it saw. The counters are updated first, so a woken waiter finds them.
    m_signal.fetch_add(1);
    m_signal.notify_all();
}

bool FilterGraph::run()
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    if (m_state == State::Running) return true;
    m_state = State::Running;
    // A buffer still queued here was paused, so the device goes on from where it halted. After a
    // stop, a seek or a volume change nothing is queued, and a new buffer starts at m_startFrame.
    if (m_queued) return waveout::restart(m_device) == waveout::Result::Ok;
    return queueFromCurrent();
}

bool FilterGraph::pause()
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    // The device is paused only when a running graph has a buffer on it; otherwise only the state
    // changes.
    if (m_state == State::Running && m_queued && waveout::pause(m_device) != waveout::Result::Ok) {
        return false;
    }
    m_state = State::Paused;
    return true;
}

bool FilterGraph::stop()
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    // Read before the reset, which clears m_queued and with it the way to the played position.
    // After a finished play this is the stop frame, so another run completes at once unless the
    // positions are set anew.
    m_startFrame = timeToFrames(currentPosition());
    resetDevice();
    m_state = State::Stopped;
    return true;
}

bool FilterGraph::getState(std::uint32_t, State& state)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    state = m_state;
    return true;
}

// Plays m_output from m_startFrame to m_stopFrame on a device reset first, so its position
// counts from m_startFrame. An empty range completes at once.
bool FilterGraph::queueFromCurrent()
{
    resetDevice();
    // Cleared after the reset, so a completion of the previous play that arrived by then does not
    // count for the new one.
    m_playedToEnd.store(false);
    if (m_startFrame >= m_stopFrame) {
        // Calling this under the lock cannot deadlock, as completed takes none.
        completed();
        return true;
    }
    const std::uint64_t channels = m_sound.channels;
    m_header = {};
    m_header.data =
        reinterpret_cast<const std::uint8_t*>(m_output.data() + m_startFrame * channels);
    // The length is in bytes while the offset above is in samples: 22050 stereo frames are 44100
    // samples and 88200 bytes.
    m_header.length = static_cast<std::uint32_t>((m_stopFrame - m_startFrame) * channels * 2);
    if (waveout::prepareHeader(m_device, &m_header) != waveout::Result::Ok) return false;
    if (waveout::write(m_device, &m_header) != waveout::Result::Ok) {
        waveout::unprepareHeader(m_device, &m_header);
        return false;
    }
    m_queued = true;
    return true;
}

void FilterGraph::resetDevice()
{
    // The reset comes first so that the device has let go of m_header before it is unprepared. It
    // runs even with nothing queued, to bring the position back to zero.
    waveout::reset(m_device);
    if (!m_queued) return;
    waveout::unprepareHeader(m_device, &m_header);
    m_queued = false;
}

FilterGraph::Wait FilterGraph::waitForEvent(long& code, std::int32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Read before the checks below: if an event or interruption comes after them, m_signal no
        // longer equals seen and the wait returns at once instead of missing it.
        const std::uint32_t seen = m_signal.load();
        // Interruption goes ahead of pending events, which stay counted for a wait after
        // resumeWaits.
        if (m_interrupted.load()) return Wait::Interrupted;
        std::uint32_t pending = m_pendingEvents.load();
        // Takes one event without going below zero even if another thread takes or clears them
        // meanwhile; a failed exchange reloads pending, and the loop ends at 0.
        while (pending > 0 && !m_pendingEvents.compare_exchange_weak(pending, pending - 1)) {}
        if (pending > 0) {
            code = kEventComplete;
            return Wait::Event;
        }
        if (timeoutMs < 0) {
            m_signal.wait(seen);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            // A timeout of 0 ends here on the first pass, after one look at the events.
            return Wait::TimedOut;
        } else {
            // An atomic wait has no time limit, so timed waits poll in short steps.
            std::this_thread::sleep_for(kWaitStep);
        }
    }
}

void FilterGraph::cancelDefaultHandling(long code)
{
    if (code == kEventComplete) m_eventsCancelled.store(true);
}

void FilterGraph::restoreDefaultHandling(long code)
{
    if (code != kEventComplete) return;
    m_eventsCancelled.store(false);
    m_pendingEvents.store(0);
}

void FilterGraph::interruptWaits()
{
    m_interrupted.store(true);
    m_signal.fetch_add(1);
    m_signal.notify_all();
}

void FilterGraph::resumeWaits() { m_interrupted.store(false); }

bool FilterGraph::getCurrentPosition(std::int64_t& position)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    position = currentPosition();
    return true;
}

bool FilterGraph::getStopPosition(std::int64_t& position)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    position = framesToTime(m_stopFrame);
    return true;
}

bool FilterGraph::getDuration(std::int64_t& duration)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    duration = framesToTime(m_sound.frames());
    return true;
}

bool FilterGraph::setPositions(std::int64_t current, std::int64_t stop)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    m_stopFrame = timeToFrames(stop);
    // The stop frame is set first because the start is held to it; a start beyond the stop gives
    // an empty range.
    m_startFrame = std::min(timeToFrames(current), m_stopFrame);
    resetDevice();
    m_playedToEnd.store(false);
    // Unless the graph is running, the new frames are only stored, and the next run queues them.
    return m_state != State::Running || queueFromCurrent();
}

// Where the queued play is: its start plus what the device has played, up to the stop.
std::int64_t FilterGraph::currentPosition()
{
    if (!m_queued) return framesToTime(m_startFrame);
    // Once the end is reported, the exact stop frame is used rather than the device's rounded
    // milliseconds.
    if (m_playedToEnd.load()) return framesToTime(m_stopFrame);
    std::uint32_t milliseconds = 0;
    if (waveout::positionMs(m_device, milliseconds) != waveout::Result::Ok) milliseconds = 0;
    const std::uint64_t played = std::uint64_t{milliseconds} * m_sound.samplesPerSecond / 1000;
    // With a start at frame 8000 and 500 ms played at 8000 Hz, 4000 frames are added, and frame
    // 12000 is 15000000 units.
    return framesToTime(std::min(m_startFrame + played, m_stopFrame));
}

std::int64_t FilterGraph::framesToTime(std::uint64_t frames) const
{
    return static_cast<std::int64_t>(frames * kUnitsPerSecond / m_sound.samplesPerSecond);
}

// Rounded up, so a time that framesToTime gave turns back into the same frame; clamped to
// the sound's frames.
std::uint64_t FilterGraph::timeToFrames(std::int64_t time) const
{
    if (time <= 0) return 0;
    // At 44100 Hz frame 1 is 226 units after rounding down; rounding up here gives 1 again, where
    // rounding down would give 0.
    const std::uint64_t frames =
        (static_cast<std::uint64_t>(time) * m_sound.samplesPerSecond + kUnitsPerSecond - 1) /
        kUnitsPerSecond;
    return std::min(frames, m_sound.frames());
}

bool FilterGraph::getVolume(long& volume)
{
    std::lock_guard guard(m_lock);
    if (!m_device) return false;
    volume = m_volume;
    return true;
}

// The shared device volume belongs to the volume keys, so the attenuation goes into this
// graph's own samples; a queued play goes on from where it was with the new samples.
bool FilterGraph::putVolume(long volume)
{
    std::lock_guard guard(m_lock);
    if (!m_device || volume < kMinVolume || volume > 0) return false;
    if (volume == m_volume) return true;
    m_volume = volume;
    // Noted before the reset clears m_queued. A finished play is left out, since queueing its
    // empty range would report a second completion.
    const bool requeue = m_queued && !m_playedToEnd.load();
    m_startFrame = timeToFrames(currentPosition());
    resetDevice();
    // Done between the reset and the new queueing, because a queued buffer plays straight from
    // m_output.
    scaleOutput();
    return !requeue || m_state != State::Running || queueFromCurrent();
}

void FilterGraph::scaleOutput()
{
    // A volume of -2000 gives a gain of 0.1, so a sample of 10000 becomes 1000. The lowest volume
    // is set to exactly 0, as the formula would leave a small gain. No gain exceeds 1, so results
    // fit 16 bits.
    const double gain = m_volume <= kMinVolume ? 0.0 : std::pow(10.0, m_volume / 2000.0);
    for (std::size_t i = 0; i < m_output.size(); ++i) {
        m_output[i] = static_cast<std::int16_t>(std::lround(m_sound.samples[i] * gain));
    }
}
