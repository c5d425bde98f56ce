/*
 * Turns the key and touch state into at most one call of a game's handler. navigate asks the
 * cursor keys first and the command keys only when none of those acted. Undo alone bypasses the
 * handler table and goes straight to CardTable.
 */
#include "game/table/ColumnKeys.h"

#include "game/core/cGame.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"

namespace columnkeys {
namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kAutoMoves = 6;
constexpr std::int32_t kSeven = 7;
constexpr std::int32_t kNine = 9;
constexpr std::int32_t kFirstColumn = 13;
constexpr std::int32_t kLastColumn = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
constexpr std::int32_t kColumns = 0;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }

bool downRequested()
{
    // Reading the touch request also clears it, so one touch counts once. cursorKeys asks for down
    // last: if right, left or up acts, the request stays set for a later call.
    StaticFields& f = statics();
    const bool touched = f.cGame_s_touchPickMore;
    f.cGame_s_touchPickMore = false;
    return touched || repeated(kDown) ||
           (f.cGame_s_zone == kColumns && cGame::isActionHeld(cGame::kActionSelect));
}

bool commandKeys(const Keys& keys)
{
    if (pressed(kSeven)) {
        keys.seven();
    } else if (pressed(kNine)) {
        keys.nine();
    } else if (pressed(kFirstColumn)) {
        keys.toEdgeColumn(true);
    } else if (pressed(kLastColumn)) {
        keys.toEdgeColumn(false);
    } else if (pressed(cGame::kActionLeftSoftkey)) {
        // Answers like an idle call, so the caller can tell that nothing was handled here. The
        // four keys tested above still act along with the softkey.
        return false;
    } else if (pressed(kUndo)) {
        CardTable::undoCommand();
    } else if (pressed(kAutoMoves)) {
        keys.autoMoves();
    } else if (pressed(kHint)) {
        keys.hint();
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool cursorKeys(const CursorKeys& keys)
{
    const StaticFields& f = statics();
    // The arrow flags are only read here; moveColumnCursor clears the one it uses when it takes
    // the touch's step count.
    if (f.cGame_s_touchRightArrow || repeated(kRight)) {
        keys.right();
    } else if (f.cGame_s_touchLeftArrow || repeated(kLeft)) {
        keys.left();
    } else if (pressed(kUp)) {
        keys.up();
    } else if (downRequested()) {
        keys.down();
    } else {
        return false;
    }
    return true;
}

bool navigate(const Keys& keys) { return cursorKeys(keys.cursor) || commandKeys(keys); }

}  // namespace columnkeys
