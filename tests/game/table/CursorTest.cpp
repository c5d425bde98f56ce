/*
 * Exercises cursor movement, touch input and the cursor's animated figure by calling cGame's
 * functions directly instead of running frames. A test lays out piles, writes the cursor and the
 * touch or phase fields, makes the call, then reads the results back from the same static record.
 * Because that record is shared, loops set the fields again before a call, often to the opposite
 * of the expected value. Columns and grids use the same two cursor fields: in a grid the pile is
 * the column and the card is the row.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CursorTest : public TableTest {
protected:
    // Writes the position without a range check, so a test can start on an empty slot or on a card
    // index past the end of the pile.
    static void placeCursor(std::int32_t pile, std::int32_t card = 0)
    {
        ::statics().cGame_s_cursorPile = pile;
        ::statics().cGame_s_cursorCard = card;
    }
};

// An asterisk marks a face-up card. The columns differ in depth so that the resulting card index
// shows which column was measured: column 1 ends at index 1, column 4 at index 2.
const std::vector<std::string> kSevenColumns = {"K:0*",         "2:0 Q:2*", "3:1*", "4:1*",
                                                "5:2 6:2 7:3*", "8:3*",     "9:3*"};

TEST_F(CursorTest, TheColumnCursorWrapsAndSkipsEmptyColumns)
{
    struct Case {
        std::vector<std::string> piles;
        std::int32_t from;
        std::int32_t dir;
        bool allowEmpty;
        std::int32_t touchSteps;  // 0: a key step
        std::int32_t pile;
        std::int32_t card;
    };
    std::vector<std::string> firstEmpty = kSevenColumns;
    firstEmpty[0] = "";
    // Touch steps are taken as one jump, and a jump past either end lands on the opposite edge
    // column, not on the remainder: 5 + 3 = 8 gives column 0, and 1 - 3 = -2 gives column 6. If
    // the landing column is empty the search goes on in the same direction: 2 - 2 = 0 is empty in
    // firstEmpty, so the cursor ends on 6.
    const Case cases[] = {
        {kSevenColumns, 6, 3, false, 0, 0, 0}, {firstEmpty, 6, 3, false, 0, 1, 1},
        {firstEmpty, 6, 3, true, 0, 0, 0},     {kSevenColumns, 0, 2, false, 0, 6, 0},
        {kSevenColumns, 1, 2, false, 3, 6, 0}, {kSevenColumns, 5, 3, false, 3, 0, 0},
        {kSevenColumns, 2, 3, false, 2, 4, 2}, {firstEmpty, 2, 2, false, 2, 6, 0},
        {{"", "", ""}, 1, 3, false, 0, 1, 0},   // every column empty: one round, then stop
        {kSevenColumns, 4, 1, false, 0, 4, 2},  // no step; the card is recomputed
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        setPiles(c.piles, 8);
        // Card 7 lies beyond the end of these columns, so a correct index afterwards can only come
        // from recomputing it.
        placeCursor(c.from, 7);
        // Both flags start opposite to what is expected, so a call that left them alone would
        // fail.
        f.cGame_s_columnCompressed = true;
        f.cGame_s_stateChanged = false;
        f.cGame_s_touchSteps = c.touchSteps;
        (c.dir == 2 ? f.cGame_s_touchLeftArrow : f.cGame_s_touchRightArrow) = c.touchSteps > 0;
        cGame::moveColumnCursor(c.dir, c.allowEmpty);
        EXPECT_EQ(f.cGame_s_cursorPile, c.pile) << c.from << " dir " << c.dir;
        EXPECT_EQ(f.cGame_s_cursorCard, c.card) << c.from << " dir " << c.dir;
        EXPECT_EQ(f.cGame_s_playPhase, PLAY_RETARGET);
        EXPECT_FALSE(f.cGame_s_columnCompressed);
        EXPECT_TRUE(f.cGame_s_stateChanged);
        EXPECT_FALSE(f.cGame_s_touchLeftArrow || f.cGame_s_touchRightArrow);
    }
}

TEST_F(CursorTest, TheGridCursorSearchesOnAndFallsBackAcross)
{
    // Columns are piles, rows slots: row 0 holds columns 0 and 1, row 1 columns 0 and 2, row 2
    // column 2.
    const std::vector<std::string> grid = {"2:0 3:0 -", "4:0 - -", "- 5:0 6:0"};
    struct Case {
        std::int32_t column, row, dir;
        std::int32_t toColumn, toRow;
    };
    // A vertical move tries the rest of its own column, wrapping, before it looks across. Down
    // from column 0 row 1 finds row 2 empty and wraps to row 0. Up from column 1 row 0 has no
    // other card in its column, so it takes row 2 and runs left: column 0 is empty, then it wraps
    // to column 2.
    const Case cases[] = {
        {0, 0, 3, 1, 0},  // right along row 0
        {1, 0, 3, 0, 0},  // wraps past the last column
        {2, 2, 0, 2, 1},  // up the column
        {1, 0, 0, 2, 2},  // nothing above: the bottom row, searched leftwards
        {0, 1, 1, 0, 0},  // down wraps to the top row
        {2, 1, 0, 2, 2},  // up: only row 2 holds a card in column 2
        {1, 2, 1, 1, 0},  // down from the bottom wraps
        {0, 0, 7, 2, 2},  // down-right diagonal
        {1, 1, 6, 1, 1},  // the diagonals miss: the cursor stays
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        setPiles(grid);
        placeCursor(c.column, c.row);
        cGame::moveGridCursor(c.dir);
        EXPECT_EQ(f.cGame_s_cursorPile, c.toColumn) << c.column << "," << c.row << " dir " << c.dir;
        EXPECT_EQ(f.cGame_s_cursorCard, c.toRow) << c.column << "," << c.row << " dir " << c.dir;
    }
}

TEST_F(CursorTest, AGridMoveThatFindsNothingGoesOnAlongTheNextRow)
{
    // Column 1 holds only row 2: up from there moves to row 1 and searches it leftwards.
    setPiles({"- 7:1 -", "- - 8:2", "- - -"});
    placeCursor(1, 2);
    cGame::moveGridCursor(0);
    EXPECT_EQ(statics().cGame_s_cursorPile, 0);
    EXPECT_EQ(statics().cGame_s_cursorCard, 1);

    // With no card anywhere, all eight directions must still end their search and leave the cursor
    // where it was.
    setPiles({"- - -", "- - -"});
    for (std::int32_t dir = 0; dir < 8; ++dir) {
        placeCursor(1, 1);
        cGame::moveGridCursor(dir);
        EXPECT_EQ(statics().cGame_s_cursorPile, 1) << dir;
        EXPECT_EQ(statics().cGame_s_cursorCard, 1) << dir;
    }
    // The cursor starts on an empty slot and must be brought to the single card on the table,
    // column 1 row 2.
    setPiles({"- - -", "- - 9:3"});
    placeCursor(0, 0);
    cGame::gridCursorToCard();
    EXPECT_EQ(statics().cGame_s_cursorPile, 1);
    EXPECT_EQ(statics().cGame_s_cursorCard, 2);
}

TEST_F(CursorTest, TheColumnTargetIsTheLastCardsTopEdge)
{
    StaticFields& f = statics();
    setPiles({"2:0 3:0 4:0* 5:1* 6:2* 7:3* 8:0* 9:1* T:2*", "", "2:0 3:0 4:0* 5:1*"}, 20);
    placeCursor(0);
    // The return value is the number of face-up cards, here 7. That exceeds the limit of 5, so the
    // face-up part is held to 5 * 24 and the column is flagged as compressed: 40 + 16 + 120 - 12 =
    // 164.
    EXPECT_EQ(cGame::cursorToColumn(100, 40, 90, 24, 5), 7);
    EXPECT_EQ(f.cGame_s_cursorY, 40 + 2 * 8 + 5 * 24 - 12);
    EXPECT_EQ(f.cGame_s_cursorX, 100);
    EXPECT_TRUE(f.cGame_s_columnCompressed);

    // The previous call raised this flag. Clearing it by hand lets the check below show that a
    // short column does not raise it.
    f.cGame_s_columnCompressed = false;
    placeCursor(2);
    // Two face-up cards fit within the limit, so the last one starts a full step above the end: 40
    // + 16 + 48 - 24 = 80. The x is 100 + 2 * 90 = 280.
    EXPECT_EQ(cGame::cursorToColumn(100, 40, 90, 24, 5), 2);
    EXPECT_EQ(f.cGame_s_cursorX, 280);
    EXPECT_EQ(f.cGame_s_cursorY, 40 + 2 * 8 + 2 * 24 - 24);
    EXPECT_FALSE(f.cGame_s_columnCompressed);

    placeCursor(1);
    // An empty column counts no cards and puts the target at the column's top.
    EXPECT_EQ(cGame::cursorToColumn(100, 40, 90, 24, 5), 0);
    EXPECT_EQ(f.cGame_s_cursorY, 40);
}

struct TouchCase {
    const char* what;
    std::int32_t pressX, pressY;
    std::int32_t held;
    // A press on the cursor's own column selects at once; elsewhere the select waits until the
    // cursor has travelled. The pick-more flags are expected to match their select flags.
    bool select, selectLater, right, left;
    // Distance in columns from the cursor, which starts on column 1: x 300 gives (300 - 10) / 90 =
    // 3, so two steps.
    std::int32_t steps;
};

TEST_F(CursorTest, PressesOnTheColumnsBecomeSelectsAndSteps)
{
    // Columns 90 px wide from x 10, cards from y 100 at step 24: column 1 holds a back and
    // a face (painted height 32); column 3 holds a card, or none in the cases that say so.
    const TouchCase cases[] = {
        {"on the cursor column", 110, 150, 0, true, false, false, false, 0},
        {"on a column to the right", 300, 120, 0, false, true, true, false, 2},
        {"on a column to the left", 20, 120, 0, false, true, false, true, 1},
        {"just below the last card", 110, 100 + 32 + 86, 0, true, false, false, false, 0},
        {"100 px below the cards", 110, 100 + 32 + 86 + 100, 0, false, false, false, false, 0},
        {"above the columns", 110, 90, 0, false, false, false, false, 0},
        {"beside the columns", 500, 150, 0, false, false, false, false, 0},
        {"on an empty column", 300, 110, 0, false, false, false, false, 0},
        {"on an empty column with cards held", 300, 110, 1, false, true, true, false, 2},
    };
    StaticFields& f = statics();
    for (const TouchCase& c : cases) {
        // The label decides the layout: a case whose text contains "empty" gets no card in column
        // 3, so rewording a label can change what is tested.
        const bool emptyColumn = std::string(c.what).find("empty") != std::string::npos;
        setPiles({"2:0*", "3:0 4:1*", "5:2*", emptyColumn ? "" : "6:3*"}, 4);
        placeCursor(1);
        f.cGame_s_zone = 0;
        f.cGame_s_heldCount = c.held;
        f.cGame_s_touchSelect = f.cGame_s_touchSelectLater = false;
        f.cGame_s_touchPickMore = f.cGame_s_touchPickMoreLater = false;
        f.cGame_s_touchLeftArrow = f.cGame_s_touchRightArrow = false;
        f.cGame_s_touchSteps = 0;
        f.cGame_s_touchPressX = f.cGame_s_touchX = c.pressX;
        f.cGame_s_touchPressY = f.cGame_s_touchY = c.pressY;
        f.cGame_s_quickMoveRequest = true;
        cGame::touchColumns(10, 100, 90, 24);
        EXPECT_EQ(f.cGame_s_touchSelect, c.select) << c.what;
        EXPECT_EQ(f.cGame_s_touchPickMore, c.select) << c.what;
        EXPECT_EQ(f.cGame_s_touchSelectLater, c.selectLater) << c.what;
        EXPECT_EQ(f.cGame_s_touchPickMoreLater, c.selectLater) << c.what;
        EXPECT_EQ(f.cGame_s_touchRightArrow, c.right) << c.what;
        EXPECT_EQ(f.cGame_s_touchLeftArrow, c.left) << c.what;
        EXPECT_EQ(f.cGame_s_touchSteps, c.steps) << c.what;
        // The press is used up even when it hit nothing, so a later call does not handle it again.
        EXPECT_EQ(f.cGame_s_touchPressX, -1);
        EXPECT_EQ(f.cGame_s_touchY, -1);
        EXPECT_FALSE(f.cGame_s_quickMoveRequest);
    }
}

TEST_F(CursorTest, ATouchOnAnotherColumnSelectsInTheThirdFrame)
{
    StaticFields& f = statics();
    setPiles({"2:0*", "3:0*", "4:0*", "5:0*"}, 4);
    placeCursor(0);
    f.cGame_s_zone = 0;
    f.cGame_s_playPhase = PLAY_INPUT;
    // x is 285, five pixels inside column 3.
    f.cGame_s_touchPressX = f.cGame_s_touchX = 10 + 3 * 90 + 5;
    f.cGame_s_touchPressY = f.cGame_s_touchY = 110;
    // Frame 1: the touch asks for three steps right; the run step moves the cursor there.
    cGame::touchColumns(10, 100, 90, 24);
    cGame::syncTouchSelect();
    EXPECT_FALSE(f.cGame_s_touchSelect);
    // The direction alone would move one column; the three steps stored by touchColumns carry the
    // cursor from 0 to 3 in this single call, which also sets the retarget phase.
    cGame::moveColumnCursor(3, false);
    EXPECT_EQ(f.cGame_s_cursorPile, 3);
    cGame::syncTouchSelect();
    EXPECT_FALSE(f.cGame_s_touchSelect) << "still retargeting";
    // Frame 2: the hand glides; frame 3: the deferred select fires.
    f.cGame_s_playPhase = PLAY_GLIDE;
    cGame::syncTouchSelect();
    EXPECT_TRUE(f.cGame_s_touchSelect);
    EXPECT_TRUE(f.cGame_s_touchPickMore);
    EXPECT_FALSE(f.cGame_s_touchSelectLater);

    // With cards held the deferred pick-more stays deferred; a release clears it.
    f.cGame_s_touchSelect = f.cGame_s_touchPickMore = false;
    // Set by hand while the phase is still the glide, so that only the held card differs from the
    // case above.
    f.cGame_s_touchSelectLater = f.cGame_s_touchPickMoreLater = true;
    f.cGame_s_heldCount = 1;
    cGame::syncTouchSelect();
    EXPECT_TRUE(f.cGame_s_touchSelect);
    EXPECT_FALSE(f.cGame_s_touchPickMore);
    // The earlier press was already consumed, so this call has only the release to act on.
    f.cGame_s_touchReleaseX = 5;
    cGame::touchColumns(10, 100, 90, 24);
    EXPECT_FALSE(f.cGame_s_touchPickMoreLater);
}

TEST_F(CursorTest, ATutorialTapCountsOnlyInItsRectangleDuringTheTutorial)
{
    struct Case {
        std::int32_t x, y, phase;
        bool tap;
    };
    // The rectangle includes its far edges: x runs from 40 to 40 + 100 = 140 and y from 50 to 90,
    // so 140 counts and 141 does not. Coordinates of -1 stand for no touch.
    const Case cases[] = {{50, 60, PLAY_TUTORIAL, true},  {40, 50, PLAY_TUTORIAL, true},
                          {140, 90, PLAY_TUTORIAL, true}, {141, 60, PLAY_TUTORIAL, false},
                          {50, 60, PLAY_INPUT, false},    {-1, -1, PLAY_TUTORIAL, false}};
    StaticFields& f = statics();
    for (const Case& c : cases) {
        f.cGame_s_touchX = c.x;
        f.cGame_s_touchY = c.y;
        f.cGame_s_playPhase = c.phase;
        // Starting from the opposite value proves that the call writes both outcomes, including
        // clearing an old tap.
        f.cGame_s_tutorialTap = !c.tap;
        cGame::touchTutorialTap(40, 50, 100, 40);
        EXPECT_EQ(f.cGame_s_tutorialTap, c.tap) << c.x << "," << c.y;
    }
}

// A figure of four animations, each of two 40 ms frames.
TesselPlayer* makeFigure()
{
    spritefixture::SpriteBuilder b;
    const std::int32_t dot = b.solid(2, 2, 0xFFFF0000);
    for (std::int32_t f = 0; f < 8; ++f) b.frame({{dot, f, 0}});
    // Animation a uses frames 2a and 2a + 1, so animation 3 shows frames 6 and 7.
    for (std::int32_t a = 0; a < 4; ++a) b.animation({{2 * a}, {2 * a + 1}});
    TesselPlayer* figure = newObject<TesselPlayer>(b.build(), 0, 0);
    figure->setAnimLooping(0);
    return figure;
}

TEST_F(CursorTest, TheFigureReactsAndIdlesAfter180QuietFrames)
{
    StaticFields& f = statics();
    f.cGame_s_soundOn = true;
    f.cGame_s_cursorPlayer = makeFigure();
    TesselPlayer* figure = f.cGame_s_cursorPlayer;
    cGame::setCursorAnim(2);
    EXPECT_EQ(figure->m_anim, 2);
    EXPECT_EQ(f.cGame_s_soundPlayId, 13);
    EXPECT_EQ(f.cGame_s_soundPlayChannel, 0);
    cGame::advanceCursorFigure();  // 80 ms: both frames shown, the reaction ends
    cGame::advanceCursorFigure();
    EXPECT_EQ(figure->m_anim, 0) << "back to the normal loop";

    // The limit is exclusive: at 180 the figure stays in animation 0, and 181 starts the idle
    // animation 3.
    f.cGame_s_idleFramesLo = 180;
    cGame::advanceCursorFigure();
    EXPECT_EQ(figure->m_anim, 0);
    f.cGame_s_idleFramesLo = 181;
    cGame::advanceCursorFigure();
    EXPECT_EQ(figure->m_anim, 3);
    // A low count means fresh activity, and the next advance drops the idle animation.
    f.cGame_s_idleFramesLo = 1;
    cGame::advanceCursorFigure();
    EXPECT_EQ(figure->m_anim, 0);

    // Without the figure only the sound is asked.
    f.cGame_s_cursorPlayer = nullptr;
    // Reset so that the 13 checked below must come from the new request.
    f.cGame_s_soundPlayId = -1;
    cGame::setCursorAnim(2);
    cGame::advanceCursorFigure();
    // Has no expectation of its own: it must simply return when there is no figure to paint.
    cGame::paintCursor(0, 480);
    EXPECT_EQ(f.cGame_s_soundPlayId, 13);
}

}  // namespace
