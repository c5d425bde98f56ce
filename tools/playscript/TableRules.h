#pragma once

#include <string>

namespace playscript {

// The rules a move may never break, for the games where the table shows them afterwards: a
// foundation holds one suit up from its Ace (Klondike, Yukon, FreeCell, Flower garden), and a
// Klondike column's face-up cards are a run down in alternating colours. "" when the table
// keeps them (or the running game is none of these), else the rule and its place.
std::string brokenMoveRule();

}  // namespace playscript
