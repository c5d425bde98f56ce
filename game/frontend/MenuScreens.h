#pragma once

#include <cstdint>

class String;
class javax_microedition_lcdui_Graphics;

// The options list, the help menu with its scrolling pages, and the credits. The options and
// help lists are list menus (MenuList.h) opened from the main menu or the pause menu: the
// origin picks the layout and the state the right softkey returns to. cGame's methods; cGame
// takes them by inheritance. Main thread only.
struct MenuScreens {
    static constexpr std::int32_t LAYOUT_PAUSE_OPTIONS = 17;
    static constexpr std::int32_t LAYOUT_HELP_PAGE = 18;
    static constexpr std::int32_t LAYOUT_MAIN_HELP = 19;
    static constexpr std::int32_t LAYOUT_LESSON_OPTIONS = 47;
    static constexpr std::int32_t LAYOUT_CAREER_HELP = 48;
    static constexpr std::int32_t LAYOUT_SHORT_HELP = 49;
    static constexpr std::int32_t LAYOUT_MAIN_OPTIONS = 50;
    static constexpr std::int32_t LAYOUT_MAIN_OPTIONS_SHORT = 56;

    // STATE_OPTIONS. Each toggle is stored at once; the right softkey stores the settings and
    // goes back to the origin without its init.
    static void initOptionsMenu();
    static void updateOptionsMenu();
    // The three option texts ("Sound: On") and the rows for the selection.
    static void refreshOptionsMenu();
    static void paintOptionsMenu(javax_microedition_lcdui_Graphics* g);

    // STATE_HELP_MENU: the rules, learn mode and the six help pages, by origin.
    static void initHelpMenu();
    static void updateHelpMenu();
    // The options' and the help list's item texts and bars for the selection.
    static void refreshListMenu();
    static void paintHelpMenu(javax_microedition_lcdui_Graphics* g);

    // STATE_HELP_PAGE: title and body in LAYOUT_HELP_PAGE, the body wrapped and scrolled a
    // line at a time; the right softkey goes back to the state that opened the page.
    static void openHelpPage(String* title, String* body);
    static void updateHelpPage();
    static void refreshHelpScroll();
    static void resetHelpPage();
    // The top strip (y 0..120) and the bottom strip (y 360..498) press the previous and next
    // arrows; a release on one leaves its tapped flag, and consumes the touch.
    static void touchScrollStrips();
    static void paintHelpPage(javax_microedition_lcdui_Graphics* g);

    // STATE_CREDITS, every phase: the lines of texts 758.. scroll through the help page's
    // text area and wrap; up and down change the speed.
    static void updateCredits();
    static void paintCredits(javax_microedition_lcdui_Graphics* g);

    // The theme colour over the whole screen, in two halves.
    static void paintPlainBackground(javax_microedition_lcdui_Graphics* g);
};
