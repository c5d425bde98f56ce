#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The front end's cells and entries in the game's state table (GameParts.cpp calls this).
constexpr void addFrontendParts(GameParts& parts)
{
    parts.paintLayout = &cGame::paintLayout;
    auto& s = parts.states;
    s[STATE_DIALOG].init = &cGame::initDialogState;
    s[STATE_DIALOG].run = &cGame::updateDialog;
    s[STATE_SOUND_QUESTION].init = &cGame::initSoundQuestion;
    s[STATE_MESSAGE].frame = &cGame::paintMessageFrame;
}
