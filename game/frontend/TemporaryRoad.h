#pragma once

#include "game/core/GameParts.h"

// TEMPORARY ROAD to the table, until the title and the pause menu are built; the issues that
// build those screens remove this file and its one call. The title (where both answers of
// the sound question lead) loads a quick-play Klondike deal of world 0 instead; the pause
// menu asks "Quit the game?" over the table, and its no returns to the deal where it stood.
// The title leaves from its first run frame, so its init phase runs as before.
void roadToKlondike();
void roadPauseQuestion();
void roadBackToDeal();

constexpr void addTemporaryRoad(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_TITLE].run = &roadToKlondike;
    s[STATE_TITLE].notBuilt = false;
    s[STATE_PAUSE_MENU] = StateParts{.init = &roadPauseQuestion, .run = &roadBackToDeal};
}
