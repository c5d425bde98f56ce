/*
 * Shows one large picture through a grid of windows. Each cell narrows the clip to its own
 * rectangle, then either paints the whole picture, of which only that cell's part comes through,
 * or fills itself with a flat colour. Once all pieces are earned the picture is painted in a
 * single call instead. The cursor is a separate pass that opens the clip itself.
 */
#include "game/frontend/PuzzleGallery.h"

#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

namespace {

using namespace gallery;
using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kPictureSlot = 48;
constexpr std::int32_t kCurrentPieceColour = 0x9F2020;
constexpr std::int32_t kNegativeColour = 0xB2A18A;
constexpr std::int32_t kPositiveColour = 0xAA72BE;
constexpr std::int32_t kCursorColour = 0xFFFFFF;

StaticFields& f() { return statics(); }

bool everyPieceEarned()
{
    for (std::int32_t piece = 0; piece < kPieces; ++piece) {
        // An unknown piece reads as state 0, so it counts as not earned.
        if (pieceState(piece) != kEarned) return false;
    }
    return true;
}

void paintPicture(Graphics* g, const Grid& grid)
{
    if (ASpriteEx* picture = spriteInSlot(kPictureSlot))
        picture->paintFrame(g, 0, grid.x, grid.y, 0);
}

// Under the cell's clip: the picture where the piece is earned, else the cell's colour.
void paintCell(Graphics* g, const Grid& grid, std::int32_t column, std::int32_t row)
{
    // The extra 1 leaves a one pixel gap between cells: with w = 40, column 2 starts at grid.x +
    // 82.
    const std::int32_t x = grid.x + column * (grid.w + 1);
    const std::int32_t y = grid.y + row * (grid.h + 1);
    g->setClip(x, y, grid.w, grid.h);
    bool negative = false;
    const std::int32_t piece = pieceInCell(row * kColumns + column, &negative);
    // The picture goes at the grid's origin, not the cell's, so that neighbouring cells join up.
    if (piece >= 0 && pieceState(piece) == kEarned) return paintPicture(g, grid);
    // The current piece's colour wins over the sign's. The piece >= 0 test keeps a missing entry
    // (-1) from matching a current piece of -1.
    const std::int32_t colour = piece >= 0 && piece == f().cGame_s_currentPiece
                                    ? kCurrentPieceColour
                                : negative ? kNegativeColour
                                           : kPositiveColour;
    cGame::fillRectColor(g, colour, x, y, grid.w, grid.h);
}

}  // namespace

void Extras::paintPuzzleGallery(Graphics* g)
{
    if (g == nullptr || f().cGame_s_phase != PHASE_INIT) return;
    cGame::paintPlainBackground(g);
    cGame::paintLayout(g, LAYOUT_PUZZLE_GALLERY, 0, 0);
    const Grid grid = gridOf();
    // No cell clip is set here, so the picture also covers the gaps between cells.
    if (everyPieceEarned()) return paintPicture(g, grid);
    for (std::int32_t row = 0; row < kRows; ++row) {
        for (std::int32_t column = 0; column < kColumns; ++column) paintCell(g, grid, column, row);
    }
    // Otherwise later drawing would be cut to the last cell's rectangle.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
}

void Extras::paintGalleryCursor(Graphics* g)
{
    const StaticFields& s = f();
    if (g == nullptr) return;
    const Grid grid = gridOf();
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    g->setColor(kCursorColour);
    // cursorPile is the column and cursorCard the row. drawRect covers one pixel more than its
    // width and height, so the outline lies just outside the cell: for x = 100 and w = 40 it runs
    // from 99 to 140 around pixels 100 to 139.
    g->drawRect(grid.x + s.cGame_s_cursorPile * (grid.w + 1) - 1,
                grid.y + s.cGame_s_cursorCard * (grid.h + 1) - 1, grid.w + 1, grid.h + 1);
}
