/*
 * Runs the initialisers in sequence, returning to cGame for its boxes after ASprite.
 */
#include "game/core/GameClasses.h"

#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/cGame.h"

void initGameClasses()
{
    cGame::staticInit();
    ASprite::staticInit();
    cGame::initWorldBoxTables();
    TesselPlayer::staticInit();
}
