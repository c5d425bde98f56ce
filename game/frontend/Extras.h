#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The extras menu and the two screens of its own: the achievements grid and the puzzle
// gallery. The menu's four items (cGame_s_textPageKind: 0 diary, 1 gallery, 2 achievements,
// 3 statistics) stand on fixed rows of LAYOUT_EXTRAS. The text viewer shows the pages of the
// diary, the statistics, a variant's challenges and a piece, each chosen by
// cGame_s_textPageKind, which is therefore the menu's selection again when the viewer
// returns. cGame's methods; cGame takes them by inheritance. Main thread only.
struct Extras {
    static constexpr std::int32_t LAYOUT_EXTRAS = 35;
    static constexpr std::int32_t LAYOUT_ACHIEVEMENTS = 38;
    static constexpr std::int32_t LAYOUT_PUZZLE_GALLERY = 42;

    // STATE_EXTRAS_MENU: its first-run hint when due (then nothing else), else the softkeys
    // and the highlights; the run takes touches on the rows, up and down, select and back.
    static void initExtrasMenu();
    static void updateExtrasMenu();
    // Item i: tile 1 + i palette 2 when selected, else 0; label 10 + i palette 0 / 1; caption
    // 24 + i palette 1 / 0.
    static void refreshExtrasMenu();

    // STATE_ACHIEVEMENTS: the twelve games (cGame_s_selectedVariant) on the 4 x 3 grid, the
    // chosen game's name and its met challenges per tier; select opens its challenge list.
    static void initAchievements();
    static void updateAchievements();
    static void refreshAchievements();

    // STATE_PUZZLE_GALLERY: the cursor (cGame_s_cursorPile column 0..8, cGame_s_cursorCard
    // row 0..7) on the 9 x 8 cells of LAYOUT_PUZZLE_GALLERY element 1 (origin and cell size;
    // the pitch is one more than the cell). The left softkey offers the page of an earned piece
    // or of the current challenge piece.
    static void initPuzzleGallery();
    static void selectPuzzleCell();
    static void updatePuzzleGallery();
    // Into the background, in the init phase only: the layout, then the whole picture when all
    // 72 pieces are earned, else each cell: the picture through an earned cell, a colour for
    // the others.
    static void paintPuzzleGallery(javax_microedition_lcdui_Graphics* g);
    // Onto the frame: the white frame around the chosen cell, one pixel outside it.
    static void paintGalleryCursor(javax_microedition_lcdui_Graphics* g);
};
