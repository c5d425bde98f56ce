/*
 * Points slots of the parts table at cGame and Progress routines, so code holding the table can
 * call them through function pointers. It only stores addresses and, being constexpr, can run
 * during constant evaluation.
 */
#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The saved progress's entries in the game's state table (GameParts.cpp calls this).
constexpr void addProgressParts(GameParts& parts)
{
    parts.setWorldAchievement = &cGame::setWorldAchievement;
    parts.showCareerPiece = &cGame::claimCareerPiece;
    parts.saveGame = &Progress::saveGame;
    parts.clearSavedGame = &Progress::clearSavedGame;
    parts.resetAllData = &Progress::resetAllData;
    parts.loadSavedGame = &Progress::loadSavedGame;
    parts.saveOnExit = &Progress::saveOnExit;
    parts.loadChallengeFlags = &Progress::loadChallengeFlags;
    parts.checkChallenges = &Progress::checkChallenges;
}
