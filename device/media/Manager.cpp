/*
 * Reads a sound stream whole into one byte array and chooses a player from the type text or, when
 * the type is null, from the first four bytes. WAV and Ogg players receive only the bytes and
 * decode them later, in realize. MIDI and AMR data goes through graphPlayer, which builds the
 * filter graph before the player is handed out.
 */
#include "device/media/Manager.h"

#include "device/io/ReadAllBytes.h"
#include "device/media/DirectShowPlayer.h"
#include "device/media/OggPlayer.h"
#include "device/media/WavPlayer.h"
#include "runtime/Exceptions.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <cstring>

namespace {

// The MIDI and AMR player builds its filter graph at once.
PlayerBase* graphPlayer(ByteArray* bytes, String* type)
{
    auto* player = newObject<DirectShowPlayer>(bytes, type);
    if (player != nullptr) player->buildGraph();
    return player;
}

PlayerBase* playerByType(ByteArray* bytes, String* type)
{
    if (type->equalsIgnoreCaseAscii("audio/x-wav")) return newObject<WavPlayer>(bytes);
    if (type->equalsIgnoreCaseAscii("audio/ogg")) return newObject<OggPlayer>(bytes);
    if (type->equalsIgnoreCaseAscii("audio/midi") || type->equalsIgnoreCaseAscii("audio/amr")) {
        return graphPlayer(bytes, type);
    }
    return nullptr;
}

bool startsWith(const ByteArray* bytes, const char* signature)
{
    // The length test comes first, so memcmp does not read past an array shorter than four bytes.
    return bytes->m_length >= 4 && std::memcmp(bytes->data(), signature, 4) == 0;
}

PlayerBase* playerBySignature(ByteArray* bytes)
{
    if (startsWith(bytes, "RIFF")) return newObject<WavPlayer>(bytes);
    if (startsWith(bytes, "OggS")) return newObject<OggPlayer>(bytes);
    if (startsWith(bytes, "MThd")) {
        // The player takes its file extension from the type, so this path supplies one:
        // "audio/midi" gives "mid".
        String* type = newStringFromAscii("audio/midi");
        return type != nullptr ? graphPlayer(bytes, type) : nullptr;
    }
    return nullptr;
}

}  // namespace

PlayerBase* javax_microedition_media_Manager::createPlayer(java_io_InputStream* stream,
                                                           String* type)
{
    if (stream == nullptr) return nullptr;
    const std::int32_t available = stream->available();
    RAISED(0) return nullptr;
    if (available <= 0) return nullptr;
    ByteArray* bytes = readAllBytes(stream);
    RAISED(1) return nullptr;
    if (bytes == nullptr) return nullptr;
    // A type that matches nothing gives null even when the bytes carry a known signature.
    return type != nullptr ? playerByType(bytes, type) : playerBySignature(bytes);
}
