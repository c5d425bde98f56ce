#pragma once

#include "game/core/GameParts.h"

#include <string>
#include <vector>

// A small game on the table base, in the tests only: state 20's cells (variant 20, so the
// base's Klondike-family branches run) deal four columns of the sixteen cards Ace to Four,
// the last of each face up, with four foundations and no stock. Select lifts a column's last
// card and puts it on another column (the base's alternate-colour rule) or back; '0' sends
// cards to the foundations through the command queue, '*' shows a hint, '#' undoes. Won with
// all four foundations full; lost when no move is left.
namespace test_variant {

inline constexpr std::int32_t kColumnX = 100;
inline constexpr std::int32_t kColumnWidth = 150;
inline constexpr std::int32_t kColumnY = 150;
inline constexpr std::int32_t kStep = 24;

// The deal: laid out from these piles (the notation of TableFixture.h) when set, else from
// the deck shuffled with the generator as it stands.
inline std::vector<std::string> s_layout;

// The first rule of the table's invariants a move broke (checked after every move against
// the dealt cards), or "".
inline std::string s_brokenRule;

// The game's table: the core's with state 20's cells replaced.
GameParts parts();

// One line a pile: columns, foundations, the hand, then the cursor.
std::string dump();

}  // namespace test_variant
