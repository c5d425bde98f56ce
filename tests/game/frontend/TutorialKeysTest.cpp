/*
 * Runs the tutorial's key filter over a table of cursor positions and compares the command it
 * returns and the select it may hand to the table. Every row writes its variant, cursor and held
 * count into the shared statics, then sends its key through KeyState, and only then calls the
 * filter. The rows share those statics, so whatever one row could leave behind is reset before the
 * next.
 */
#include "tests/game/frontend/TutorialFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kSelect = 5;
// Not a key number that KeyState gets to see: press turns it into kSelect and adds a second
// update.
constexpr std::int32_t kHeldSelect = 100;  // select held down past its double-tap window

// The filter answers in two ways, by its return value and by the injected key in the statics. In
// the table an injected select goes with command 5, but 5 also comes without one, as for key 9
// with a card held in Klondike.
struct KeyCase {
    std::int32_t variant;
    std::int32_t key;
    std::int32_t zone;
    std::int32_t pile;
    std::int32_t card;
    bool holding;
    std::int32_t command;  // -1: refused
    bool injected;         // a select handed to the table
};

// Variant x key x where the cursor stands -> the command, as the lesson's table of keys
// gives it.
constexpr KeyCase kCases[] = {
    {STATE_KLONDIKE, kRight, 0, 2, 0, false, 3, false},
    {STATE_KLONDIKE, kRight, 1, 2, 0, false, -1, false},
    {STATE_KLONDIKE, kLeft, 2, 2, 0, false, -1, false},
    {STATE_KLONDIKE, kUp, 0, 2, 0, false, -1, false},
    {STATE_KLONDIKE, kUp, 0, 2, 0, true, 0, false},
    {STATE_KLONDIKE, kDown, 1, 0, 0, false, 1, false},
    {STATE_KLONDIKE, 7, 0, 2, 0, false, -1, false},
    {STATE_KLONDIKE, 9, 0, 2, 0, true, 5, false},
    {STATE_KLONDIKE, 13, 0, 2, 0, false, 6, false},
    {STATE_KLONDIKE, kSelect, 0, 2, 0, false, 5, true},
    {STATE_MONTE_CARLO, kRight, 0, 3, 0, false, 3, false},
    {STATE_MONTE_CARLO, kRight, 0, 4, 0, false, -1, false},
    {STATE_MONTE_CARLO, kLeft, 0, 0, 0, false, -1, false},
    {STATE_MONTE_CARLO, kUp, 0, 2, 0, false, -1, false},
    {STATE_MONTE_CARLO, kUp, 0, 2, 1, false, 0, false},
    {STATE_MONTE_CARLO, kDown, 0, 2, 3, false, -1, false},
    {STATE_MONTE_CARLO, kSelect, 0, 2, 3, false, 5, true},
    {STATE_GRID_CAPTURE, kUp, 0, 4, 0, false, -1, false},
    {STATE_GRID_CAPTURE, kUp, 0, 5, 0, false, 0, false},
    {STATE_GRID_CAPTURE, kDown, 0, 10, 0, false, -1, false},
    {STATE_BLACK_HOLE, kUp, 0, 6, 0, false, -1, false},
    {STATE_BLACK_HOLE, kDown, 0, 7, 0, false, -1, false},
    {STATE_BLACK_HOLE, 13, 0, 7, 0, false, -1, false},
    {STATE_BLACK_HOLE, 9, 0, 7, 0, false, -1, false},
    {STATE_SPIDER, kUp, 0, 2, 0, false, -1, false},
    {STATE_SPIDER, kHeldSelect, 0, 2, 0, false, 5, true},
    {STATE_GOLF, 7, 0, 2, 0, false, -1, false},
    {STATE_YUKON, kUp, 0, 2, 0, false, 0, false},
    {STATE_YUKON, 7, 0, 2, 0, false, 4, false},
    {STATE_YUKON, 15, 0, 2, 0, false, 7, false},
    {STATE_YUKON, kHeldSelect, 0, 2, 0, false, -1, false},
    {STATE_FREECELL, kSelect, 0, 3, 0, false, -1, false},
    {STATE_FREECELL, kSelect, 0, 7, 0, false, 5, true},
    {STATE_FREECELL, kSelect, 0, 3, 0, true, 5, true},
    {STATE_THIRTEEN_RESERVE, kUp, 0, 3, 0, false, -1, false},
    {STATE_THIRTEEN_RESERVE, 7, 0, 3, 0, true, 4, false},
};

// The key pressed in this frame; select as the table reads it once its double-tap window has
// passed, a held select as a key down since long before.
void press(std::int32_t key)
{
    StaticFields& f = statics();
    KeyState::resetKeys();
    f.cGame_s_nowTick = 10000;
    // The select press lies 5000 ticks before now, well beyond the double-tap window.
    f.cGame_s_selectPressTick = 5000;
    // Only a plain select counts as one finished tap; for a held select the count stays 0, so the
    // filter has to recognise it by the key being down.
    f.cGame_s_selectTapCount = key == kSelect ? 1 : 0;
    const std::int32_t gameKey = key == kHeldSelect ? kSelect : key;
    KeyState::pressKey(gameKey);
    KeyState::updateKeys();
    // A second update without a reset in between ages the press, so the key reads as held rather
    // than newly pressed.
    if (key == kHeldSelect) KeyState::updateKeys();
}

// Neighbouring rows mark the edges: in Monte Carlo, right passes from pile 3 but not from pile 4;
// in Grid Capture, up is refused on pile 4 and passes on pile 5. In FreeCell, select on pile 3
// passes only with a card held.
TEST_F(TutorialTest, TheKeyFilterLetsThroughWhatTheLessonAllows)
{
    StaticFields& f = statics();
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + " key " + std::to_string(c.key) +
                     " zone " + std::to_string(c.zone) + " at " + std::to_string(c.pile) + "," +
                     std::to_string(c.card) + (c.holding ? " holding" : ""));
        f.cGame_s_variant = c.variant;
        f.cGame_s_zone = c.zone;
        f.cGame_s_cursorPile = c.pile;
        f.cGame_s_cursorCard = c.card;
        f.cGame_s_heldCount = c.holding ? 1 : 0;
        // Cleared for each row, since an injection left from the row before would count for this
        // one.
        f.cGame_s_injectedKeyPending = f.cGame_s_injectedHeldPending = false;
        f.cGame_s_injectedKey = 0;
        press(c.key);
        EXPECT_EQ(cGame::tutorialKeyFilter(), c.command);
        // A select can be handed over as a fresh press or as a held key, each with its own flag;
        // the checks below tell which one was used.
        const bool injected = f.cGame_s_injectedKeyPending || f.cGame_s_injectedHeldPending;
        EXPECT_EQ(injected, c.injected);
        if (c.injected) {
            EXPECT_EQ(f.cGame_s_injectedKey, kSelect);
            EXPECT_EQ(f.cGame_s_injectedHeldPending, c.key == kHeldSelect);
        }
    }
}

TEST_F(TutorialTest, NoKeyPressedLetsNothingThrough)
{
    // Key 0 stands for no key; the tap count is also 0, so no earlier select can be read. The
    // answer is the same -1 as for a refused key.
    press(0);
    EXPECT_EQ(cGame::tutorialKeyFilter(), -1);
}

}  // namespace
