/*
 * Reads the sound pack item by item and turns each item into a realized media player. For each
 * sound, loadSounds works out the content type from the first bytes, has makeSoundPlayer create
 * the player, and stores type and player under the sound's number in shared tables. A sound that
 * fails gets a null player and the loop carries on, so one bad item doesn't stop the rest. The
 * finished table goes to installPlayers once the pack is closed.
 */
#include "game/core/cGame.h"

#include "device/media/Manager.h"
#include "device/media/PlayerBase.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSoundPack = 115;
constexpr std::int32_t kWaveMark = 160;  // "WAVE", in the head of a WAV file
constexpr std::int32_t kWaveType = 161;
constexpr std::int32_t kOggType = 162;
constexpr std::int32_t kHeadBytes = 24;

// The content type by the item's head: at most its first 24 bytes are looked at.
String* soundTypeOf(ByteArray* item)
{
    // An item of 10 bytes is read for 10, not 24, so the string is never built past its end.
    const std::int32_t head = std::min(item->m_length, kHeadBytes);
    String* text = newStringFromBytes(item, 0, head);
    // A WAV file has the mark at byte 8, well within the 24. Whatever lacks it counts as Ogg, with
    // no further check, and so does an item whose text could not be made.
    const bool wave = text != nullptr && text->indexOf(getStringConstant(kWaveMark)) >= 0;
    return getStringConstant(wave ? kWaveType : kOggType);
}

// The realized player of the item; null, with one log line, when it cannot be made or
// realized (its requests then play nothing).
Object* makeSoundPlayer(std::int32_t sound, ByteArray* item, String* type)
{
    auto* stream = newObject<java_io_ByteArrayInputStream>(item);
    PlayerBase* player =
        stream == nullptr ? nullptr : javax_microedition_media_Manager::createPlayer(stream, type);
    // Exceptions are kept as a pending value rather than thrown, so the check has to come before
    // the next call on the player.
    if (player != nullptr && getPendingException() == nullptr) player->realize();
    // Clearing comes first in the chain so that it always runs; otherwise the exception of one
    // sound would still be pending for the next. getState comes last, after the null test.
    const bool failed = clearPendingException() != nullptr || player == nullptr ||
                        player->getState() < javax_microedition_media_Player::REALIZED;
    if (!failed) return player;
    logLine("sound %d: no player could be made or realized, it stays silent", sound);
    return nullptr;
}

}  // namespace

void cGame::loadSounds()
{
    StaticFields& f = statics();
    // Tables left by staticInit are used again; only missing ones are made.
    if (f.cGame_s_soundPlayers == nullptr) f.cGame_s_soundPlayers = newObjectArray(kSoundCount);
    if (f.cGame_s_soundData == nullptr) f.cGame_s_soundData = newObjectArray(kSoundCount);
    if (f.cGame_s_soundTypes == nullptr) f.cGame_s_soundTypes = newObjectArray(kSoundCount);
    if (f.cGame_s_soundPlayers == nullptr || f.cGame_s_soundData == nullptr ||
        f.cGame_s_soundTypes == nullptr) {
        return;
    }
    openPack(getStringConstant(kSoundPack));
    for (std::int32_t sound = 0; sound < kSoundCount; ++sound) {
        ByteArray* item = readPackItem(sound);
        // The bytes stay in a static table while the player is being made and are dropped at the
        // end of the pass, so the data table ends up empty.
        f.cGame_s_soundData->data()[sound] = item;
        Object* player = nullptr;
        if (item != nullptr) {
            String* type = soundTypeOf(item);
            f.cGame_s_soundTypes->data()[sound] = type;
            player = makeSoundPlayer(sound, item, type);
        }
        f.cGame_s_soundPlayers->data()[sound] = player;
        f.cGame_s_soundData->data()[sound] = nullptr;
    }
    closePack();
    installPlayers(f.cGame_s_soundPlayers);
}
