#pragma once

#include <cstdint>

class Object;
class ObjectArray;
class javax_microedition_media_Player;

// The game's sound: kSoundCount players made once at load time (cGame_s_soundPlayers),
// played on kChannelCount channels. Game code never touches a player: playSound records a
// request for the current frame in the cGame statics (s_soundPlayId, s_soundPlayChannel,
// s_soundStopChannel, s_stopAllSounds), a later call of the frame overwriting an earlier one,
// and the frame loop applies it once a pass, after the repaint (updateSounds).
// cGame_s_channelPlayers holds the player last started on each channel (null until then).
// Main thread only; the players' own callbacks set the state (400: started) that the stops test.
// cGame's methods of the requests; cGame takes them by inheritance.
struct SoundRequest {
    static constexpr std::int32_t kSoundCount = 24;
    static constexpr std::int32_t kChannelCount = 2;
    // The pause after a stop and after a start, spent pumping events.
    static constexpr std::int32_t kSettleMs = 20;

    // For the class initialiser: no request pending.
    static void staticInit();

    // The load-time player table (kSoundCount entries, each a player or null); the table
    // object is kept as given.
    static void installPlayers(ObjectArray* players);

    // With stopFirst, the channel is to be stopped; with the sound option on (cGame_s_soundOn),
    // sound is to start on it. flag is not read. A sound outside 0..kSoundCount-1 or a channel
    // outside 0..kChannelCount-1 is ignored whole, with one log line.
    static void playSound(std::int32_t channel, std::int32_t sound, std::int32_t flag,
                          bool stopFirst);
    // Applies the frame's request: the stop-all request (every started channel player stopped
    // and deallocated), then the stop of one channel (when its player is started; then a
    // pause), then the start (the sound's player prefetched, rewound to 0 and started; then a
    // pause). A started player that the start displaces from its channel is stopped and
    // deallocated first, so that stops can still reach every sound that plays. The play and
    // stop values then return to -1; a stop-all request left during a pause stays.
    static void updateSounds();
    // Records a stop-all request for the next updateSounds.
    static void stopAll();
    // The hide path: stops and deallocates the started channel players at once, and leaves a
    // stop-all request.
    static void stopChannelsNow();

    // The Player part of object; null for null or an object that is no player.
    static javax_microedition_media_Player* asPlayer(Object* object);

private:
    static bool isStarted(javax_microedition_media_Player* player);
    static void halt(javax_microedition_media_Player* player);
    static javax_microedition_media_Player* channelPlayer(std::int32_t channel);
    static void stopStartedChannels();
    static bool stopChannel(std::int32_t channel);
    static bool startOnChannel(std::int32_t channel, std::int32_t sound);
    static void clearRequest();
};
