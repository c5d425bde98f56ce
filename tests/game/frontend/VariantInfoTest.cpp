/*
 * Checks the information screen that stands between the quick grid and the deal, with its timer
 * row and its theme row. Every test starts on that screen for Klondike, reached through the grid
 * as a player would reach it. Keys and touches then move the focus, switch the timer or step the
 * world, and the results are read from the statics, from layout elements and from the settings
 * store. The select tests follow the choice into loading, and one goes on to the dealt table.
 */
#include "engine/ASprite.h"
#include "tests/game/frontend/GridFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t kInfoLayout = 44;
constexpr std::int32_t kTimerOnText = 745;
constexpr std::int32_t kTimerOffText = 746;
constexpr std::int32_t kTimedModeByte = 8;

// The game information of Klondike, opened from the quick grid.
class VariantInfoTest : public GridTest {
protected:
    // The fixture has to be set up before a grid can be entered. A fatal failure in here also
    // keeps the test's body from running on the wrong screen.
    void SetUp() override
    {
        GridTest::SetUp();
        enterGrid(PLAY_MODE_QUICK);
        select();
        ASSERT_TRUE(framesUntil(STATE_VARIANT_INFO, 5));
    }

    // 0 is the timer row, 1 the theme row.
    static std::int32_t focus() { return ::statics().cGame_s_infoFocus; }
};

TEST_F(VariantInfoTest, ATouchInARowsBandFocusesThatRow)
{
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int32_t from;
        std::int32_t to;
    };
    // Most touches start from the other row, so the move can be seen. y 230 lies between the bands
    // and changes neither focus. x 10 is left of the rows, so y 380 does not reach the theme row
    // there.
    const Case cases[] = {
        {400, 300, 0, 1}, {400, 460, 0, 1}, {400, 164, 1, 0}, {400, 100, 1, 0},
        {400, 230, 1, 1}, {400, 230, 0, 0}, {10, 380, 0, 0},
    };
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        f.cGame_s_infoFocus = c.from;
        touch(c.x, c.y);
        EXPECT_EQ(focus(), c.to);
        // Element 15 follows the focus: text 750 for the timer row and 751 for the theme row.
        EXPECT_EQ(elementText(kInfoLayout, 15).first, 750 + c.to);
        EXPECT_EQ(f.cGame_s_touchX, -1);
    }
}

TEST_F(VariantInfoTest, TheTimerRowTogglesTheTimerAndTheThemeRowWrapsOverTheWorlds)
{
    StaticFields& f = ::statics();
    ASSERT_EQ(focus(), 0);
    ASSERT_FALSE(f.cGame_s_timedMode);
    press(kRight);
    EXPECT_TRUE(f.cGame_s_timedMode);
    EXPECT_EQ(elementText(kInfoLayout, 20).first, kTimerOnText);
    press(kLeft);
    EXPECT_FALSE(f.cGame_s_timedMode);
    EXPECT_EQ(elementText(kInfoLayout, 20).first, kTimerOffText);
    press(kDown);
    EXPECT_EQ(focus(), 1);
    // Left from world 0 wraps to the last of the six, world 5, whose name is text 531 + 5 = 536.
    press(kLeft);
    EXPECT_EQ(f.cGame_s_world, 5);
    EXPECT_EQ(elementText(kInfoLayout, 2).first, 531 + 5);
    press(kRight);
    EXPECT_EQ(f.cGame_s_world, 0);
    // The right key that switched the timer on earlier now steps the world alone, since the focus
    // is on the other row.
    EXPECT_FALSE(f.cGame_s_timedMode);
    press(kUp);
    EXPECT_EQ(focus(), 0);
}

TEST_F(VariantInfoTest, ALockedWorldStartsNothingAndAnOpenOneDealsInItsColours)
{
    StaticFields& f = ::statics();
    press(kDown);
    press(kRight);
    ASSERT_EQ(f.cGame_s_world, 1);
    // Loads one element into the shared element statics, which the next line reads. It has to be
    // called again after a refresh to see the new frame: 6 for a locked world, the world's own
    // number for an open one.
    cGame::loadLayoutElement(kInfoLayout, 3);
    EXPECT_EQ(f.cGame_s_elemFrame, 6);
    // -1 leaves the left softkey without a label, in keeping with the select below, which starts
    // nothing.
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    select();
    EXPECT_EQ(f.cGame_s_state, STATE_VARIANT_INFO);
    // Opens the world behind the screen's back; the refresh is what brings the emblem and the
    // softkey up to date.
    f.cGame_s_worldUnlocks->set(1, 7);
    cGame::refreshVariantInfo();
    cGame::loadLayoutElement(kInfoLayout, 3);
    EXPECT_EQ(f.cGame_s_elemFrame, 1);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 1);
    select();
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_world, 1);
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
}

// Left to the next settings write, a changed timer was lost when the program ended first.
TEST_F(VariantInfoTest, AChangedTimerIsWrittenWhenTheDealStarts)
{
    StaticFields& f = ::statics();
    const std::int32_t before = storedByte(kSettingsStore, kTimedModeByte);
    press(kRight);
    // The toggle by itself changes memory alone. The write comes with the select that starts the
    // deal.
    EXPECT_EQ(storedByte(kSettingsStore, kTimedModeByte), before);
    select();
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_KLONDIKE);
    EXPECT_EQ(storedByte(kSettingsStore, kTimedModeByte), 1);
}

// Through the loading's tip, which a tap ends, into a deal in the chosen world's colours.
TEST_F(VariantInfoTest, AThemeDealsKlondikeInThatWorldsColours)
{
    StaticFields& f = ::statics();
    f.cGame_s_worldUnlocks->set(1, 7);
    press(kDown);
    press(kRight);
    select();
    // The limit turns a deal that never comes into a failed check below instead of an endless
    // loop.
    for (std::int32_t n = 0; n < 400 && f.cGame_s_state != STATE_KLONDIKE; ++n) {
        // The tip holds the loading back until it is tapped, so the loop taps when the tip is up
        // and the load has reached phase 3; otherwise it just runs frames.
        if (f.cGame_s_state == STATE_LOADING && f.cGame_s_loadingTip && f.cGame_s_loadPhase == 3) {
            touch(400, 240);
        }
        frames(1);
    }
    ASSERT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_world, 1);
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    // The palette number is the world's number, so 1 shows that the table was dealt in the chosen
    // theme.
    EXPECT_EQ(static_cast<ASpriteEx*>(f.cGame_s_sprites->get(12))->m_currentPalette, 1);
}

TEST_F(VariantInfoTest, TheBackKeyReturnsToTheGrid)
{
    press(kRightSoftkey);
    frames(1);
    EXPECT_EQ(::statics().cGame_s_state, STATE_VARIANT_SELECT);
    // The grid comes back with Klondike still chosen.
    EXPECT_EQ(::statics().cGame_s_selectedVariant, 0);
}

TEST_F(VariantInfoTest, TheScreenIsGolden)
{
    frames(1);
    expectGolden("variant-info");
}

}  // namespace
