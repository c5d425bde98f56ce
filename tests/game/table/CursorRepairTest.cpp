/*
 * Checks where the cursor goes when a move has emptied the place under it. Each table row sets the
 * shared static fields from scratch, calls checkCursorAfterMove once and compares zone, column and
 * cell slot. In these rows zone 0 is the columns, 2 the stock, 3 the waste and 4 the cells or
 * reserve. The second test checks that an ended game or a pending command holds the cursor still.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CursorRepairTest : public TableTest {};

struct RepairCase {
    const char* what;
    std::int32_t variant;
    std::vector<std::string> piles;
    const char* cells;  // null: the table has none
    std::int32_t wasteCount;
    std::int32_t stockCount;
    // The place before the call; the line below is the place expected after it. cursorCard has no
    // expected value, so the rows do not pin it.
    std::int32_t zone, pile, card, cellSlot;
    std::int32_t toZone, toPile, toCellSlot;
};

TEST_F(CursorRepairTest, TheCursorMovesToAPlaceThatHoldsACard)
{
    // Columns 2 and 3 are the empty middle. From 2, in the left half, the search runs right past 3
    // to 4; from 3, in the right half, it runs left past 2 to 1.
    const std::vector<std::string> sixColumns = {"2:0*", "3:0*", "", "", "4:0*", "5:0*"};
    // With all columns empty, an occupied cell is taken, then the waste, then the stock; with none
    // of these the cursor stays. A free cell row lands on the slot that holds the card, 2, while
    // the reserve row keeps its slot 3.
    const RepairCase cases[] = {
        {"a card under the cursor stays", STATE_KLONDIKE, sixColumns, nullptr, 0, 0, 0, 1, 0, 0, 0,
         1, 0},
        {"left half steps right", STATE_FREECELL, sixColumns, "- - - -", 0, 0, 0, 2, 0, 0, 0, 4, 0},
        {"right half steps left", STATE_FREECELL, sixColumns, "- - - -", 0, 0, 0, 3, 0, 0, 0, 1, 0},
        {"every column empty: a free cell",
         STATE_FREECELL,
         {"", "", ""},
         "- - 6:1* -",
         0,
         0,
         0,
         1,
         0,
         0,
         4,
         1,
         2},
        {"every column empty: the reserve",
         STATE_THIRTEEN_RESERVE,
         {"", ""},
         "6:1* -",
         0,
         0,
         0,
         1,
         0,
         3,
         4,
         1,
         3},
        {"nothing anywhere: the waste",
         STATE_KLONDIKE,
         {"", ""},
         nullptr,
         2,
         5,
         0,
         1,
         0,
         0,
         3,
         1,
         0},
        {"nothing anywhere: the stock",
         STATE_KLONDIKE,
         {"", ""},
         nullptr,
         0,
         5,
         0,
         1,
         0,
         0,
         2,
         1,
         0},
        {"nothing anywhere at all", STATE_KLONDIKE, {"", ""}, nullptr, 0, 0, 0, 1, 0, 0, 0, 1, 0},
        {"an empty waste with a stock", STATE_KLONDIKE, sixColumns, nullptr, 0, 3, 3, 1, 0, 0, 2, 1,
         0},
        {"an empty waste, no stock", STATE_KLONDIKE, sixColumns, nullptr, 0, 0, 3, 2, 0, 0, 0, 4,
         0},
        {"a waste with cards stays", STATE_KLONDIKE, sixColumns, nullptr, 2, 0, 3, 2, 0, 0, 3, 2,
         0},
        {"an emptied cell: the next card", STATE_FREECELL, sixColumns, "- - - 7:2*", 0, 0, 4, 0, 0,
         1, 4, 0, 3},
        {"cells all empty: the columns", STATE_FREECELL, sixColumns, "- - - -", 0, 0, 4, 2, 0, 1, 0,
         4, 1},
        {"the reserve emptied", STATE_THIRTEEN_RESERVE, sixColumns, "- -", 0, 0, 4, 1, 0, 0, 0, 1,
         0},
        {"another zone", STATE_KLONDIKE, {"", ""}, nullptr, 0, 5, 1, 1, 0, 0, 1, 1, 0},
    };
    StaticFields& f = statics();
    for (const RepairCase& c : cases) {
        f.cGame_s_variant = c.variant;
        setPiles(c.piles, 4);
        f.cGame_s_freeCells = c.cells != nullptr ? notation::pileOf(c.cells) : nullptr;
        // No cards are put into the waste or the deck, so the rows depend on wasteCount and
        // stockCount alone.
        f.cGame_s_waste = newByteArray(24);
        f.cGame_s_wasteCount = c.wasteCount;
        f.cGame_s_deck = newByteArray(24);
        f.cGame_s_stockCount = c.stockCount;
        f.cGame_s_zone = c.zone;
        f.cGame_s_cursorPile = c.pile;
        f.cGame_s_cursorCard = c.card;
        f.cGame_s_cellSlot = c.cellSlot;
        cGame::checkCursorAfterMove();
        EXPECT_EQ(f.cGame_s_zone, c.toZone) << c.what;
        EXPECT_EQ(f.cGame_s_cursorPile, c.toPile) << c.what;
        EXPECT_EQ(f.cGame_s_cellSlot, c.toCellSlot) << c.what;
    }
}

TEST_F(CursorRepairTest, NothingMovesWhileTheGameEndsOrACommandRuns)
{
    StaticFields& f = statics();
    for (int blocker = 0; blocker < 3; ++blocker) {
        // Without a blocker the cursor would step from the empty column 0 to the card in column 1,
        // so staying at 0 shows that the flag held it.
        setPiles({"", "2:0*"});
        f.cGame_s_zone = 0;
        f.cGame_s_cursorPile = 0;
        f.cGame_s_cursorCard = 0;
        // All three flags are written on each pass, so exactly one is set and each is tested by
        // itself.
        f.cGame_s_gameWon = blocker == 0;
        f.cGame_s_gameLost = blocker == 1;
        f.cGame_s_commandPending = blocker == 2;
        cGame::checkCursorAfterMove();
        EXPECT_EQ(f.cGame_s_cursorPile, 0) << blocker;
    }
}

}  // namespace
