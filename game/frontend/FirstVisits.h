#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The screens told once: a first-run hint on the first visit of the quick-play game grid,
// the career world map and the extras menu (STATE_FIRST_RUN_HINT), and the two pages of a
// career world's story on its first visit (STATE_WORLD_STORY). What was shown is marked in
// the settings, which are stored at once, so it stays told in later runs. Each returns to
// the screen that showed it with that screen's init, which then finds it told and goes on.
// cGame's methods; cGame takes them by inheritance. Main thread only.
struct FirstVisits {
    // The current state's hint when its settings byte is not above 0 (read signed, so 255
    // is "not shown"): marked, stored, and STATE_FIRST_RUN_HINT requested; true when shown.
    // A state that has no hint shows nothing.
    static bool showFirstRunHint();
    // Select or the left softkey: back to the screen.
    static void updateFirstRunHint();
    // The theme colour and the titled message box.
    static void paintFirstRunHint(javax_microedition_lcdui_Graphics* g);

    // The story of s_world when its bit of settings byte 5 is clear: marked, stored, its
    // first page and STATE_WORLD_STORY requested; true when told.
    static bool showWorldStory();
    // Select or the left softkey: the second page, then back to the world's grid.
    static void updateWorldStory();
    // The world's background and figure under the page's message box.
    static void paintWorldStory(javax_microedition_lcdui_Graphics* g);
};
