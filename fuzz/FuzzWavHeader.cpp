// Feeds arbitrary bytes as a WAV resource to a WavPlayer and runs it through its states. The
// first byte picks the stress switches (bit 0 moves every buffer, bit 1 collects at every
// allocation) and, with bit 2, puts "RIFF" before the rest, so most inputs pass the signature
// and reach the header fields. Nothing may crash or read outside the bytes; a realized player
// holds no more PCM than the data had, in a format the device plays; no exception may stay
// pending, and both heaps must stay sound.

#include "FuzzSound.h"

#include "device/media/WavPlayer.h"
#include "device/platform/Mixer.h"
#include "device/platform/WaveOut.h"
#include "runtime/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Player = javax_microedition_media_Player;

void checkRealized(const WavPlayer* player, std::size_t size)
{
    check(player->m_pcmSize > 0, "a realized player has PCM");
    check(player->m_pcm.size() == static_cast<std::size_t>(player->m_pcmSize), "PCM size held");
    check(player->m_pcm.size() <= size - WavPlayer::kHeaderBytes, "no more PCM than the data");
    check(waveout::isPlayableFormat(player->m_format), "the format is playable");
    check(player->m_bytes.empty(), "the copy is dropped once the device is open");
}

void runThrough(WavPlayer* player)
{
    player->setLoopCount(-1);
    player->start();
    check(player->getState() == Player::STARTED, "a realized player starts");
    player->getMediaTime();
    player->stop();
    player->deallocate();
    check(player->getState() == Player::REALIZED, "back to realized");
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
    std::vector<std::uint8_t> bytes;
    if ((data[0] & 4) != 0) bytes = {'R', 'I', 'F', 'F'};
    bytes.insert(bytes.end(), data + 1, data + size);
    auto* player = newObject<WavPlayer>(byteArrayOf(bytes.data(), bytes.size()));
    player->realize();
    const std::int32_t state = player->getState();
    check(state == Player::UNREALIZED || state == Player::REALIZED, "realize ends in a state");
    if (state == Player::REALIZED) {
        checkRealized(player, bytes.size());
        runThrough(player);
    } else {
        check(player->m_bytes == bytes, "a failed realize keeps the bytes");
    }
    player->close();
    check(player->getState() == Player::CLOSED && player->m_pcm.empty(), "closed and freed");
    check(getPendingException() == nullptr, "no exception pending");
    finishInput();
    return 0;
}
