/*
 * Moves a cursor over a grid of puzzle pieces by touch or keys and opens the piece's text page.
 * Whatever moves the cursor must then call selectPuzzleCell, which sets the left softkey by
 * whether the piece may be viewed; opening a page tests that softkey, not the piece. The cursor's
 * column is kept in cGame_s_cursorPile and its row in cGame_s_cursorCard.
 */
#include "game/frontend/PuzzleGallery.h"

#include "game/core/cGame.h"
#include "game/frontend/MenuRows.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

using namespace gallery;

constexpr std::int32_t kGridElement = 1;
constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kPageSoftkey = 1;
constexpr std::int32_t kPiecePage = 1;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kActionLeft = 3;
constexpr std::int32_t kActionRight = 4;

StaticFields& f() { return statics(); }

// Adding count first keeps a step below 0 positive, as % would keep the minus sign: with count 5,
// -1 gives 4 and 5 gives 0.
std::int32_t wrapped(std::int32_t value, std::int32_t count) { return (value + count) % count; }

void moveCursor(std::int32_t columns, std::int32_t rows)
{
    StaticFields& s = f();
    s.cGame_s_cursorPile = wrapped(s.cGame_s_cursorPile + columns, kColumns);
    s.cGame_s_cursorCard = wrapped(s.cGame_s_cursorCard + rows, kRows);
    cGame::selectPuzzleCell();
}

// A release on a cell puts the cursor there; every touch point is consumed.
bool touchedCell()
{
    const StaticFields& s = f();
    const Grid grid = gridOf();
    const bool released = s.cGame_s_touchReleaseX != -1;
    // The offsets are taken before consumeTouch sets the coordinates to -1.
    const std::int32_t dx = s.cGame_s_touchX - grid.x;
    const std::int32_t dy = s.cGame_s_touchY - grid.y;
    menu::consumeTouch();
    // Negative offsets must go before the division, which rounds toward 0 and would put a touch
    // just left of the grid in column 0.
    if (!released || dx < 0 || dy < 0 || grid.w <= 0 || grid.h <= 0) return false;
    // The element's size is one cell's, and cells stand one pixel apart: with w 49, dx 49 is still
    // column 0 and dx 50 is column 1.
    const std::int32_t column = dx / (grid.w + 1);
    const std::int32_t row = dy / (grid.h + 1);
    if (column >= kColumns || row >= kRows) return false;
    f().cGame_s_cursorPile = column;
    f().cGame_s_cursorCard = row;
    cGame::selectPuzzleCell();
    return true;
}

bool keyMoved()
{
    // Opposite keys cancel out. A horizontal step drops the vertical one, so the cursor never
    // moves diagonally.
    const std::int32_t columns =
        cGame::isActionRepeated(kActionRight) - cGame::isActionRepeated(kActionLeft);
    const std::int32_t rows =
        columns != 0 ? 0
                     : cGame::isActionRepeated(kActionDown) - cGame::isActionRepeated(kActionUp);
    if (columns == 0 && rows == 0) return false;
    moveCursor(columns, rows);
    return true;
}

void openPiecePage()
{
    if (f().cGame_s_softkeyLeft != kPageSoftkey) return;
    f().cGame_s_textPageKind = kPiecePage;
    cGame::setState(STATE_TEXT_VIEWER, true, true);
}

}  // namespace

Grid gallery::gridOf()
{
    StaticFields& s = f();
    // Cleared so that a load which fills nothing in is noticed, rather than an earlier element's
    // box being taken for the grid.
    s.cGame_s_elemId = -1;
    cGame::loadLayoutElement(cGame::LAYOUT_PUZZLE_GALLERY, kGridElement);
    if (s.cGame_s_elemId != kGridElement) return {};
    return {s.cGame_s_elemX, s.cGame_s_elemY, s.cGame_s_elemW, s.cGame_s_elemH};
}

std::int32_t gallery::pieceInCell(std::int32_t cell, bool* negative)
{
    const ByteArray* map = f().cGame_s_pieceMap;
    if (map == nullptr || !map->inBounds(cell)) return -1;
    // The sign is a flag apart from the piece number: -5 gives piece 5 with negative true. For a
    // cell outside the map, negative stays unwritten.
    const std::int32_t entry = map->get(cell);
    if (negative != nullptr) *negative = entry < 0;
    return entry < 0 ? -entry : entry;
}

std::int32_t gallery::pieceState(std::int32_t piece)
{
    const ByteArray* pieces = f().cGame_s_puzzlePieces;
    return pieces != nullptr && pieces->inBounds(piece) ? pieces->get(piece) : 0;
}

void Extras::initPuzzleGallery()
{
    StaticFields& s = f();
    // Coming back from a piece's page keeps the cursor if it is still inside the grid; any other
    // entry starts at the first cell.
    const bool back = s.cGame_s_prevState == STATE_TEXT_VIEWER;
    if (!back || s.cGame_s_cursorPile < 0 || s.cGame_s_cursorPile >= kColumns ||
        s.cGame_s_cursorCard < 0 || s.cGame_s_cursorCard >= kRows) {
        s.cGame_s_cursorPile = s.cGame_s_cursorCard = 0;
    }
    cGame::countCareerProgress();
    RAISED(0) return;
    selectPuzzleCell();
}

void Extras::selectPuzzleCell()
{
    StaticFields& s = f();
    const std::int32_t piece = pieceInCell(s.cGame_s_cursorCard * kColumns + s.cGame_s_cursorPile);
    // An unearned piece can be viewed too while it is the current one. Testing piece >= 0 first
    // keeps a missing cell's -1 from matching.
    const bool shown =
        piece >= 0 && (pieceState(piece) == kEarned || piece == s.cGame_s_currentPiece);
    cGame::setSoftkeys(shown ? kPageSoftkey : kNoSoftkey, kBackSoftkey);
    s.cGame_s_backgroundDirty = true;
}

void Extras::updatePuzzleGallery()
{
    // A cursor move uses up the frame, so a select in the same frame isn't acted on.
    if (touchedCell() || keyMoved()) return;
    if (cGame::isActionPressed(cGame::kActionSelect) ||
        cGame::isActionPressed(cGame::kActionLeftSoftkey)) {
        return openPiecePage();
    }
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        cGame::setState(STATE_EXTRAS_MENU, true, true);
    }
}
