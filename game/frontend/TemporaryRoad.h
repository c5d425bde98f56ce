#pragma once

#include "game/core/GameParts.h"

// TEMPORARY ROAD to the table, until the title, the variant selection and the pause menu are
// built; the issues that build those screens remove this file and its one call. The title and
// the variant selection (where both answers of the sound question and "Play again?"'s no
// lead) load a quick-play Klondike deal of world 0 instead; the pause menu asks "Quit the
// game?" over the table, and its no returns to the deal where it stood. The title and the
// variant selection leave from their first run frame, so their init phases run as before.
// The variant selection's init first offers a saved quick-play game, as the grid's does.
void roadToKlondike();
void roadOfferSavedGame();
void roadPauseQuestion();
void roadBackToDeal();

constexpr void addTemporaryRoad(GameParts& parts)
{
    auto& s = parts.states;
    for (std::int32_t state : {STATE_TITLE, STATE_VARIANT_SELECT}) {
        s[state].run = &roadToKlondike;
        s[state].notBuilt = false;
    }
    s[STATE_VARIANT_SELECT].init = &roadOfferSavedGame;
    s[STATE_PAUSE_MENU] = StateParts{.init = &roadPauseQuestion, .run = &roadBackToDeal};
}
