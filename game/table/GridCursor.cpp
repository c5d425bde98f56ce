#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The grid: pile = column, slot = row; its row count is the length of pile 0.

namespace {

constexpr std::int32_t kUp = 0;
constexpr std::int32_t kLeft = 2;

struct Direction {
    std::int32_t rowStep;
    std::int32_t columnStep;
};
constexpr Direction kDirections[] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                     {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

std::int32_t wrap(std::int32_t i, std::int32_t count)
{
    if (i < 0) return count - 1;
    return i >= count ? 0 : i;
}

struct Grid {
    std::int32_t columns = tablePileCount();
    std::int32_t rows = lengthOf(tablePile(0));

    bool holds(std::int32_t column, std::int32_t row) const
    {
        return card::present(slotOf(tablePile(column), row));
    }
    std::int32_t reach(const Direction& d) const
    {
        if (d.rowStep == 0) return columns;
        if (d.columnStep == 0) return rows;
        return std::min(columns, rows);
    }
};

// Up to reach - 1 steps from (column, row); the first place with a card becomes it.
bool search(const Grid& grid, const Direction& d, std::int32_t& column, std::int32_t& row)
{
    std::int32_t c = column;
    std::int32_t r = row;
    for (std::int32_t k = 1; k < grid.reach(d); ++k) {
        c = wrap(c + d.columnStep, grid.columns);
        r = wrap(r + d.rowStep, grid.rows);
        if (grid.holds(c, r)) {
            column = c;
            row = r;
            return true;
        }
    }
    return false;
}

}  // namespace

// A straight move that finds nothing steps one row (or column) on and searches across; the
// alternation ends after one round over the grid, so an empty grid leaves the cursor alone.
void CardTable::moveGridCursor(std::int32_t dir)
{
    if (dir < 0 || dir > 7) return;
    const Grid grid;
    if (grid.columns <= 0 || grid.rows <= 0) return;
    StaticFields& f = statics();
    std::int32_t column = f.cGame_s_cursorPile;
    std::int32_t row = f.cGame_s_cursorCard;
    Direction d = kDirections[dir];
    for (std::int32_t round = 0; round <= grid.columns * grid.rows; ++round) {
        if (search(grid, d, column, row)) {
            f.cGame_s_cursorPile = column;
            f.cGame_s_cursorCard = row;
            return;
        }
        if (d.rowStep != 0 && d.columnStep != 0) return;
        if (d.rowStep != 0) {
            row = wrap(row + d.rowStep, grid.rows);
            d = kDirections[kLeft];
        } else {
            column = wrap(column + d.columnStep, grid.columns);
            d = kDirections[kUp];
        }
    }
}

void CardTable::gridCursorToCard()
{
    const Grid grid;
    const StaticFields& f = statics();
    for (std::int32_t dir = 0; dir < 8; ++dir) {
        if (grid.holds(f.cGame_s_cursorPile, f.cGame_s_cursorCard)) return;
        moveGridCursor(dir);
    }
}

void CardTable::diagonalStep(std::int32_t columns, std::int32_t rows, std::int32_t dc,
                             std::int32_t dr, std::int32_t& column, std::int32_t& row)
{
    auto inGrid = [columns, rows](std::int32_t c, std::int32_t r) {
        return c >= 0 && c < columns && r >= 0 && r < rows;
    };
    if (inGrid(column + dc, row + dr)) {
        column += dc;
        row += dr;
        return;
    }
    while (inGrid(column - dc, row - dr)) {
        column -= dc;
        row -= dr;
    }
}
