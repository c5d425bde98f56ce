#pragma once

#include <cstdint>

// The words of a lesson (tutorial script), shared by the game's interpreter, the writer of
// the lessons and the archive's checker. A lesson is a sequence of big-endian 16-bit words:
// each instruction is its opcode followed by as many operands as the opcode takes.
namespace tutorial {

inline constexpr std::int32_t TUT_SHOW_PANEL = 39;    // scene text, panel text, pair, sequence,
                                                      // scene x, extra height
inline constexpr std::int32_t TUT_RESTORE_HAND = 40;  // the scene stops, the hand comes back
inline constexpr std::int32_t TUT_SET_SPOTS = 41;     // pile A, card A, pile B, card B (-1 none)
inline constexpr std::int32_t TUT_WAIT_KEY = 43;
inline constexpr std::int32_t TUT_OP47 = 47;  // the scene layout
inline constexpr std::int32_t TUT_WAIT_TABLE_COUNT = 49;
inline constexpr std::int32_t TUT_SET_FLAG = 50;   // the hand shown (1) or hidden (0)
inline constexpr std::int32_t TUT_SHOW_TEXT = 52;  // note text, panel text
inline constexpr std::int32_t TUT_SET_PANEL = 53;  // the panel layout, -1 none
inline constexpr std::int32_t TUT_SHOW_NOTE = 55;  // text, a word that is skipped
inline constexpr std::int32_t TUT_WAIT_MOVE = 59;  // rank, suit, pile, index, present
inline constexpr std::int32_t TUT_WAIT_FOUNDATION_COUNT = 61;
inline constexpr std::int32_t TUT_WAIT_CARDS_AT = 62;  // (rank, suit, pile, index) twice

// The operands that follow an opcode; -1 for a word that is no opcode.
inline constexpr std::int32_t operandCount(std::int32_t opcode)
{
    switch (opcode) {
    case TUT_SHOW_PANEL: return 6;
    case TUT_RESTORE_HAND:
    case TUT_WAIT_KEY: return 0;
    case TUT_SET_SPOTS: return 4;
    case TUT_OP47:
    case TUT_WAIT_TABLE_COUNT:
    case TUT_SET_FLAG:
    case TUT_SET_PANEL:
    case TUT_WAIT_FOUNDATION_COUNT: return 1;
    case TUT_SHOW_TEXT:
    case TUT_SHOW_NOTE: return 2;
    case TUT_WAIT_MOVE: return 5;
    case TUT_WAIT_CARDS_AT: return 8;
    default: return -1;
    }
}

inline constexpr bool isWait(std::int32_t opcode)
{
    return opcode == TUT_WAIT_TABLE_COUNT || opcode == TUT_WAIT_MOVE ||
           opcode == TUT_WAIT_FOUNDATION_COUNT || opcode == TUT_WAIT_CARDS_AT;
}

// The layouts the lesson paints: the panel, the text box under a note, the note.
inline constexpr std::int32_t LAYOUT_TUTORIAL_PANEL = 16;
inline constexpr std::int32_t LAYOUT_TUTORIAL_TEXT = 20;
inline constexpr std::int32_t LAYOUT_TUTORIAL_NOTE = 22;

}  // namespace tutorial
