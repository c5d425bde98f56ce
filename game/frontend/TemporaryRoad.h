#pragma once

#include "game/core/GameParts.h"

// TEMPORARY ROAD to the table, until the variant selection is built; the change that builds it
// removes this file and its one call. The variant selection (where quick play and "Play
// again?"'s no lead) loads a quick-play Klondike deal of world 0 instead, from its first run
// frame; its init first offers a saved quick-play game, as the grid's does.
void roadToKlondike();
void roadOfferSavedGame();

constexpr void addTemporaryRoad(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_VARIANT_SELECT].init = &roadOfferSavedGame;
    s[STATE_VARIANT_SELECT].run = &roadToKlondike;
    s[STATE_VARIANT_SELECT].notBuilt = false;
}
