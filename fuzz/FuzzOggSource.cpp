// Feeds arbitrary bytes as an Ogg Vorbis resource to an OggPlayer, whose decoder reads them
// through the memory source. The first byte picks the stress switches (bit 0 moves every
// buffer, bit 1 collects at every allocation); the rest is the stream. Nothing may crash, hang
// or read outside the bytes; a realized player holds whole 16-bit frames of one or two
// channels, within the PCM limit, and no open decoder; no exception may stay pending, and both
// heaps must stay sound.

#include "FuzzSound.h"

#include "device/media/OggPlayer.h"
#include "device/platform/WaveOut.h"
#include "runtime/Exceptions.h"

#include <cstddef>
#include <cstdint>

namespace {

using Player = javax_microedition_media_Player;

void checkRealized(const OggPlayer* player)
{
    const waveout::WaveFormat& format = player->m_format;
    check(format.channels == 1 || format.channels == 2, "one or two channels");
    check(format.bitsPerSample == 16 && format.blockAlign == format.channels * 2, "16-bit frames");
    check(!player->m_pcm.empty() && player->m_pcm.size() <= OggPlayer::kPcmLimit, "PCM bounded");
    check(player->m_pcm.size() == static_cast<std::size_t>(player->m_pcmSize), "PCM size held");
    check(player->m_pcm.size() % format.blockAlign == 0, "whole frames");
    check(player->m_duration >= 0, "a duration");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startSoundRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0x10000) return 0;
    applyStress(data, size);
    auto* player = newObject<OggPlayer>(byteArrayOf(data + 1, size - 1));
    player->realize();
    const std::int32_t state = player->getState();
    check(state == Player::UNREALIZED || state == Player::REALIZED, "realize ends in a state");
    check(!player->m_fileOpen, "no decoder left open");
    if (state == Player::REALIZED) checkRealized(player);
    player->close();
    check(player->getState() == Player::CLOSED && player->m_pcm.empty(), "closed and freed");
    check(getPendingException() == nullptr, "no exception pending");
    finishInput();
    return 0;
}
