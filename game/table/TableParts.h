#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The table base's entries in the game's state table (GameParts.cpp calls this); each game
// fills its own state's cells in its own file.
void advanceTablePlayers();
void dropHeldFromToolbar(std::int32_t x, std::int32_t y);
void pickUpFromToolbar();

constexpr void addTableParts(GameParts& parts)
{
    parts.advanceTablePlayers = &advanceTablePlayers;
    parts.paintHand = &cGame::paintHand;
    parts.paintCursor = &cGame::paintCursor;
    parts.paintCardPreview = &cGame::paintCardPreview;
    parts.paintOverlayEffect = &cGame::paintOverlayEffect;
    parts.playOverlayEffect = &cGame::playOverlayEffect;
    parts.updateCardPreview = &cGame::updateCardPreview;
    parts.dropHeldCard = &dropHeldFromToolbar;
    parts.pickUpAtCursor = &pickUpFromToolbar;
}
