/*
 * Feeds presses, drags and releases to a started game and checks where they end up: a toolbar
 * button, a softkey, a list row, a card hook or a stored touch point. The game and the tests
 * communicate through the static fields, which the fixture's enter puts into a known state before
 * a scenario, and through a list in which the card hooks record their calls. Time is simulated by
 * advancing m_now between press and release, which decides whether a release counts as a quick
 * tap. The last tests call the hit-testing functions directly with hand-set touch points.
 */
#include "tests/game/GameFixture.h"

#include "runtime/lang/Array.h"

#include <string>
#include <vector>

namespace {

// The hooks are plain functions without access to the fixture, so their calls are collected at
// file scope. The list outlives a test, and SetUp therefore has to empty it.
std::vector<std::string> s_hookCalls;

void recordDrop(std::int32_t x, std::int32_t y)
{
    s_hookCalls.push_back("drop " + std::to_string(x) + " " + std::to_string(y));
}
void recordPickUp() { s_hookCalls.push_back("pick up"); }

// Mostly a point of the landscape frame, as the press, drag and release helpers expect it; the
// conversion test also uses it for raw screen points.
struct Point {
    std::int32_t x;
    std::int32_t y;
};

// A started game in a table state with no touch waiting, both softkeys showing an icon and
// the table's card hooks recording. The pointer helpers take landscape frame points and hand
// the game the portrait screen point that shows them: frame (X, Y) is drawn at (479 - Y, X).
class TouchTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        s_hookCalls.clear();
        m_game = startGame();
        // A fatal failure inside SetUp makes the test framework skip the test body, so the tests
        // can use m_game without checking it.
        ASSERT_NE(m_game, nullptr);
        m_parts.dropHeldCard = &recordDrop;
        m_parts.pickUpAtCursor = &recordPickUp;
        // The hooks are filled in before they are installed. m_parts is a member and not a local,
        // so the pointer given away here stays valid for the whole test.
        installGameParts(&m_parts);
        enter(STATE_KLONDIKE);
    }

    // Overwrites the state number directly, without a state change by the game, and resets what an
    // earlier case may have left behind. Loops call it once per case and set their own icons,
    // phase or zone afterwards, because it would overwrite them.
    void enter(std::int32_t state)
    {
        StaticFields& f = statics();
        f.cGame_s_state = state;
        f.cGame_s_softkeyLeft = 5;
        f.cGame_s_softkeyRight = 7;
        f.cGame_s_playPhase = 200;
        f.cGame_s_zone = 0;
        f.cGame_s_heldCount = 0;
        f.cGame_s_listTapPending = false;
        f.cGame_s_toolbarReleasePending = false;
        f.cGame_s_softkeyLeftPressed = false;
        f.cGame_s_softkeyRightPressed = false;
        for (bool* button :
             {&f.cGame_s_toolbarButton1, &f.cGame_s_toolbarButton2, &f.cGame_s_toolbarButton3,
              &f.cGame_s_toolbarButton4, &f.cGame_s_toolbarButton5}) {
            *button = false;
        }
        // -1 marks a touch word as unset; 0 would not do, since it is a valid coordinate.
        for (std::int32_t* word :
             {&f.cGame_s_touchPressX, &f.cGame_s_touchPressY, &f.cGame_s_touchReleaseX,
              &f.cGame_s_touchReleaseY, &f.cGame_s_touchX, &f.cGame_s_touchY}) {
            *word = -1;
        }
        // Clears the key events of the previous case, so that the live counters show only what the
        // next touch sends.
        KeyState::resetKeys();
    }

    // Undoes the rotation the game applies. Frame point (400, 20), for example, is passed as
    // screen point (459, 400).
    void press(Point p) { m_game->pointerPressed(479 - p.y, p.x); }
    void drag(Point p) { m_game->pointerDragged(479 - p.y, p.x); }
    void release(Point p) { m_game->pointerReleased(479 - p.y, p.x); }
    // A tap long enough not to be a quick tap on the table.
    void tap(Point p)
    {
        press(p);
        // 100 ms is above the 70 ms from which a release on the toolbar of a table game counts for
        // the toolbar, as the quick tap test shows.
        m_now += 100;
        release(p);
    }

    // The six touch words: press, release, last point.
    std::vector<std::int32_t> points()
    {
        const StaticFields& f = statics();
        return {f.cGame_s_touchPressX,   f.cGame_s_touchPressY, f.cGame_s_touchReleaseX,
                f.cGame_s_touchReleaseY, f.cGame_s_touchX,      f.cGame_s_touchY};
    }

    // What holds the pointer: "button N", "left", "right", "point" (a stored point) or "none".
    std::string pressedZone()
    {
        const StaticFields& f = statics();
        const bool buttons[] = {f.cGame_s_toolbarButton1, f.cGame_s_toolbarButton2,
                                f.cGame_s_toolbarButton3, f.cGame_s_toolbarButton4,
                                f.cGame_s_toolbarButton5};
        // The parts are appended and not chosen between, so two holders at once stay visible:
        // "button 5point" means that button 5 is held while a point is stored too.
        std::string zone;
        for (int i = 0; i < 5; ++i) {
            if (buttons[i]) zone += "button " + std::to_string(i + 1);
        }
        if (f.cGame_s_softkeyLeftPressed) zone += "left";
        if (f.cGame_s_softkeyRightPressed) zone += "right";
        // The x word alone decides, since -1 is the mark for no point.
        if (f.cGame_s_touchX != -1) zone += "point";
        return zone.empty() ? "none" : zone;
    }

    std::int8_t liveCounter(std::int32_t key)
    {
        return statics().cGame_s_keyEventCounters->get(key);
    }

    cGame* m_game = nullptr;
    GameParts m_parts;
};

// The frame's X is the screen's y, and its Y is 479 minus the screen's x: screen (100, 300) gives
// frame (300, 379).
TEST_F(TouchTest, ScreenPointsTurnIntoTheFramePointsTheyShow)
{
    struct Case {
        Point screen;
        Point frame;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {0, 479}}, {{479, 799}, {799, 0}}, {{479, 0}, {0, 0}}, {{100, 300}, {300, 379}}};
    enter(STATE_WORLD_MAP);
    // Both icons are taken away because a corner with an icon takes the press for its softkey and
    // stores no point. Frame (0, 479) lies in the left corner.
    statics().cGame_s_softkeyLeft = -1;
    statics().cGame_s_softkeyRight = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        m_game->pointerPressed(c.screen.x, c.screen.y);
        EXPECT_EQ(statics().cGame_s_touchPressX, c.frame.x);
        EXPECT_EQ(statics().cGame_s_touchPressY, c.frame.y);
    }
}

TEST_F(TouchTest, PressesFindTheirZone)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t leftIcon;
        std::int32_t rightIcon;
        std::int32_t playPhase;
        Point at;
        const char* zone;
    };
    // The cases pair points on both sides of a border. The left corner includes (127, 421) but not
    // (127, 420), and the toolbar takes y 54 but not 55. "none" and "point" differ on purpose: the
    // toolbar swallows a press between its buttons, while a press outside the zones is stored as a
    // point. The play phase matters as well: in the garden the right softkey takes (700, 450) in
    // phase 199 but not in phase 200.
    const std::vector<Case> cases = {
        {"button 4, left end", STATE_KLONDIKE, 5, 7, 200, {190, 20}, "button 4"},
        {"button 4, right end", STATE_KLONDIKE, 5, 7, 200, {250, 54}, "button 4"},
        {"button 2", STATE_KLONDIKE, 5, 7, 200, {310, 1}, "button 2"},
        {"button 1", STATE_KLONDIKE, 5, 7, 200, {400, 20}, "button 1"},
        {"button 3", STATE_KLONDIKE, 5, 7, 200, {520, 20}, "button 3"},
        {"button 5", STATE_KLONDIKE, 5, 7, 200, {610, 20}, "button 5"},
        {"between buttons 4 and 2", STATE_KLONDIKE, 5, 7, 200, {265, 20}, "none"},
        {"toolbar beside the plates", STATE_KLONDIKE, 5, 7, 200, {150, 20}, "none"},
        {"left of the toolbar", STATE_KLONDIKE, 5, 7, 200, {128, 20}, "point"},
        {"below the toolbar", STATE_KLONDIKE, 5, 7, 200, {400, 55}, "point"},
        {"no toolbar in the main menu", STATE_MAIN_MENU, 5, 7, 200, {400, 20}, "point"},
        {"no toolbar in the pause menu", STATE_PAUSE_MENU, 5, 7, 200, {400, 20}, "point"},
        {"toolbar in a screen", STATE_WORLD_MAP, 5, 7, 200, {400, 20}, "button 1"},
        {"left corner", STATE_KLONDIKE, 5, 7, 200, {127, 421}, "left"},
        {"above the left corner", STATE_KLONDIKE, 5, 7, 200, {127, 420}, "point"},
        {"left corner without icon", STATE_KLONDIKE, -1, 7, 200, {50, 450}, "point"},
        {"left icon 5 during automatic moves", STATE_KLONDIKE, 5, 7, 214, {50, 450}, "point"},
        {"other left icon during automatic moves", STATE_KLONDIKE, 4, 7, 214, {50, 450}, "left"},
        {"stock game in play", STATE_GOLF, 5, 7, 206, {50, 450}, "point"},
        {"stock game outside play", STATE_SPIDER, 5, 7, 207, {50, 450}, "left"},
        {"right corner", STATE_KLONDIKE, 5, 7, 200, {673, 421}, "right"},
        {"right corner without icon", STATE_KLONDIKE, 5, -1, 200, {700, 450}, "point"},
        {"garden in play, outside its corner", STATE_FLOWER_GARDEN, 5, 7, 200, {700, 450}, "point"},
        {"garden in play, its corner", STATE_FLOWER_GARDEN, 5, 7, 206, {731, 431}, "right"},
        {"garden outside play", STATE_FLOWER_GARDEN, 5, 7, 199, {700, 450}, "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the three assignments below, because it puts the default icons and
        // phase back.
        enter(c.state);
        statics().cGame_s_softkeyLeft = c.leftIcon;
        statics().cGame_s_softkeyRight = c.rightIcon;
        statics().cGame_s_playPhase = c.playPhase;
        press(c.at);
        EXPECT_EQ(pressedZone(), c.zone);
    }
}

// A press writes the press point and the last point, a drag moves only the last point, and a
// release writes the release point and the last point. The press point stays as it was throughout.
TEST_F(TouchTest, PressDragAndReleaseKeepThePoints)
{
    enter(STATE_WORLD_MAP);
    press({300, 200});
    EXPECT_EQ(points(), (std::vector<std::int32_t>{300, 200, -1, -1, 300, 200}));
    drag({310, 250});
    EXPECT_EQ(points(), (std::vector<std::int32_t>{300, 200, -1, -1, 310, 250}));
    release({320, 260});
    EXPECT_EQ(points(), (std::vector<std::int32_t>{300, 200, 320, 260, 320, 260}));
}

TEST_F(TouchTest, DraggingMovesBetweenPlates)
{
    enter(STATE_WORLD_MAP);
    press({50, 450});
    EXPECT_EQ(pressedZone(), "left");
    // Sliding from one plate to another hands the hold over: the left softkey is let go as button
    // 1 takes the pointer.
    drag({400, 20});
    EXPECT_EQ(pressedZone(), "button 1");
    drag({580, 20});
    EXPECT_EQ(pressedZone(), "button 5");
    drag({400, 300});
    // Button 5 stays marked when the pointer slides off the toolbar onto open ground, although a
    // point is now stored as well.
    EXPECT_EQ(pressedZone(), "button 5point");
    drag({400, 20});
    drag({400, 300});
    // Button 1 behaves differently from button 5: leaving it for open ground clears its mark, so
    // only the point remains.
    EXPECT_EQ(pressedZone(), "point");
}

// A release on a key becomes a key event and resets all six touch words, so the same touch cannot
// also act as a point. A gap between the buttons sends no key but still marks the toolbar release
// as pending.
TEST_F(TouchTest, ReleasesOnKeysSendThemAndLeaveNoPoint)
{
    struct Case {
        const char* name;
        Point at;
        std::int32_t gameKey;  // -1: none
        bool toolbarPending;
    };
    const std::vector<Case> cases = {
        {"button 1", {400, 20}, 17, true},      {"button 2", {300, 20}, 16, true},
        {"button 3", {500, 20}, 6, true},       {"between buttons", {355, 20}, -1, true},
        {"left softkey", {50, 450}, 18, false}, {"right softkey", {750, 450}, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(STATE_KLONDIKE);
        tap(c.at);
        // Goes through the whole key range, so a second key sent by mistake would be noticed. With
        // a gameKey of -1 no index matches and every counter has to be 0.
        for (std::int32_t key = 0; key < KeyState::kKeyCount; ++key) {
            EXPECT_EQ(liveCounter(key), key == c.gameKey ? 1 : 0) << key;
        }
        EXPECT_EQ(statics().cGame_s_toolbarReleasePending, c.toolbarPending);
        EXPECT_EQ(points(), std::vector<std::int32_t>(6, -1));
        EXPECT_FALSE(statics().cGame_s_softkeyLeftPressed || statics().cGame_s_softkeyRightPressed);
    }
}

// The limit is 70 ms and applies only in table states. After 69 ms the release stores the point
// (400, 20) and sends no key; after 70 ms key 17 is sent and the release point stays -1. In the
// world map even 10 ms count for the toolbar.
TEST_F(TouchTest, QuickTapOnTheToolbarDuringATableGameIsATableTap)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::uint32_t heldMs;
        bool toolbar;
    };
    const std::vector<Case> cases = {
        {"quick on the table", STATE_KLONDIKE, 69, false},
        {"long enough on the table", STATE_BONUS_ROUND, 70, true},
        {"quick in a screen", STATE_WORLD_MAP, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.state);
        press({400, 20});
        m_now += c.heldMs;
        release({400, 20});
        const StaticFields& f = statics();
        EXPECT_EQ(liveCounter(17), c.toolbar ? 1 : 0);
        EXPECT_EQ(f.cGame_s_toolbarReleasePending, c.toolbar);
        EXPECT_EQ(f.cGame_s_touchReleaseX, c.toolbar ? -1 : 400);
        EXPECT_EQ(f.cGame_s_touchReleaseY, c.toolbar ? -1 : 20);
        EXPECT_FALSE(f.cGame_s_toolbarSuppressed);
    }
}

// Button 5 drops and button 4 picks up, by calling the hooks directly on release. Both need zone 0
// and a press that is no quick tap, and the drop also needs at least one held card. The marks of
// both buttons go off even when no hook is called.
TEST_F(TouchTest, CardButtonsActOnReleaseOnTheTableau)
{
    struct Case {
        const char* name;
        Point at;
        std::int32_t zone;
        std::int32_t held;
        std::uint32_t pressMs;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"drop with cards held", {580, 20}, 0, 2, 100, {"drop 0 0"}},
        {"drop with nothing held", {580, 20}, 0, 0, 100, {}},
        {"drop off the tableau", {580, 20}, 1, 2, 100, {}},
        {"pick up", {220, 20}, 0, 0, 100, {"pick up"}},
        {"pick up off the tableau", {220, 20}, 2, 0, 100, {}},
        {"quick tap", {220, 20}, 0, 0, 20, {}},
        {"button 1 is no card button", {400, 20}, 0, 2, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(STATE_KLONDIKE);
        // The hooks only append, so without this a case would also see the calls of the cases
        // before it.
        s_hookCalls.clear();
        statics().cGame_s_zone = c.zone;
        statics().cGame_s_heldCount = c.held;
        press(c.at);
        m_now += c.pressMs;
        release(c.at);
        EXPECT_EQ(s_hookCalls, c.calls);
        EXPECT_FALSE(statics().cGame_s_toolbarButton4 || statics().cGame_s_toolbarButton5);
    }
}

// With no parts installed there are no hooks to call. The held card and the zone 0 left by SetUp
// meet the conditions for a drop, so the first tap gets as far as the missing hook and still has
// to clear its mark.
TEST_F(TouchTest, CardButtonsWithoutTheTableDoNothing)
{
    installGameParts(nullptr);
    statics().cGame_s_heldCount = 1;
    tap({580, 20});
    tap({220, 20});
    EXPECT_FALSE(statics().cGame_s_toolbarButton4 || statics().cGame_s_toolbarButton5);
}

// A softkey acts only if the pointer is still on it at the release. Here the release is far away,
// so the mark goes off and key 18 is not sent.
TEST_F(TouchTest, ReleaseClearsThePressedPlatesAndArrows)
{
    enter(STATE_WORLD_MAP);
    press({50, 450});
    // The press on the softkey does not touch the arrow flags, so they are set by hand to show
    // that the release clears them.
    statics().cGame_s_prevArrowPressed = true;
    statics().cGame_s_nextArrowPressed = true;
    release({400, 300});
    const StaticFields& f = statics();
    EXPECT_FALSE(f.cGame_s_softkeyLeftPressed || f.cGame_s_prevArrowPressed ||
                 f.cGame_s_nextArrowPressed);
    EXPECT_EQ(liveCounter(18), 0);
}

// Only the flag for a pending tap is checked here; which row a point belongs to is the subject of
// the next test.
TEST_F(TouchTest, ReleasesInAListAreaTapARow)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t listCount;
        Point at;
        bool tapped;
    };
    // The main menu's area covers x 100 to 700 and y 103 to 383, ends included. The options area
    // grows with the list: three rows of 70 reach from 155 to 365, so 366 is outside, and an empty
    // list takes no tap even on its top edge.
    const std::vector<Case> cases = {
        {"main menu, top left", STATE_MAIN_MENU, 0, {100, 103}, true},
        {"main menu, bottom right", STATE_MAIN_MENU, 0, {700, 383}, true},
        {"main menu, left of it", STATE_MAIN_MENU, 0, {99, 200}, false},
        {"main menu, below it", STATE_MAIN_MENU, 0, {400, 384}, false},
        {"options, top left", STATE_OPTIONS, 3, {150, 155}, true},
        {"options, last row's bottom", STATE_OPTIONS, 3, {650, 365}, true},
        {"options, below the rows", STATE_OPTIONS, 3, {400, 366}, false},
        {"options, empty list", STATE_OPTIONS, 0, {400, 155}, false},
        {"help menu", STATE_HELP_MENU, 0, {150, 383}, true},
        {"help menu, left of it", STATE_HELP_MENU, 0, {149, 200}, false},
        {"pause menu, left edge", STATE_PAUSE_MENU, 0, {0, 117}, true},
        {"pause menu, below it", STATE_PAUSE_MENU, 0, {400, 398}, false},
        {"no list in a table", STATE_KLONDIKE, 3, {400, 200}, false},
        {"a softkey release is no row", STATE_OPTIONS, 5, {700, 430}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.state);
        statics().cGame_s_listCount = c.listCount;
        tap(c.at);
        EXPECT_EQ(statics().cGame_s_listTapPending, c.tapped);
    }
}

// The row is the distance from the top divided by the row height: y 169 gives 69 / 70 = 0 and y
// 170 gives 1. The bottom edge needs care: with a height of 240 and four rows, y 340 would give
// 240 / 60 = 4 but counts as row 3. Unlike the list's own edges, the two limits are exclusive, and
// a height or row count of 0 or less finds no row.
TEST_F(TouchTest, ListRowOfAPoint)
{
    struct Case {
        const char* name;
        std::int32_t y;
        std::int32_t height;
        std::int32_t rows;
        std::int32_t minY;
        std::int32_t row;  // -1: no row
    };
    // Rows from y 100, of 70 for a height of 280 and four rows; the upper limit is 350.
    const std::vector<Case> cases = {
        {"top edge", 100, 280, 4, 0, 0},
        {"end of the first row", 169, 280, 4, 0, 0},
        {"second row", 170, 280, 4, 0, 1},
        {"bottom edge is the last row", 340, 240, 4, 0, 3},
        {"below the list", 341, 240, 4, 0, -1},
        {"on the lower limit", 150, 280, 4, 150, -1},
        {"on the upper limit", 350, 400, 5, 0, -1},
        {"no height", 100, 0, 4, 0, -1},
        {"negative height", 100, -70, 4, 0, -1},
        {"no rows", 100, 280, 0, 0, -1},
        {"negative rows", 100, 280, -2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before the call, so the check below also proves that a miss leaves the stored row
        // untouched.
        statics().cGame_s_touchListRow = -1;
        const bool found =
            cGame::touchListRow(300, c.y, 0, 100, 600, c.height, c.rows, c.minY, 350);
        EXPECT_EQ(found, c.row != -1);
        EXPECT_EQ(statics().cGame_s_touchListRow, c.row);
    }
    // One past the right edge misses, although y 200 would be a valid row and lies within the
    // limits.
    EXPECT_FALSE(cGame::touchListRow(601, 200, 0, 100, 600, 280, 4, 0, 500));
}

// The arguments are left, top, width and height, and both far edges count as inside: 10 + 30 = 40
// and 20 + 40 = 60 still hit, 41 and 61 do not.
TEST_F(TouchTest, TouchInRectIncludesBothEnds)
{
    struct Case {
        Point at;
        bool inside;
    };
    const std::vector<Case> cases = {{{10, 20}, true},  {{40, 60}, true}, {{41, 60}, false},
                                     {{40, 61}, false}, {{9, 20}, false}, {{10, 19}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        statics().cGame_s_touchX = c.at.x;
        statics().cGame_s_touchY = c.at.y;
        EXPECT_EQ(cGame::touchInRect(10, 20, 30, 40), c.inside);
    }
}

// While the pointer is down, the arrow under it is marked as touched. On release that mark goes
// off and the arrow's release flag goes on instead. A point beside both arrows clears marks left
// from before.
TEST_F(TouchTest, SideArrowsUnderThePointer)
{
    struct Case {
        const char* name;
        Point last;
        bool isRelease;
        bool touchedBefore;       // both touched flags at the start
        std::vector<bool> flags;  // left touched, right touched, left released, right released
    };
    // The panel point (100, 240): the left arrow 60..140 x 210..270, the right 660..740.
    const std::vector<Case> cases = {
        {"on the left arrow", {60, 210}, false, false, {true, false, false, false}},
        {"released on the left arrow", {140, 270}, true, false, {false, false, true, false}},
        {"on the right arrow", {740, 240}, false, false, {false, true, false, false}},
        {"released on the right arrow", {660, 210}, true, false, {false, false, false, true}},
        {"beside both", {400, 240}, false, true, {false, false, false, false}},
        {"below the left arrow", {100, 271}, false, true, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = statics();
        f.cGame_s_panelX = 100;
        f.cGame_s_panelY = 240;
        f.cGame_s_leftArrowTouched = c.touchedBefore;
        f.cGame_s_rightArrowTouched = c.touchedBefore;
        f.cGame_s_touchLeftArrow = false;
        f.cGame_s_touchRightArrow = false;
        f.cGame_s_touchX = c.last.x;
        f.cGame_s_touchY = c.last.y;
        // The function tells a release from a held pointer by this word: with -1 the pointer is
        // still down.
        f.cGame_s_touchReleaseX = c.isRelease ? c.last.x : -1;
        cGame::touchSideArrows();
        EXPECT_EQ((std::vector<bool>{f.cGame_s_leftArrowTouched, f.cGame_s_rightArrowTouched,
                                     f.cGame_s_touchLeftArrow, f.cGame_s_touchRightArrow}),
                  c.flags);
    }
}

// Without a last point the function returns early and leaves the marks alone, whereas a point
// beside the arrows would have cleared this one.
TEST_F(TouchTest, SideArrowsWaitForAPoint)
{
    StaticFields& f = statics();
    f.cGame_s_leftArrowTouched = true;
    f.cGame_s_touchX = -1;
    cGame::touchSideArrows();
    EXPECT_TRUE(f.cGame_s_leftArrowTouched);
}

}  // namespace
