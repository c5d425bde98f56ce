/*
 * Starts a quick-play Klondike deal of world 0, or opens the resume question when peekSavedGame
 * reports a saved game; both set quick play first.
 */
#include "game/frontend/TemporaryRoad.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"

// TEMPORARY ROAD: see TemporaryRoad.h.

void roadToKlondike()
{
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    f.cGame_s_world = 0;
    cGame::startLoading(STATE_KLONDIKE);
}

void roadOfferSavedGame()
{
    statics().cGame_s_playMode = PLAY_MODE_QUICK;
    if (cGame::peekSavedGame()) cGame::openDialog(cGame::DIALOG_RESUME_SAVED_GAME);
}
