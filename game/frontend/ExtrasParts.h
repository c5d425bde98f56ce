#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The extras screens' paint cells (ExtrasCells.cpp): the menu's and the achievements' layouts
// over the theme colour into the background image; the gallery's grid there and its cursor
// on the frame.
void paintExtrasMenuCell();
void paintAchievementsCell();
void paintPuzzleGalleryCell();
void paintGalleryCursorCell();

// The extras menu, the achievements and the puzzle gallery in the game's state table.
constexpr void addExtrasParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_EXTRAS_MENU] = StateParts{.init = &cGame::initExtrasMenu,
                                      .run = &cGame::updateExtrasMenu,
                                      .background = &paintExtrasMenuCell};
    s[STATE_ACHIEVEMENTS] = StateParts{.init = &cGame::initAchievements,
                                       .run = &cGame::updateAchievements,
                                       .background = &paintAchievementsCell};
    s[STATE_PUZZLE_GALLERY] = StateParts{.init = &cGame::initPuzzleGallery,
                                         .run = &cGame::updatePuzzleGallery,
                                         .background = &paintPuzzleGalleryCell,
                                         .frame = &paintGalleryCursorCell};
}
