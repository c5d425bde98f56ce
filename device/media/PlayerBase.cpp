/*
 * Ties a player's finalize to its virtual close and hands out its interface parts by class index.
 */
#include "device/media/PlayerBase.h"

void PlayerBase::finalize() { close(); }

void* PlayerBase::castInterface(std::int32_t classIndex)
{
    if (classIndex == index(ClassId::javax_microedition_media_Controllable) ||
        classIndex == index(ClassId::javax_microedition_media_Player)) {
        // The cast adjusts the address to this part's own virtual table.
        return static_cast<javax_microedition_media_Player*>(this);
    }
    if (classIndex == index(ClassId::javax_microedition_media_control_VolumeControl)) {
        return static_cast<javax_microedition_media_control_VolumeControl*>(this);
    }
    return nullptr;
}
