#pragma once

#include "game/core/States.h"

#include <array>
#include <cstdint>

// The vocabulary of play, beside the state numbers: the frame's size, the play modes, the
// play phases every table's run step works in, and the facts of each table variant. Code and
// tests name these, never the bare numbers.

// The landscape frame every state paints.
inline constexpr std::int32_t kFrameWidth = 800;
inline constexpr std::int32_t kFrameHeight = 480;

// The play modes (cGame_s_playMode).
inline constexpr std::int32_t PLAY_MODE_QUICK = 0;
inline constexpr std::int32_t PLAY_MODE_CAREER = 1;
inline constexpr std::int32_t PLAY_MODE_RULES = 2;  // from the help pages
inline constexpr std::int32_t PLAY_MODE_LEARN = 3;  // the tutorial

// The play phases (cGame_s_playPhase). Numbers 201, 216 and 217 belong to the memory pairs
// game and the bonus round, which name their own.
inline constexpr std::int32_t PLAY_INPUT = 200;       // waiting for a key or touch
inline constexpr std::int32_t PLAY_DEAL_STEP = 202;   // a paced deal or consolidation
inline constexpr std::int32_t PLAY_APPLY_PAIR = 203;  // apply a selected pair or capture
inline constexpr std::int32_t PLAY_RETARGET = 204;    // compute the cursor's pixel target
inline constexpr std::int32_t PLAY_GLIDE = 205;       // the hand glides to the target
inline constexpr std::int32_t PLAY_HAND_DONE = 206;   // wait for the hand, then apply its move
inline constexpr std::int32_t PLAY_TUTORIAL = 210;    // the tutorial script owns the table
inline constexpr std::int32_t PLAY_AUTO_QUEUE = 214;  // the command queue, a step a frame

// The phases of a deal in progress, from waiting for input to the end of a hand action.
inline constexpr bool isPlayPhase(std::int32_t phase)
{
    return phase >= PLAY_INPUT && phase <= PLAY_HAND_DONE;
}

// What distinguishes one table variant from another where shared code asks.
struct VariantFacts {
    bool dealsFromStock = false;  // deals further cards from a stock on demand (left softkey)
    bool hasFreeCells = false;    // keeps free cells or a reserve (zone 4)
    bool klondikeFamily = false;  // builds foundations by suit with the shared search
    bool smallCards = false;      // card style 1
    bool keepsUndoLog = false;    // offers undo (every patience game)
};

inline constexpr std::int32_t kVariantCount = STATE_VARIANT_LAST - STATE_VARIANT_FIRST + 1;

namespace play_detail {

constexpr std::array<VariantFacts, kVariantCount> makeVariantFacts()
{
    std::array<VariantFacts, kVariantCount> v{};
    auto at = [&v](std::int32_t state) -> VariantFacts& { return v[state - STATE_VARIANT_FIRST]; };
    for (std::int32_t state = STATE_KLONDIKE; state <= STATE_BLACK_HOLE; ++state) {
        at(state).keepsUndoLog = true;
    }
    for (std::int32_t state : {STATE_GOLF, STATE_SUIT_PAIRS, STATE_PYRAMID, STATE_SPIDER}) {
        at(state).dealsFromStock = true;
    }
    at(STATE_FREECELL).hasFreeCells = true;
    at(STATE_THIRTEEN_RESERVE).hasFreeCells = true;
    at(STATE_KLONDIKE).klondikeFamily = true;
    at(STATE_YUKON).klondikeFamily = true;
    at(STATE_FREECELL).smallCards = true;
    at(STATE_SPIDER).smallCards = true;
    return v;
}

inline constexpr std::array<VariantFacts, kVariantCount> kVariantFacts = makeVariantFacts();

}  // namespace play_detail

// The facts of a table state; a state outside the tables has none of them.
inline constexpr VariantFacts variantFacts(std::int32_t state)
{
    if (!isTableState(state)) return {};
    return play_detail::kVariantFacts[static_cast<std::size_t>(state - STATE_VARIANT_FIRST)];
}
