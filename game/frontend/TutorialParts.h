#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The lessons' entries in the game's state table (GameParts.cpp calls this): the script's
// step and the learn deal's paint, and the sequence viewer, which no screen enters.
constexpr void addTutorialParts(GameParts& parts)
{
    parts.runTutorialScript = &cGame::runTutorialScript;
    parts.paintTutorialPanel = &cGame::paintTutorialPanel;
    parts.states[STATE_SEQUENCE_VIEWER] = StateParts{.init = &cGame::initSequenceViewer,
                                                     .run = &cGame::updateSequenceViewer,
                                                     .overlay = &cGame::paintSequenceViewer};
}
