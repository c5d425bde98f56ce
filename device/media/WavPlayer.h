#pragma once

#include "device/media/PlayerBase.h"
#include "device/platform/WaveOut.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class ByteArray;

// A player of RIFF WAV data through wave-out device 0, from one looping buffer.
//
// The resource bytes are copied at construction and kept until the device opens, so a realize
// that fails can be tried again. The PCM and the buffer handed to the device are native memory
// that no collection moves; the buffer stays put from prefetch to deallocate or close.
//
// Threads: everything runs on the main thread except the device callback, which runs on the
// audio thread and does nothing but move m_state from STARTED to PREFETCHED. close waits for
// the callbacks to end before it frees anything.
class WavPlayer : public PlayerBase {
public:
    // The canonical header: "RIFF", the format at 20..35, the PCM size at 40, the PCM at 44.
    static constexpr std::size_t kHeaderBytes = 44;

    // Copies the bytes of the resource (none for null); the player starts UNREALIZED.
    explicit WavPlayer(const ByteArray* bytes);

    Object* getControl(String* name) override;
    Object* getControls() override { return nullptr; }
    void realize() override;
    void prefetch() override;
    void start() override;
    void stop() override;
    void deallocate() override;
    void close() override;
    // A time <= 0 restarts a paused device; a later time is not supported and only warns.
    std::int64_t setMediaTime(std::int64_t now) override;
    std::int64_t getMediaTime() override;
    std::int32_t getState() override { return m_state.load(); }
    std::int64_t getDuration() override;
    String* getContentType() override;
    // Takes effect at the next prefetch: a negative count loops 0x7FFFFFFF times, 0 plays once.
    void setLoopCount(std::int32_t count) override;

    std::int32_t getLevel() override { return m_level; }
    bool isMuted() override { return m_muted != 0; }
    std::int32_t setLevel(std::int32_t level) override;
    // Read by start: a muted player does not start.
    void setMute(bool mute) override { m_muted = mute ? 1 : 0; }

    bool readHeader() override;
    bool parseHeader() override;
    bool readPCM() override;

    std::vector<std::uint8_t> m_pcm;
    std::vector<std::uint8_t> m_bytes;  // the resource, until the device opens
    waveout::WaveFormat m_format;
    waveout::Device* m_device = nullptr;
    waveout::WaveHeader m_header;
    std::vector<std::uint8_t> m_headerBuffer;  // the PCM copy that m_header plays
    std::int32_t m_resourceLength = 0;
    std::int32_t m_pcmSize = 0;
    std::atomic<std::int32_t> m_state{UNREALIZED};
    std::int32_t m_loopCount = 0;
    std::int32_t m_level = 100;
    std::uint32_t m_savedVolume = 0;
    std::uint8_t m_volumeSupported = 0;
    std::uint8_t m_muted = 0;
    bool m_volumeSaved = false;   // m_savedVolume holds the device's volume from prefetch
    std::int64_t m_duration = 0;  // microseconds

protected:
    ~WavPlayer() = default;

    // Frees the PCM; what a failed realize leaves behind.
    void releasePcm();

private:
    bool openDevice();
    void saveVolume();
    void restoreVolume();
    void closeDevice();
    static void onDeviceMessage(waveout::Device* device, std::uint32_t message, void* instance,
                                waveout::WaveHeader* header);
};
