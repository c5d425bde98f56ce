#pragma once

#include "game/core/GameParts.h"
#include "game/progress/Progress.h"

// The saved progress's entries in the game's state table (GameParts.cpp calls this).
constexpr void addProgressParts(GameParts& parts)
{
    parts.saveGame = &Progress::saveGame;
    parts.clearSavedGame = &Progress::clearSavedGame;
    parts.loadSavedGame = &Progress::loadSavedGame;
    parts.saveOnExit = &Progress::saveOnExit;
}
