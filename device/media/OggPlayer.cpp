/*
 * Supplies the three data steps that WavPlayer::realize calls in turn: readHeader opens the
 * decoder, parseHeader describes its output as 16-bit PCM, and readPCM decodes everything into
 * m_pcm. After that the inherited code plays the result without knowing where it came from. The
 * decoder reads straight from m_bytes, so it has to be closed before those bytes are released.
 */
#include "device/media/OggPlayer.h"

#include "runtime/Log.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kReadBytes = 4096;
constexpr std::size_t kFirstBufferBytes = 64 * 1024;

}  // namespace

void OggPlayer::realize()
{
    WavPlayer::realize();
    // Catches the paths that fail between opening the decoder and readPCM, which closes it itself;
    // otherwise this call does nothing.
    closeDecoder();
}

bool OggPlayer::readHeader()
{
    m_source.reset(m_bytes);
    const int result =
        ov_open_callbacks(&m_source, &m_file, nullptr, 0, OggMemorySource::callbacks());
    if (result != 0) {
        ov_clear(&m_file);
        logLine("OggPlayer: not an Ogg Vorbis stream (error %d)", result);
        return false;
    }
    m_fileOpen = true;
    const vorbis_info* info = ov_info(&m_file, -1);
    if (info == nullptr) {
        logLine("OggPlayer: the stream has no information header");
        return false;
    }
    m_info = *info;
    return true;
}

bool OggPlayer::parseHeader()
{
    if (m_info.channels < 1 || m_info.channels > 2 || m_info.rate <= 0) {
        logLine("OggPlayer: %d channels at %ld Hz cannot be played", m_info.channels, m_info.rate);
        return false;
    }
    const auto channels = static_cast<std::uint16_t>(m_info.channels);
    const auto rate = static_cast<std::uint32_t>(m_info.rate);
    m_format.formatTag = 1;
    m_format.channels = channels;
    m_format.samplesPerSecond = rate;
    m_format.blockAlign = static_cast<std::uint16_t>(channels * 2);
    // For 44100 Hz stereo the block is 4 bytes and the rate 176400 bytes per second.
    m_format.averageBytesPerSecond = rate * channels * 2;
    m_format.bitsPerSample = 16;
    m_format.extraSize = 18;
    // Tremor reports milliseconds, so 2500 becomes 2500000 microseconds; a negative error code
    // becomes a duration of 0.
    m_duration = std::max<ogg_int64_t>(ov_time_total(&m_file, -1), 0) * 1000;
    return true;
}

// The buffer doubles when a read may not fit, so a long stream costs few copies.
bool OggPlayer::readPCM()
{
    std::vector<std::uint8_t> pcm;
    std::size_t used = 0;
    for (;;) {
        if (pcm.size() - used < kReadBytes) {
            // The first pass allocates 64 KiB. The upper bound keeps one read's room beyond
            // kPcmLimit, so the read that crosses the limit still fits and can be detected below.
            pcm.resize(std::clamp(pcm.size() * 2, kFirstBufferBytes, kPcmLimit + kReadBytes));
        }
        int link = 0;
        auto* into = reinterpret_cast<char*>(pcm.data() + used);
        const long got = ov_read(&m_file, into, kReadBytes, &link);
        // Zero is the end and a negative value an error; both keep what was decoded so far. A link
        // of another format is caught before used advances, so its bytes are dropped.
        if (got <= 0 || (link != 0 && !sameFormat())) break;
        used += static_cast<std::size_t>(got);
        if (used > kPcmLimit) {
            logLine("OggPlayer: decoded PCM past the limit of %zu bytes", kPcmLimit);
            closeDecoder();
            return false;
        }
    }
    closeDecoder();
    if (used == 0) {
        logLine("OggPlayer: the stream holds no PCM");
        return false;
    }
    pcm.resize(used);
    pcm.shrink_to_fit();
    m_pcm = std::move(pcm);
    m_pcmSize = static_cast<std::int32_t>(used);
    return true;
}

bool OggPlayer::sameFormat()
{
    const vorbis_info* info = ov_info(&m_file, -1);
    if (info != nullptr && info->channels == m_info.channels && info->rate == m_info.rate) {
        return true;
    }
    logLine("OggPlayer: decoding ends at a link of another format");
    return false;
}

void OggPlayer::closeDecoder()
{
    if (!m_fileOpen) return;
    ov_clear(&m_file);
    m_fileOpen = false;
    // The setup belonged to the decoder just cleared; the copied channels and rate stay valid.
    m_info.codec_setup = nullptr;
}
