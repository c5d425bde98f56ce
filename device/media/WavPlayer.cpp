/*
 * Plays PCM through a wave device as a state machine: realize parses the data and opens the
 * device, prefetch prepares a buffer, start writes it, and stop, deallocate and close undo these
 * steps in reverse. Methods called too early run the missing steps first or return without effect.
 * The main thread drives all of this, while the device's callback shares only the atomic m_state
 * and moves it from STARTED back to PREFETCHED when a buffer ends. A subclass can replace the
 * three data steps of realize and keep the rest.
 */
#include "device/media/WavPlayer.h"

#include "runtime/Log.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <cstdio>

namespace {

using Player = javax_microedition_media_Player;

std::uint16_t le16(const std::uint8_t* at)
{
    // Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t le32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(le16(at)) | static_cast<std::uint32_t>(le16(at + 2)) << 16;
}

// 1000 microseconds per (bits per sample x whole kilohertz / 8) bytes of the whole resource,
// header included and channels not counted: the handset's own figure, kept for its callers.
std::int64_t durationOf(const waveout::WaveFormat& format, std::int32_t resourceLength)
{
    // For 8 bits at 22050 Hz this is 8 x 22 = 176 bits, or 22 bytes per millisecond, so a resource
    // of 44100 bytes gives 2004000 microseconds.
    const std::uint64_t bitsPerMs =
        std::uint64_t{format.bitsPerSample} * (format.samplesPerSecond / 1000);
    // Rates under 1000 Hz count as zero kilohertz, and fewer than 8 bits would make the divisor
    // below zero bytes.
    if (bitsPerMs < 8) return 0;
    return 1000 * (std::int64_t{resourceLength} / static_cast<std::int64_t>(bitsPerMs / 8));
}

template <class T>
void release(std::vector<T>& vector)
{
    // Swapping with an empty temporary gives the storage back, whereas clear would keep the
    // capacity.
    std::vector<T>().swap(vector);
}

}  // namespace

WavPlayer::WavPlayer(const ByteArray* bytes)
{
    if (bytes != nullptr && bytes->m_length > 0) {
        m_bytes.assign(bytes->data(), bytes->data() + bytes->m_length);
    }
    m_resourceLength = static_cast<std::int32_t>(m_bytes.size());
}

Object* WavPlayer::getControl(String* name)
{
    if (name == nullptr || !name->equalsIgnoreCaseAscii("VolumeControl")) return nullptr;
    // The part itself, as the interface cast hands it out; it keeps the player alive.
    auto* control = static_cast<javax_microedition_media_control_VolumeControl*>(this);
    // The address must stay that of the part. A static_cast to Object would not compile from this
    // unrelated type, and converting this would point at the object's start, where the slots
    // differ.
    return reinterpret_cast<Object*>(control);
}

bool WavPlayer::readHeader()
{
    // This test also covers parseHeader, which reads up to offset 43 and subtracts kHeaderBytes
    // from the size without checking again.
    if (m_bytes.size() < kHeaderBytes) {
        logLine("WavPlayer: %zu bytes, shorter than the 44-byte WAV header", m_bytes.size());
        return false;
    }
    if (!std::equal(m_bytes.begin(), m_bytes.begin() + 4, "RIFF")) {
        logLine("WavPlayer: the data does not start with RIFF");
        return false;
    }
    return true;
}

bool WavPlayer::parseHeader()
{
    const std::uint8_t* header = m_bytes.data();
    m_format.formatTag = le16(header + 20);
    m_format.channels = le16(header + 22);
    m_format.samplesPerSecond = le32(header + 24);
    m_format.averageBytesPerSecond = le32(header + 28);
    m_format.blockAlign = le16(header + 32);
    m_format.bitsPerSample = le16(header + 34);
    m_format.extraSize = 0;
    m_duration = durationOf(m_format, m_resourceLength);
    const std::uint32_t claimed = le32(header + 40);
    const std::size_t present = m_bytes.size() - kHeaderBytes;
    if (claimed > present) {
        logLine("WavPlayer: PCM size %u past the data, cut to %zu bytes", claimed, present);
    }
    // A 100-byte resource that claims 80 bytes of PCM gets 56, so readPCM stays within m_bytes.
    m_pcmSize = static_cast<std::int32_t>(std::min<std::size_t>(claimed, present));
    return true;
}

bool WavPlayer::readPCM()
{
    if (m_pcmSize == 0) {
        logLine("WavPlayer: no PCM data");
        return false;
    }
    const auto first = m_bytes.begin() + kHeaderBytes;
    m_pcm.assign(first, first + m_pcmSize);
    return true;
}

void WavPlayer::releasePcm()
{
    release(m_pcm);
    m_pcmSize = 0;
}

// The device is checked and opened before the resource bytes go, so a realize that fails
// keeps everything it needs to be tried again.
void WavPlayer::realize()
{
    if (m_state.load() != Player::UNREALIZED) return;
    // The order matters: each step uses what the one before it stored, and openDevice needs the
    // finished m_format. The first failure skips the rest and leaves the state UNREALIZED.
    if (!readHeader() || !parseHeader() || !readPCM() || !openDevice()) {
        releasePcm();
        return;
    }
    release(m_bytes);
    m_state.store(Player::REALIZED);
}

bool WavPlayer::openDevice()
{
    if (waveout::deviceCount() == 0) {
        logLine("WavPlayer: no wave device");
        return false;
    }
    // The player passes itself as the instance that onDeviceMessage casts back, so its address
    // must stay valid while the device is open.
    const waveout::Result result = waveout::open(m_device, 0, m_format, onDeviceMessage, this);
    if (result != waveout::Result::Ok) {
        logLine("WavPlayer: the wave device refused format %u, %u channels, %u Hz, %u bits",
                m_format.formatTag, m_format.channels, m_format.samplesPerSecond,
                m_format.bitsPerSample);
        m_device = nullptr;
        return false;
    }
    m_volumeSupported = (waveout::capabilities(0) & waveout::kCapsVolume) != 0 ? 1 : 0;
    return true;
}

void WavPlayer::prefetch()
{
    if (m_state.load() == Player::UNREALIZED) realize();
    if (m_state.load() != Player::REALIZED) return;
    // The device plays from a copy, and m_pcm stays behind so that a prefetch after deallocate can
    // fill the buffer again.
    m_headerBuffer = m_pcm;
    m_header = waveout::WaveHeader{};
    m_header.data = m_headerBuffer.data();
    m_header.length = static_cast<std::uint32_t>(m_headerBuffer.size());
    // Both flags on one header make this single buffer the whole loop, repeated by the device
    // without further writes.
    m_header.flags = waveout::kBeginLoop | waveout::kEndLoop;
    m_header.loops = static_cast<std::uint32_t>(m_loopCount);
    if (waveout::prepareHeader(m_device, &m_header) != waveout::Result::Ok) {
        logLine("WavPlayer: the wave device did not prepare the buffer");
        release(m_headerBuffer);
        return;
    }
    // A loop count serves one prefetch. It is reset only after the header was prepared, so a
    // failed attempt keeps it for the next.
    m_loopCount = 1;
    if (m_volumeSupported) saveVolume();
    m_state.store(Player::PREFETCHED);
}

void WavPlayer::saveVolume()
{
    std::uint32_t volume = 0;
    if (waveout::getVolume(m_device, volume) != waveout::Result::Ok) return;
    m_savedVolume = volume;
    m_volumeSaved = true;
    // The low 16 bits are scaled to 0 to 100, rounding down: 0x8000 gives 50.
    m_level = static_cast<std::int32_t>((volume & 0xFFFF) * 100 / 0xFFFF);
}

// STARTED is stored before the write, so a buffer that ends before write returns still
// brings the player back to PREFETCHED.
void WavPlayer::start()
{
    const std::int32_t state = m_state.load();
    if (state == Player::UNREALIZED || state == Player::REALIZED) prefetch();
    // Covers a prefetch that failed, a player already started or closed, and a muted one, which
    // stays PREFETCHED.
    if (m_state.load() != Player::PREFETCHED || m_muted) return;
    m_state.store(Player::STARTED);
    if (waveout::write(m_device, &m_header) != waveout::Result::Ok) {
        m_state.store(Player::PREFETCHED);
    }
}

void WavPlayer::stop()
{
    if (m_state.load() != Player::STARTED) return;
    waveout::reset(m_device);
    m_state.store(Player::PREFETCHED);
}

// The device lets go of the buffer (reset) before it is freed.
void WavPlayer::deallocate()
{
    if (m_state.load() != Player::PREFETCHED) return;
    waveout::reset(m_device);
    if (waveout::unprepareHeader(m_device, &m_header) != waveout::Result::Ok) {
        logLine("WavPlayer: the wave device kept the buffer");
        // The buffer and the PREFETCHED state are kept, since the device may still refer to that
        // memory.
        return;
    }
    m_header = waveout::WaveHeader{};
    release(m_headerBuffer);
    m_state.store(Player::REALIZED);
}

// The steps depend on their order: stop brings a started player to PREFETCHED, the only state in
// which deallocate acts, and the volume is restored while the device is still open. The header
// buffer is released again after the device closes, for the case where deallocate had to keep it.
// A second call returns at once, so finalize may follow an explicit close.
void WavPlayer::close()
{
    if (m_state.load() == Player::CLOSED) return;
    stop();
    restoreVolume();
    deallocate();
    closeDevice();
    release(m_headerBuffer);
    release(m_bytes);
    releasePcm();
    m_state.store(Player::CLOSED);
}

void WavPlayer::restoreVolume()
{
    if (!m_volumeSupported || !m_volumeSaved) return;
    waveout::setVolume(m_device, m_savedVolume);
    // Cleared so that one saved volume is written back once.
    m_volumeSaved = false;
}

void WavPlayer::closeDevice()
{
    if (m_device == nullptr) return;
    waveout::reset(m_device);
    if (waveout::close(m_device) != waveout::Result::Ok) {
        logLine("WavPlayer: the wave device did not close");
    }
    // The handle is dropped even when closing failed, so later calls treat the player as having no
    // device.
    m_device = nullptr;
}

std::int64_t WavPlayer::setMediaTime(std::int64_t now)
{
    if (now > 0) {
        std::printf("WARNING: setMediaTime(long64 now) not implemented for now > 0\n");
    } else if (m_device != nullptr) {
        waveout::restart(m_device);
    }
    return now;
}

std::int64_t WavPlayer::getMediaTime()
{
    if (m_state.load() == Player::CLOSED) throw IllegalPlayerState("getMediaTime");
    std::uint32_t milliseconds = 0;
    if (m_device == nullptr || waveout::positionMs(m_device, milliseconds) != waveout::Result::Ok) {
        // Before realize has opened a device there is no position, and -1 says so; otherwise 1500
        // milliseconds become 1500000 microseconds.
        return -1;
    }
    return std::int64_t{milliseconds} * 1000;
}

std::int64_t WavPlayer::getDuration()
{
    if (m_state.load() == Player::CLOSED) throw IllegalPlayerState("getDuration");
    return m_duration;
}

String* WavPlayer::getContentType()
{
    const std::int32_t state = m_state.load();
    if (state == Player::CLOSED || state == Player::UNREALIZED) {
        throw IllegalPlayerState("getContentType");
    }
    return newStringFromAscii("audio/x-wav");
}

void WavPlayer::setLoopCount(std::int32_t count)
{
    // Only stored here: the next prefetch copies it into the header, so a buffer already prepared
    // keeps its old count. Negative means the largest 32-bit count, and 0 plays once.
    m_loopCount = count < 0 ? 0x7FFFFFFF : count == 0 ? 1 : count;
}

std::int32_t WavPlayer::setLevel(std::int32_t level)
{
    const std::int32_t previous = m_level;
    // The clamp keeps the scaled value within 16 bits: 100 gives 65535 and 50 gives 32767.
    m_level = std::clamp(level, 0, 100);
    if (m_volumeSupported && m_device != nullptr) {
        waveout::setVolume(m_device, static_cast<std::uint32_t>(m_level) * 0xFFFF / 100);
    }
    return previous;
}

// Audio thread: only the state moves, and only out of STARTED, so a late completion never
// undoes a stop, a deallocate or a close that the main thread has made since.
void WavPlayer::onDeviceMessage(waveout::Device*, std::uint32_t message, void* instance,
                                waveout::WaveHeader*)
{
    if (message != waveout::kMessageDone) return;
    std::int32_t expected = Player::STARTED;
    auto* player = static_cast<WavPlayer*>(instance);
    player->m_state.compare_exchange_strong(expected, Player::PREFETCHED);
}
