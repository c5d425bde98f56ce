#pragma once

#include <cstdint>

// The numbers of the game's states: every screen, loading step and table game. A state runs
// one frame of its init phase (when asked for), then run frames, and at times one frame of
// its leave phase. Numbers not listed here have no handler: entering one dispatches nothing.
inline constexpr std::int32_t STATE_SPLASH = 0;
inline constexpr std::int32_t STATE_VARIANT_SELECT = 1;
inline constexpr std::int32_t STATE_LOADING = 2;
inline constexpr std::int32_t STATE_MAIN_MENU = 3;
inline constexpr std::int32_t STATE_TITLE = 5;
inline constexpr std::int32_t STATE_WORLD_VARIANTS = 6;
inline constexpr std::int32_t STATE_WORLD_MAP = 7;
inline constexpr std::int32_t STATE_DIALOG = 8;
inline constexpr std::int32_t STATE_LEVEL_SELECT = 9;
inline constexpr std::int32_t STATE_RESULTS = 10;
inline constexpr std::int32_t STATE_HELP_PAGE = 11;
inline constexpr std::int32_t STATE_HELP_MENU = 12;
inline constexpr std::int32_t STATE_SEQUENCE_VIEWER = 13;
inline constexpr std::int32_t STATE_HALF_IMAGE = 14;
inline constexpr std::int32_t STATE_FIRST_RUN_HINT = 15;
inline constexpr std::int32_t STATE_WORLD_STORY = 16;
inline constexpr std::int32_t STATE_CONFIRM_START = 17;
inline constexpr std::int32_t STATE_VARIANT_INFO = 18;
inline constexpr std::int32_t STATE_CREDITS = 19;

// The fourteen table games; a table's variant index is its state - STATE_VARIANT_FIRST.
inline constexpr std::int32_t STATE_KLONDIKE = 20;
inline constexpr std::int32_t STATE_GOLF = 21;
inline constexpr std::int32_t STATE_GRID_CAPTURE = 22;
inline constexpr std::int32_t STATE_MONTE_CARLO = 23;
inline constexpr std::int32_t STATE_FREECELL = 24;
inline constexpr std::int32_t STATE_SUIT_PAIRS = 25;
inline constexpr std::int32_t STATE_PYRAMID = 26;
inline constexpr std::int32_t STATE_YUKON = 27;
inline constexpr std::int32_t STATE_THIRTEEN_RESERVE = 28;
inline constexpr std::int32_t STATE_FLOWER_GARDEN = 29;
inline constexpr std::int32_t STATE_SPIDER = 30;
inline constexpr std::int32_t STATE_BLACK_HOLE = 31;
inline constexpr std::int32_t STATE_MEMORY_PAIRS = 32;
inline constexpr std::int32_t STATE_BONUS_ROUND = 33;
inline constexpr std::int32_t STATE_VARIANT_FIRST = STATE_KLONDIKE;
inline constexpr std::int32_t STATE_VARIANT_LAST = STATE_BONUS_ROUND;

inline constexpr std::int32_t STATE_EXTRAS_MENU = 100;
inline constexpr std::int32_t STATE_ACHIEVEMENTS = 102;
inline constexpr std::int32_t STATE_TEXT_VIEWER = 103;
inline constexpr std::int32_t STATE_EXIT = 104;
inline constexpr std::int32_t STATE_PAUSE_MENU = 105;
inline constexpr std::int32_t STATE_NOTICE = 107;
inline constexpr std::int32_t STATE_MESSAGE = 109;
inline constexpr std::int32_t STATE_OPTIONS = 110;
inline constexpr std::int32_t STATE_BONUS_RESULT = 122;
inline constexpr std::int32_t STATE_GAME_LOST = 140;
inline constexpr std::int32_t STATE_GAME_WON = 141;
inline constexpr std::int32_t STATE_SOUND_QUESTION = 218;
inline constexpr std::int32_t STATE_CALENDAR = 219;
inline constexpr std::int32_t STATE_PUZZLE_GALLERY = 220;
inline constexpr std::int32_t STATE_FINALE = 222;
inline constexpr std::int32_t STATE_WIN_ANIMATION = 223;

// One past the highest state number: the size of the dispatch table.
inline constexpr std::int32_t kStateLimit = 224;

// The phases of a state.
inline constexpr std::int32_t PHASE_INIT = 0;
inline constexpr std::int32_t PHASE_RUN = 1;
inline constexpr std::int32_t PHASE_LEAVE = 2;

inline constexpr bool isTableState(std::int32_t state)
{
    return state >= STATE_VARIANT_FIRST && state <= STATE_VARIANT_LAST;
}
