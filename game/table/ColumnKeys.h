#pragma once

// The keys of a column game's table after select (Klondike, Yukon and FreeCell; the cursor
// keys also the thirteen-card reserve's), each game's handlers in one table. They are read
// in one order and the first asked for acts: right and left by auto-repeat or a touch arrow,
// up by a press, down by auto-repeat, a touch pick-more or, in the columns (zone 0), the held
// select (the touch pick-more is taken once down is read); then keys 7 and 9, the first and
// the last column (13, 15), undo (17), the automatic moves (6) and the hint (16). While the
// left softkey is pressed, undo, the automatic moves and the hint wait.
namespace columnkeys {

struct CursorKeys {
    void (*right)();
    void (*left)();
    void (*up)();
    void (*down)();
};

struct Keys {
    CursorKeys cursor;
    // The game's own keys 7 and 9: the places of its top row.
    void (*seven)();
    void (*nine)();
    void (*toEdgeColumn)(bool first);
    void (*autoMoves)();
    void (*hint)();
};

// The first cursor key asked for runs its handler; false when none was.
bool cursorKeys(const CursorKeys& keys);
// The first key asked for runs its handler; false when none was.
bool navigate(const Keys& keys);

}  // namespace columnkeys
