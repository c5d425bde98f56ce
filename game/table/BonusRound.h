#pragma once

#include <cstdint>

// The bonus round (state 33, career slot 3 of every world): four deck cards glide from the
// stock into cells (0,0), (1,1), (1,0), (2,0) of a 3 x 2 grid (pile = column, slot = row),
// the jokers of suits 0 and 3 show at (0,1) and (2,1) and turn down, four passes of two
// animated swaps mix the six cards, and the player turns two of them. STATE_BONUS_RESULT
// (122) judges them. Zones: 2 the stock (before the deal), 0 the grid.
namespace bonusround {

inline constexpr std::int32_t kColumns = 3;
inline constexpr std::int32_t kRows = 2;
inline constexpr std::int32_t kGridX = 254;
inline constexpr std::int32_t kGridY = 200;
inline constexpr std::int32_t kCellWidth = 120;
inline constexpr std::int32_t kCellHeight = 100;
inline constexpr std::int32_t kStockX = 372;
inline constexpr std::int32_t kStockY = 80;
inline constexpr std::int32_t kGrid = 0;
inline constexpr std::int32_t kStock = 2;
// The deal's glides and the jokers' turns; the shuffle is PLAY_DEAL_STEP.
inline constexpr std::int32_t kDealPhase = 216;
inline constexpr std::int32_t kJokerPhase = 217;
inline constexpr std::int32_t kPasses = 4;

// Two cells a swap exchanges.
struct Swap {
    std::int32_t column1;
    std::int32_t row1;
    std::int32_t column2;
    std::int32_t row2;
};

// The swap of pattern 0..3 (animation 10 + pattern), the right one a column right of the left.
Swap swapOf(std::int32_t pattern, bool right);
std::int32_t cardAt(std::int32_t column, std::int32_t row);
void putCard(std::int32_t column, std::int32_t row, std::int32_t c);
// One frame of the shuffle, PLAY_DEAL_STEP (BonusShuffle.cpp).
void shuffleStep();
// The keys and the select of a PLAY_INPUT frame (BonusRoundInput.cpp).
void input();

}  // namespace bonusround
