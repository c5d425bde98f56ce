/*
 * Renders a MIDI file held in memory to interleaved 16-bit stereo with FluidSynth. render checks
 * the chunk layout first, then sets up the library's logging and builds a Session that lives for
 * this one call; load must succeed before play runs. The player's clock is the audio it has
 * rendered, so the result does not depend on how fast the machine is.
 */
#include "device/platform/MidiRenderer.h"

#include "runtime/Log.h"

#include <fluidsynth.h>

#include <cstring>
#include <mutex>

namespace midirenderer {

namespace {

// The end of the play is tested between blocks, so a sound is a whole number of blocks long, each
// 256 / 22050 s or about 11.6 ms.
constexpr int kBlockFrames = 256;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kMidiHeaderSize = 6;

void logSynthesizer(int, const char* message, void*) { logLine("fluidsynth: %s", message); }

// The synthesizer's faults go to the log; its information and debug lines are dropped, so
// nothing of it reaches standard error.
void routeSynthesizerLog()
{
    // The library's log functions are global to the process, so setting them once serves every
    // session.
    static std::once_flag s_routed;
    std::call_once(s_routed, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) {
            fluid_set_log_function(level, &logSynthesizer, nullptr);
        }
        for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
}

// Most significant byte first: 00 00 01 2C gives 300. A count of up to 4 fits the result.
std::uint32_t bigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// The synthesizer with its settings and player, released together.
class Session {
public:
    Session()
    {
        m_settings = new_fluid_settings();
        fluid_settings_setnum(m_settings, "synth.sample-rate", kSamplesPerSecond);
        // With the system timer the player would follow real time, while the blocks are rendered
        // as fast as possible. The settings are made before the synthesizer and the player, which
        // read them when created.
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        fluid_settings_setint(m_settings, "synth.lock-memory", 0);
        m_synth = new_fluid_synth(m_settings);
        // A null m_player stands for a failure of either object, so load tests only that one.
        if (m_synth) m_player = new_fluid_player(m_synth);
    }
    // The player uses the synthesizer and the synthesizer uses the settings, so they are deleted
    // in the reverse order of creation.
    ~Session()
    {
        if (m_player) delete_fluid_player(m_player);
        if (m_synth) delete_fluid_synth(m_synth);
        delete_fluid_settings(m_settings);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool load(const std::uint8_t* data, std::size_t size, const std::string& soundFontPath);
    bool play(PcmSound& out);

private:
    bool playedEveryTick() const;

    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
};

bool Session::load(const std::uint8_t* data, std::size_t size, const std::string& soundFontPath)
{
    if (!m_player) {
        logLine("MIDI: the synthesizer cannot be made");
        return false;
    }
    // The final 1 makes the channels take their presets from the font just loaded.
    if (!fluid_is_soundfont(soundFontPath.c_str()) ||
        fluid_synth_sfload(m_synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
        logLine("MIDI: no sound font at \"%s\"", soundFontPath.c_str());
        return false;
    }
    if (fluid_player_add_mem(m_player, data, size) != FLUID_OK) {
        logLine("MIDI: the synthesizer refuses the file");
        return false;
    }
    return true;
}

// The synthesizer's player lingers for a grace time after the last event; the play ends at
// the last event's tick. The total is known once the player has loaded the file.
bool Session::playedEveryTick() const
{
    // The total is 0 until the file is loaded; without the total > 0 test, 0 >= 0 would end the
    // play before its first block.
    const int total = fluid_player_get_total_ticks(m_player);
    return fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING ||
           (total > 0 && fluid_player_get_current_tick(m_player) >= total);
}

// Renders block by block until the player has played every track.
bool Session::play(PcmSound& out)
{
    constexpr std::size_t kMaxFrames = std::size_t{kMaxSoundSeconds} * kSamplesPerSecond;
    out.samplesPerSecond = kSamplesPerSecond;
    out.channels = 2;
    out.samples.clear();
    fluid_player_play(m_player);
    while (!playedEveryTick()) {
        // samples counts both channels, hence the division by 2. On this failure out keeps what
        // was rendered so far.
        if (out.samples.size() / 2 >= kMaxFrames) {
            logLine("MIDI: the play lasts longer than %u seconds", kMaxSoundSeconds);
            return false;
        }
        const std::size_t at = out.samples.size();
        out.samples.resize(at + 2 * kBlockFrames);
        // Both channels go to the same buffer with a stride of 2, left from offset 0 and right
        // from offset 1, which interleaves them. The pointer is taken after the resize, which may
        // move the data.
        fluid_synth_write_s16(m_synth, kBlockFrames, out.samples.data() + at, 0, 2,
                              out.samples.data() + at, 1, 2);
    }
    if (out.samples.empty()) {
        logLine("MIDI: the file holds no playable track");
        return false;
    }
    return true;
}

}  // namespace

bool isWellFormed(const std::uint8_t* data, std::size_t size)
{
    // At least 14 bytes are needed, so the fixed header reads below, up to byte 11, stay inside
    // the data.
    if (size < kChunkHeaderSize + kMidiHeaderSize || std::memcmp(data, "MThd", 4) != 0) {
        return false;
    }
    const std::uint32_t headerLength = bigEndian(data + 4, 4);
    // Subtracting from size cannot wrap after the check above, whereas adding to a length from the
    // file might. A header longer than 6 bytes is accepted and its extra bytes are skipped.
    if (headerLength < kMidiHeaderSize || headerLength > size - kChunkHeaderSize) return false;
    const std::uint32_t tracks = bigEndian(data + 10, 2);
    std::uint32_t found = 0;
    // Each step adds the 8-byte chunk header and the length: after a 6-byte header the first chunk
    // is at 14, and if it holds 20 bytes the next is at 42. Chunks of other types are stepped over
    // without being counted.
    for (std::size_t at = kChunkHeaderSize + headerLength; at < size;) {
        if (size - at < kChunkHeaderSize) return false;
        const std::uint32_t length = bigEndian(data + at + 4, 4);
        if (length > size - at - kChunkHeaderSize) return false;
        if (std::memcmp(data + at, "MTrk", 4) == 0) ++found;
        at += kChunkHeaderSize + length;
    }
    return tracks > 0 && found == tracks;
}

bool render(const std::uint8_t* data, std::size_t size, const std::string& soundFontPath,
            PcmSound& out)
{
    if (!isWellFormed(data, size)) {
        logLine("MIDI: the chunks do not fit the file's %zu bytes", size);
        return false;
    }
    routeSynthesizerLog();
    Session session;
    // load and play log their own failures, and a failed load skips play.
    return session.load(data, size, soundFontPath) && session.play(out);
}

}  // namespace midirenderer
