#pragma once

#include <cstdint>

// STATE_RESULTS: the score parts of a finished career deal, the points before and after and
// the playing time in LAYOUT_RESULTS over the world's background and figure; a world the deal
// unlocked is announced first, and a player left below the first world's cost is given 500
// points once. The screen then goes on to the main menu or the world map (after the leave
// and end questions), the finale (a finished career), the world map (a saved game tallied)
// or the world's variants. cGame's methods; cGame takes them by inheritance. Main thread
// only.
struct ResultsScreen {
    static constexpr std::int32_t LAYOUT_RESULTS = 14;

    // The init phase; entered again, with STATE_MESSAGE before it, when the new world's
    // message is confirmed.
    static void initResultsScreen();
    // The run phase: the left softkey or select gives the gift, then leaves.
    static void updateResultsScreen();
    // Onto the frame in the frames that repaint the background; nothing while a message is
    // requested.
    static void paintResultsScreen();
};
