/*
 * Painting steps for the extras screens: the menu and achievements layouts and the gallery go into
 * the background image, the gallery cursor onto the frame.
 */
#include "game/frontend/ExtrasParts.h"

#include "runtime/StaticClass.h"

namespace {

void paintOverTheme(std::int32_t layout)
{
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_backgroundG;
    if (g == nullptr) return;
    // The ground comes first, as it would cover the layout.
    cGame::paintPlainBackground(g);
    cGame::paintLayout(g, layout, 0, 0);
}

}  // namespace

void paintExtrasMenuCell() { paintOverTheme(cGame::LAYOUT_EXTRAS); }

void paintAchievementsCell() { paintOverTheme(cGame::LAYOUT_ACHIEVEMENTS); }

void paintPuzzleGalleryCell() { cGame::paintPuzzleGallery(statics().cGame_s_backgroundG); }

void paintGalleryCursorCell() { cGame::paintGalleryCursor(statics().cGame_s_g); }
