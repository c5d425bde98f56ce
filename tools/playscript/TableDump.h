#pragma once

#include <string>

namespace playscript {

// The table of the current deal as the table command prints it: the clock, then one line a
// place (every pile slot by slot, the foundations, the deck's stock, the waste, the cells and
// the hand), a card as rank and suit ("T:2", "*" when face up, "-" an empty slot).
std::string tableDump();

}  // namespace playscript
