/*
 * Frames a game's play update: beginPlayStep opens it, endPlayStep asks for a redraw, and two
 * helpers take up a queued command or a select. When beginPlayStep returns false, the pause menu
 * has been requested and the caller must leave without going on with the step.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"

namespace {

bool touchInFrame()
{
    const StaticFields& f = statics();
    return f.cGame_s_touchX >= 0 && f.cGame_s_touchX < kFrameWidth && f.cGame_s_touchY >= 0 &&
           f.cGame_s_touchY < kFrameHeight;
}

bool pauseRequested()
{
    const StaticFields& f = statics();
    return f.cGame_s_playMode != PLAY_MODE_LEARN && !f.cGame_s_tutorialActive &&
           cGame::isActionPressed(cGame::kActionRightSoftkey);
}

}  // namespace

bool CardTable::beginPlayStep()
{
    StaticFields& f = statics();
    f.cGame_s_tutorialTap = f.cGame_s_playPhase == PLAY_TUTORIAL && touchInFrame();
    if (!pauseRequested()) return true;
    cGame::setState(STATE_PAUSE_MENU, false, true);
    return false;
}

void CardTable::endPlayStep()
{
    StaticFields& f = statics();
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_redrawRequest = 1;
}

bool CardTable::queuedCommandTakesStep()
{
    StaticFields& f = statics();
    if (!f.cGame_s_commandPending) return false;
    // commandPending stays set here; only the phase changes.
    f.cGame_s_playPhase = PLAY_AUTO_QUEUE;
    return true;
}

bool CardTable::selectTaken()
{
    StaticFields& f = statics();
    const bool asked = f.cGame_s_touchSelect || cGame::isActionPressed(cGame::kActionSelect);
    // Cleared on every call, so one tap counts as one select.
    f.cGame_s_touchSelect = false;
    return asked;
}
