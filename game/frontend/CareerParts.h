#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "game/frontend/WorldMapLayout.h"

// The paints of the career screens' cells (CareerParts.cpp), each on the Graphics its cell
// paints with.
void paintWorldMapBackground();
void paintLevelSelectFrame();
void paintLevelSelectArrows();
void paintConfirmStartFrame();

// The cells of the world map, the level select and the start confirmation in the game's
// state table (GameParts.cpp calls this). The confirmation's init is the core's.
constexpr void addCareerParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_WORLD_MAP] = StateParts{.init = &cGame::updateWorldMap,
                                    .run = &cGame::updateWorldMap,
                                    .background = &paintWorldMapBackground,
                                    .overlay = &worldmap::paintWorldMapOverlay};
    s[STATE_LEVEL_SELECT] = StateParts{.init = &cGame::initLevelSelect,
                                       .run = &cGame::updateLevelSelect,
                                       .frame = &paintLevelSelectFrame,
                                       .overlay = &paintLevelSelectArrows};
    s[STATE_CONFIRM_START].run = &cGame::updateConfirmStart;
    s[STATE_CONFIRM_START].frame = &paintConfirmStartFrame;
}
