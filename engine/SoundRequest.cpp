/*
 * Records sound requests in statics and carries them out later in updateSounds, which handles a
 * stop of all channels first, then the single channel stop, then the start. There is one slot for
 * a start and one for a stop, so a later request replaces an earlier one not yet carried out. The
 * channel table remembers which player each channel last started, and stopping looks the player up
 * there.
 */
#include "engine/SoundRequest.h"

#include "device/media/Player.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Thread.h"

using Player = javax_microedition_media_Player;

namespace {

Object* entryOf(ObjectArray* table, std::int32_t i)
{
    // A null table or an index out of bounds, such as the -1 of an empty request, gives null and
    // so reads as no player.
    return table != nullptr && table->inBounds(i) ? table->data()[i] : nullptr;
}

}  // namespace

void SoundRequest::staticInit()
{
    clearRequest();
    statics().cGame_s_stopAllSounds = false;
}

void SoundRequest::installPlayers(ObjectArray* players)
{
    statics().cGame_s_soundPlayers = players;
}

void SoundRequest::playSound(std::int32_t channel, std::int32_t sound, std::int32_t, bool stopFirst)
{
    if (channel < 0 || channel >= kChannelCount || sound < 0 || sound >= kSoundCount) {
        logLine("sound %d on channel %d ignored", sound, channel);
        return;
    }
    StaticFields& f = statics();
    // Recorded before the sound switch is tested, so a stop still takes effect while sound is off.
    if (stopFirst) f.cGame_s_soundStopChannel = channel;
    if (!f.cGame_s_soundOn) return;
    f.cGame_s_soundPlayChannel = channel;
    f.cGame_s_soundPlayId = sound;
}

// Each pause pumps events, which may run the hide path or record requests: the statics are
// read afresh after it.
void SoundRequest::updateSounds()
{
    StaticFields& f = statics();
    if (f.cGame_s_stopAllSounds) {
        stopStartedChannels();
        f.cGame_s_stopAllSounds = false;
    }
    // The pause is taken only when a player was really stopped.
    if (stopChannel(f.cGame_s_soundStopChannel)) java_lang_Thread::sleep(kSettleMs);
    if (f.cGame_s_soundPlayChannel >= 0 && f.cGame_s_soundPlayId >= 0 &&
        startOnChannel(f.cGame_s_soundPlayChannel, f.cGame_s_soundPlayId)) {
        java_lang_Thread::sleep(kSettleMs);
    }
    clearRequest();
}

void SoundRequest::stopAll() { statics().cGame_s_stopAllSounds = true; }

void SoundRequest::stopChannelsNow()
{
    stopStartedChannels();
    // The flag stays set so that the next updateSounds stops the channels once more, before it
    // starts anything.
    statics().cGame_s_stopAllSounds = true;
}

Player* SoundRequest::asPlayer(Object* object)
{
    if (object == nullptr) return nullptr;
    return static_cast<Player*>(
        object->castInterface(index(ClassId::javax_microedition_media_Player)));
}

bool SoundRequest::isStarted(Player* player)
{
    return player != nullptr && player->getState() == Player::STARTED;
}

void SoundRequest::halt(Player* player)
{
    player->stop();
    // Gives up what prefetch acquired; startOnChannel prefetches again before each start.
    player->deallocate();
}

Player* SoundRequest::channelPlayer(std::int32_t channel)
{
    return asPlayer(entryOf(statics().cGame_s_channelPlayers, channel));
}

void SoundRequest::stopStartedChannels()
{
    for (std::int32_t channel = 0; channel < kChannelCount; ++channel) stopChannel(channel);
}

// Whether the channel had a started player, now stopped.
bool SoundRequest::stopChannel(std::int32_t channel)
{
    Player* player = channelPlayer(channel);
    if (!isStarted(player)) return false;
    halt(player);
    return true;
}

// Whether a player was started: a sound slot without a player leaves the channel as it was.
bool SoundRequest::startOnChannel(std::int32_t channel, std::int32_t sound)
{
    StaticFields& f = statics();
    if (f.cGame_s_channelPlayers == nullptr)
        f.cGame_s_channelPlayers = newObjectArray(kChannelCount);
    Object* next = entryOf(f.cGame_s_soundPlayers, sound);
    Player* player = asPlayer(next);
    ObjectArray* channels = f.cGame_s_channelPlayers;
    if (player == nullptr || channels == nullptr || !channels->inBounds(channel)) return false;
    Player* previous = channelPlayer(channel);
    // A player already on this channel is not halted, just rewound and started again below.
    if (previous != player && isStarted(previous)) halt(previous);
    channels->data()[channel] = next;
    player->prefetch();
    // A stopped player would otherwise resume where it left off.
    player->setMediaTime(0);
    player->start();
    return true;
}

void SoundRequest::clearRequest()
{
    StaticFields& f = statics();
    // -1 lies outside both ranges, so updateSounds finds nothing to start or stop.
    f.cGame_s_soundPlayId = -1;
    f.cGame_s_soundPlayChannel = -1;
    f.cGame_s_soundStopChannel = -1;
}
