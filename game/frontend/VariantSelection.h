#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The roads into a game: the grid of the twelve games (STATE_VARIANT_SELECT, layout 12) in
// quick play, learn mode and the rules pages, the grid of a career world's eight slots
// (STATE_WORLD_VARIANTS, layouts 5 to 8), and the game information of quick play
// (STATE_VARIANT_INFO, layout 44), where the player picks the timer and the table's theme.
//
// Cell c stands at the position of element cGame_s_gridCells[c]: 90 x 90 buttons in a 112 x 102
// pitch, four a row, from (189, 52). A career slot is closed while its unlock bit is clear. A
// slot granted by the career waits in settings bytes 0 and 1 (world, slot; 255 none) until its
// world's grid plays the unlock reveal, which sets the bit and writes the settings and the
// career records once. cGame's methods; cGame takes them by inheritance. Main thread only.
struct VariantSelection {
    // The init and run phases of states 1 and 6.
    static void updateVariantSelect();
    // Touch, side arrows and keys on the grid: true when the chosen cell changed. A release on
    // the chosen cell sets cGame_s_gridTapSelect instead. Consumes the touch points.
    static bool stepGridSelection();
    // The info panel of the chosen cell and the softkeys.
    static void refreshVariantGrid();
    // The world's picture or the plain purple, the grid's layouts, the cells, and in career
    // the figure.
    static void paintVariantSelect(javax_microedition_lcdui_Graphics* g);

    // STATE_VARIANT_INFO: the texts and pictures of the focused game, timer and theme.
    static void refreshVariantInfo();
    // Init: world 0, the timer row focused; then the texts.
    static void initVariantInfo();
    static void updateVariantInfo();
    static void paintVariantInfo(javax_microedition_lcdui_Graphics* g);

    // The cells of the state table: state 1's background, state 6's frame (painted whole in
    // every frame), state 18's background, and the side arrows over states 1 and 18 in their
    // run phase.
    static void paintGridBackground();
    static void paintGridFrame();
    static void paintInfoBackground();
    static void paintRunArrows();
};
