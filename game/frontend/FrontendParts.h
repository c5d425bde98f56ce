#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// STATE_NOTICE's page: the notice on show laid out in LAYOUT_NOTICE.
void refreshNoticePage();

// The game grids and the game information; state 6's overlay, its two fixed side arrows, is
// the core's.
constexpr void addVariantSelectionParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_VARIANT_SELECT] = StateParts{.init = &cGame::updateVariantSelect,
                                         .run = &cGame::updateVariantSelect,
                                         .background = &cGame::paintGridBackground,
                                         .overlay = &cGame::paintRunArrows};
    s[STATE_WORLD_VARIANTS].init = &cGame::updateVariantSelect;
    s[STATE_WORLD_VARIANTS].run = &cGame::updateVariantSelect;
    s[STATE_WORLD_VARIANTS].frame = &cGame::paintGridFrame;
    s[STATE_WORLD_VARIANTS].notBuilt = false;
    s[STATE_VARIANT_INFO] = StateParts{.init = &cGame::initVariantInfo,
                                       .run = &cGame::updateVariantInfo,
                                       .background = &cGame::paintInfoBackground,
                                       .overlay = &cGame::paintRunArrows};
}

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
    parts.refreshNoticePage = &refreshNoticePage;
    parts.tallyScore = &cGame::tallyScore;
    addVariantSelectionParts(parts);
}
