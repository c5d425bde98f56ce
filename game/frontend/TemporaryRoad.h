#pragma once

#include "game/core/GameParts.h"

// TEMPORARY ROAD to the table, until the variant selection and the pause menu are built; the
// issues that build those screens remove this file and its one call. The variant selection
// (where quick play and "Play again?"'s no lead) loads a quick-play Klondike deal of world 0
// instead, from its first run frame, so its init phase runs as before; the pause menu asks
// "Quit the game?" over the table, and its no returns to the deal where it stood.
void roadToKlondike();
void roadPauseQuestion();
void roadBackToDeal();

constexpr void addTemporaryRoad(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_VARIANT_SELECT].run = &roadToKlondike;
    s[STATE_VARIANT_SELECT].notBuilt = false;
    s[STATE_PAUSE_MENU] = StateParts{.init = &roadPauseQuestion, .run = &roadBackToDeal};
}
