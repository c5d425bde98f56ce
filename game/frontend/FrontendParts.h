#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The front end's cells and entries in the game's state table (GameParts.cpp calls this).
constexpr void addFrontendParts(GameParts& parts) { parts.paintLayout = &cGame::paintLayout; }
