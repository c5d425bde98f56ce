#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The roads of the career into a deal: the world map (STATE_WORLD_MAP), where a world is
// chosen; the level select (STATE_LEVEL_SELECT), where a deal's stake and target are chosen
// against the points; and the start confirmation (STATE_CONFIRM_START), the message box that
// leads into the deal. cGame's methods; cGame takes them by inheritance. Main thread only.
struct CareerScreens {
    // --- The world map (WorldMap.cpp, WorldMapCursor.cpp) ---
    // Class initialiser, between ASprite's and TesselPlayer's: the boxes' corners.
    static void initWorldBoxTables();
    // Every phase of STATE_WORLD_MAP: its init (the badges, the cursor, the resume offer of a
    // saved career game) and its run (the cursor, touch, keys, select, back).
    static void updateWorldMap();
    // The name, cost line and emblem of the cursor's world, which becomes s_world.
    static void refreshWorldMap();
    // Only when s_mapDirty: layout 43, whole in the init phase and its lower half later.
    static void paintWorldMap(javax_microedition_lcdui_Graphics* g);

    // --- The level select (LevelSelect.cpp) ---
    // Over the dealt table of a career deal: the first level offered, or message 587 back to
    // the world's grid when the points do not reach the world's cost (world 0 raises them).
    static void initLevelSelect();
    static void updateLevelSelect();
    // The level's cost, target and picture, the points, the arrows that can step, and the
    // deal's stake (s_levelReward) and target (s_careerTarget).
    static void refreshLevelSelect();

    // --- The start confirmation (ConfirmStart.cpp) ---
    // Confirmed: into the deal (prepared when it is the current variant), or through loading.
    static void updateConfirmStart();
    static void paintConfirmStart(javax_microedition_lcdui_Graphics* g);
};
