/*
 * Runs three static initialisers in a fixed order: ASprite, TesselPlayer, then SoundRequest.
 */
#include "engine/EngineClasses.h"

#include "engine/ASprite.h"
#include "engine/SoundRequest.h"
#include "engine/TesselPlayer.h"

void initEngineClasses()
{
    ASprite::staticInit();
    TesselPlayer::staticInit();
    SoundRequest::staticInit();
}
