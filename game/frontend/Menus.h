#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The title, the main menu and the pause menu. Both menus are lists of items whose rows are
// the items offered (MenuRows.h); the main menu never offers its item 3. Rows are 70 pixels
// high and four show at a time; the up and down keys and arrows step a row, wrapping, and
// the scroll keeps the selected row shown. cGame's methods; cGame takes them by inheritance. Main
// thread only.
struct Menus {
    static constexpr std::int32_t LAYOUT_MAIN_MENU = 53;
    static constexpr std::int32_t LAYOUT_PAUSE_CAREER = 15;
    static constexpr std::int32_t LAYOUT_PAUSE_QUICK = 45;
    static constexpr std::int32_t LAYOUT_PAUSE_LEARN = 46;

    // STATE_TITLE: the title music, no softkeys; any release or a held game key 1..19 asks for
    // the main menu (with the title's leave phase, which drops the logo). Both paint the title.
    static void initTitleScreen();
    static void updateTitleScreen();
    // In the init phase the background and the logo go into the background image; then the
    // image onto the frame, and the prompt (LAYOUT_TITLE) in the frames whose tick has bit 4
    // clear: 16 frames shown, 16 hidden.
    static void paintTitleScreen();

    // STATE_MAIN_MENU. The init restarts the music unless the title came before; the run
    // takes touches, the arrows and the keys, and a select performs the selected item.
    static void initMainMenu();
    static void updateMainMenu();
    // The item texts (palette 0 selected, 1 not) and bars of LAYOUT_MAIN_MENU for the
    // selection: an offered item's elements stand on its row, the others are hidden; the
    // selected text slides 8 pixels toward the centre a call.
    static void updateMenuStrip();
    // Every frame: the background image, the arrows, the four shown rows and the cursor.
    static void paintMainMenuOverlay(javax_microedition_lcdui_Graphics* g);

    // STATE_PAUSE_MENU over a table game. The init chooses the list by the mode, hides the
    // hand and stops the sounds; its leave gives the table back its softkeys and hand.
    static void initPauseMenu();
    static void updatePauseMenu();
    static void leavePauseMenu();
    // The item texts and bars of the list for the selection, as updateMenuStrip's rows.
    static void refreshPauseMenu();
    // The black band and the four shown rows over the table picture.
    static void paintPauseMenu(javax_microedition_lcdui_Graphics* g);
};
