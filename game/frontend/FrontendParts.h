#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// STATE_NOTICE's page: the notice on show laid out in LAYOUT_NOTICE.
void refreshNoticePage();

// The front end's cells and entries in the game's state table (GameParts.cpp calls this).
constexpr void addFrontendParts(GameParts& parts)
{
    parts.paintLayout = &cGame::paintLayout;
    parts.paintSoftkeysAndToolbar = &cGame::paintSoftkeysAndToolbar;
    parts.paintGameHud = &cGame::paintGameHud;
    auto& s = parts.states;
    s[STATE_DIALOG].init = &cGame::initDialogState;
    s[STATE_DIALOG].run = &cGame::updateDialog;
    s[STATE_SOUND_QUESTION].init = &cGame::initSoundQuestion;
    s[STATE_MESSAGE].frame = &cGame::paintMessageFrame;
    s[STATE_RESULTS] = StateParts{.init = &cGame::initResultsScreen,
                                  .run = &cGame::updateResultsScreen,
                                  .frame = &cGame::paintResultsScreen};
    parts.refreshNoticePage = &refreshNoticePage;
    parts.tallyScore = &cGame::tallyScore;
}
