#pragma once

#include "device/platform/PcmSound.h"
#include "device/platform/WaveOut.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The handset's filter graph on the desktop, as far as the MIDI/AMR player uses it: it
// renders a MIDI or AMR file whole to PCM up front and plays that through one wave-output
// device of the shared mixer, so every sound goes through the same mixer.
//
// Roles, as the handset groups them: media control (run, pause, stop, state), media event
// (completion events), media seeking (positions in 100 ns units) and basic audio (volume in
// hundredths of a decibel, -10000..0).
//
// Threads: every operation may be called from the main thread and from one loop thread at
// once; they take the graph's lock. The mixer's callback only sets atomics.
class FilterGraph {
public:
    enum class State { Stopped = 0, Paused = 1, Running = 2 };
    enum class Wait { Event, TimedOut, Interrupted };

    // The event of a play that reached its stop position.
    static constexpr long kEventComplete = 1;
    static constexpr long kMinVolume = -10000;

    // The General MIDI sound font that MIDI renders with; a test may point it elsewhere (an
    // empty or missing file makes every MIDI file unplayable). Main thread only.
    static const std::string& soundFont();
    static void setSoundFont(std::string path);

    FilterGraph() = default;
    ~FilterGraph();
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    // Renders the file (MIDI or AMR, told by its signature) and opens a device for it. False,
    // with a log line naming the fault, when the file cannot be read or decoded or no device
    // opens. Once only.
    bool renderFile(const char* path);

    // Media control. run plays from the current position to the stop position; at the stop
    // position it completes at once. The graph stays Running after a play has completed.
    bool run();
    bool pause();
    // Keeps the current position.
    bool stop();
    // No transition of this graph is ever pending, so the state is known at once.
    bool getState(std::uint32_t timeoutMs, State& state);

    // Media event. Completion events are queued only while the default handling of
    // kEventComplete is cancelled; with the default handling the graph absorbs them itself.
    // A negative timeoutMs waits without limit. interruptWaits makes every wait, the running
    // and the later ones, return Interrupted until resumeWaits.
    Wait waitForEvent(long& code, std::int32_t timeoutMs);
    void cancelDefaultHandling(long code);
    void restoreDefaultHandling(long code);
    void interruptWaits();
    void resumeWaits();

    // Media seeking, in 100 ns units.
    bool getCurrentPosition(std::int64_t& position);
    bool getStopPosition(std::int64_t& position);
    bool getDuration(std::int64_t& duration);
    // Absolute positions, each clamped to 0..duration; a running graph plays on from current.
    bool setPositions(std::int64_t current, std::int64_t stop);

    // Basic audio. The device volume of the mixer is the shared output's (the volume keys'),
    // so the graph attenuates its own samples: v hundredths of a decibel give a gain of
    // 10^(v / 2000) on both channels; -10000 is silence. A volume outside -10000..0 is refused.
    bool getVolume(long& volume);
    bool putVolume(long volume);

    // How many plays have reached their stop position since the graph was rendered.
    std::uint32_t completedPlays() const { return m_completedPlays.load(); }

private:
    static void deviceCallback(waveout::Device* device, std::uint32_t message, void* instance,
                               waveout::WaveHeader* header);
    void completed();
    bool queueFromCurrent();
    void resetDevice();
    void scaleOutput();
    std::int64_t currentPosition();
    std::int64_t framesToTime(std::uint64_t frames) const;
    std::uint64_t timeToFrames(std::int64_t time) const;

    std::mutex m_lock;
    PcmSound m_sound;
    std::vector<std::int16_t> m_output;  // m_sound's samples at the graph's volume
    waveout::Device* m_device = nullptr;
    waveout::WaveHeader m_header;
    bool m_queued = false;  // m_header is written to the device
    State m_state = State::Stopped;
    std::uint64_t m_startFrame = 0;  // where the queued play (or the next one) starts
    std::uint64_t m_stopFrame = 0;
    long m_volume = 0;
    std::atomic<bool> m_playedToEnd{false};
    std::atomic<bool> m_eventsCancelled{false};
    std::atomic<bool> m_interrupted{false};
    std::atomic<std::uint32_t> m_pendingEvents{0};
    std::atomic<std::uint32_t> m_completedPlays{0};
    // Changes at every queued event and interruption; untimed waits sleep on it.
    std::atomic<std::uint32_t> m_signal{0};
};
