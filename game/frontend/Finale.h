#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// STATE_FINALE, the end of a finished career: three lines slide in one after the other, the
// picture drops to the middle of the screen, a burst and fireworks follow while the picture
// swings, and the left softkey or select goes on to the credits in their after-the-finale
// form. The fireworks are players on the fireworks sprite (cGame_s_fireworkPlayers),
// relaunched at random places until a deadline; won deals start them too. cGame's methods;
// cGame takes them by inheritance. Main thread only.
struct Finale {
    static constexpr std::int32_t LAYOUT_FINALE = 52;

    // Phase values of cGame_s_finalePhase, in their order.
    static constexpr std::int32_t FINALE_FIRST_LINE = 0;
    static constexpr std::int32_t FINALE_SECOND_LINE = 1;
    static constexpr std::int32_t FINALE_THIRD_LINE = 2;
    static constexpr std::int32_t FINALE_PICTURE_DROP = 3;
    static constexpr std::int32_t FINALE_BURST = 4;
    static constexpr std::int32_t FINALE_CELEBRATION = 5;

    static void initFinale();
    // One step of the phase running; only the celebration reacts to keys.
    static void updateFinale();
    // The lines of LAYOUT_FINALE are stored hidden again, as authored.
    static void leaveFinale();
    // The background: LAYOUT_FINALE with the lines that have arrived.
    static void paintFinaleBackground(javax_microedition_lcdui_Graphics* g);
    // Every frame of the run phase: the background copied, the picture, the line on its way,
    // then the burst and the fireworks while they run.
    static void paintFinaleOverlay(javax_microedition_lcdui_Graphics* g);

    // Fireworks until now + ms: every player restarts at a random place.
    static void startFireworks(std::int32_t ms);
    // One frame of the fireworks on g. The first call of a frame advances the players and
    // relaunches the finished ones until the deadline; a later call in the same frame paints
    // them where they are. The celebration ends once no player runs.
    static void paintFireworks(javax_microedition_lcdui_Graphics* g);
};
