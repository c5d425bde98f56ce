#pragma once

#include "device/media/Player.h"
#include "runtime/Object.h"

#include <cstdint>

// The common base of the three players (all objects of class 89): both interface parts, the
// interface cast and the finalize that closes a collected player. After the six base slots come
// the data-source slots that the WAV and Ogg players use while they realize.
class PlayerBase : public Object,
                   public javax_microedition_media_Player,
                   public javax_microedition_media_control_VolumeControl {
public:
    // Reads the stream's header; false when it is not one this player plays.
    virtual bool readHeader() { return false; }  // slot 6
    // Turns the header into the wave format and the duration.
    virtual bool parseHeader() { return false; }  // slot 7
    // Fills the PCM buffer; false when there is no PCM.
    virtual bool readPCM() { return false; }  // slot 8

    void finalize() override;  // closes the player
    // 86 and 89: the Player part; 92: the VolumeControl part; null for anything else.
    void* castInterface(std::int32_t classIndex) override;

protected:
    PlayerBase() : Object(ClassId::javax_microedition_media_Player) {}
    ~PlayerBase() = default;
};
