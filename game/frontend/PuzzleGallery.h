#pragma once

#include <cstdint>

// What the gallery's input and paint share (PuzzleGallery*.cpp). Main thread only.
namespace gallery {

inline constexpr std::int32_t kColumns = 9;
inline constexpr std::int32_t kRows = 8;
inline constexpr std::int32_t kPieces = kColumns * kRows;
inline constexpr std::int32_t kEarned = 2;

// LAYOUT_PUZZLE_GALLERY element 1: the top left corner of cell (0, 0) and a cell's size; the
// cells stand w + 1 and h + 1 apart. All 0 when the layout lacks the element.
struct Grid {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
};
Grid gridOf();

// The piece shown in cell (row x 9 + column): the absolute value of its map entry; -1 when the
// map has no such entry. negative tells whether the entry is below 0.
std::int32_t pieceInCell(std::int32_t cell, bool* negative = nullptr);
// The piece's state in the career records: 0 locked, 1 available, 2 earned (0 when unknown).
std::int32_t pieceState(std::int32_t piece);

}  // namespace gallery
