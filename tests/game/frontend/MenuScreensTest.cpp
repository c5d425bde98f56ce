#include "tests/game/frontend/MenuFixture.h"
#include "tests/game/table/TableDriver.h"

#include "game/core/Play.h"
#include "runtime/lang/String.h"

#include <vector>

// The options, the help menu, a help page and the credits of the default archive, opened as
// the main menu and the pause menu open them and driven by keys and taps as the host
// delivers them.
namespace {

constexpr std::int64_t kSeed = 16;
constexpr std::int32_t kUp = -1;
constexpr std::int32_t kDown = -2;
constexpr std::int32_t kRightSoftkey = -7;
constexpr std::int32_t kSelect = '5';

class MenuScreensTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        m_parts = builtGameParts();
        installGameParts(&m_parts);
    }

    // A press, then frames until a select has acted (its double-tap time passed).
    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(8);
    }

    void tapAt(std::int32_t x, std::int32_t y)
    {
        m_game->pointerPressed(479 - y, x);
        frames(1);
        m_game->pointerReleased(479 - y, x);
        frames(8);
    }

    void fromMainMenu(std::int32_t state, std::int32_t mainMenuItem)
    {
        StaticFields& f = ::statics();
        f.cGame_s_mainMenuItem = mainMenuItem;
        f.cGame_s_playMode = state == STATE_HELP_MENU ? PLAY_MODE_RULES : PLAY_MODE_QUICK;
        cGame::setState(STATE_MAIN_MENU, false, true);
        ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 3));
        cGame::setState(state, false, true);
        ASSERT_TRUE(framesUntil(state, 3));
        frames(1);
    }

    void fromPauseMenu(std::int32_t state, std::int32_t playMode, bool learnDeal)
    {
        StaticFields& f = ::statics();
        f.cGame_s_mainMenuItem = 1;
        if (f.cGame_s_state == STATE_PAUSE_MENU) {
            cGame::setState(STATE_KLONDIKE, true, false);
            ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 3));
        }
        if (!isTableState(f.cGame_s_state)) startTable(kSeed);
        f.cGame_s_playMode = playMode;
        f.cGame_s_tutorialActive = learnDeal;
        cGame::setState(STATE_PAUSE_MENU, false, true);
        ASSERT_TRUE(framesUntil(STATE_PAUSE_MENU, 3));
        f.cGame_s_listSelection = 0;
        cGame::setState(state, false, true);
        ASSERT_TRUE(framesUntil(state, 3));
        frames(1);
    }

    static void setSettingsByte(std::int32_t i, std::int32_t value)
    {
        ::statics().cGame_s_settings->data()[i] = static_cast<std::int8_t>(value);
    }

    static std::int32_t settingsByte(std::int32_t i)
    {
        return ::statics().cGame_s_settings->get(i);
    }

    GameParts m_parts;
};

struct OriginCase {
    const char* name;
    bool fromMain;
    std::vector<std::int32_t> hintBytes;  // settings bytes 2, 3, 4
    std::int32_t playMode;
    bool learnDeal;
    std::int32_t layout;
    std::int32_t count;
    std::int32_t returnState;
};

TEST_F(MenuScreensTest, TheOptionsListDependsOnWhereItWasOpened)
{
    constexpr std::int32_t Q = PLAY_MODE_QUICK;
    const OriginCase cases[] = {
        {"pause, quick play", false, {1, 1, 1}, Q, false, 17, 3, STATE_PAUSE_MENU},
        {"pause, career", false, {1, 1, 1}, PLAY_MODE_CAREER, false, 17, 3, STATE_PAUSE_MENU},
        {"pause, a learn deal", false, {1, 1, 1}, Q, true, 47, 1, STATE_PAUSE_MENU},
        {"pause, learn mode", false, {1, 1, 1}, PLAY_MODE_LEARN, false, 47, 1, STATE_PAUSE_MENU},
        {"main, no hint shown", true, {-1, -1, 0}, Q, false, 56, 3, STATE_MAIN_MENU},
        {"main, a hint shown", true, {-1, 1, -1}, Q, false, 50, 4, STATE_MAIN_MENU},
        {"main, the last hint shown", true, {0, 0, 1}, Q, false, 50, 4, STATE_MAIN_MENU},
    };
    StaticFields& f = ::statics();
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::int32_t i = 0; i < 3; ++i)
            setSettingsByte(2 + i, c.hintBytes[static_cast<std::size_t>(i)]);
        if (c.fromMain) {
            fromMainMenu(STATE_OPTIONS, 4);
        } else {
            fromPauseMenu(STATE_OPTIONS, c.playMode, c.learnDeal);
        }
        EXPECT_EQ(f.cGame_s_listLayout, c.layout);
        EXPECT_EQ(f.cGame_s_listCount, c.count);
        EXPECT_EQ(f.cGame_s_listReturnState, c.returnState);
        if (c.layout == 50) {
            cGame::loadLayoutElement(c.layout, 4);
            EXPECT_EQ(f.cGame_s_elemVisible, c.count == 4);
        }
        press(kRightSoftkey);
        EXPECT_EQ(f.cGame_s_state, c.returnState);
        f.cGame_s_tutorialActive = false;
    }
}

struct ToggleCase {
    const char* name;
    std::int32_t item;
    std::int32_t byte;  // the settings byte it toggles; -1 for the sound
};

// Each toggle is stored at once, byte 8 holding the count-down flag, and survives a reload.
TEST_F(MenuScreensTest, EachToggleIsStoredAtOnce)
{
    const ToggleCase cases[] = {{"sound", 0, -1}, {"companion", 1, 6}, {"card preview", 2, 7}};
    StaticFields& f = ::statics();
    fromMainMenu(STATE_OPTIONS, 4);
    f.cGame_s_timedMode = true;
    setSettingsByte(7, 0);  // so the card preview's option becomes 1, which stops the preview
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_soundOn = true;
        f.cGame_s_cardPreviewOn = true;
        const std::int32_t before = c.byte >= 0 ? settingsByte(c.byte) : 1;
        while (f.cGame_s_listSelection != c.item) press(kDown);
        press(kSelect);
        if (c.byte < 0) {
            EXPECT_FALSE(f.cGame_s_soundOn);
            EXPECT_EQ(f.cGame_s_musicId, -1);
            continue;
        }
        EXPECT_EQ(settingsByte(c.byte), 1 - before);
        if (c.byte == 7) {
            EXPECT_FALSE(f.cGame_s_cardPreviewOn);
        }
        for (std::int32_t i = 0; i < 10; ++i) setSettingsByte(i, 0x55);
        cGame::loadSettings();
        EXPECT_EQ(settingsByte(c.byte), 1 - before);
        EXPECT_EQ(settingsByte(8), 1);
    }
    f.cGame_s_cardPreviewOn = false;
}

// The two-item list of the pause menu: up from the first row wraps to the second, and a tap
// on a drawn row opens that row's page.
TEST_F(MenuScreensTest, TheShortHelpListWrapsAndItsRowsMatchTheirTaps)
{
    StaticFields& f = ::statics();
    fromPauseMenu(STATE_HELP_MENU, PLAY_MODE_QUICK, false);
    ASSERT_EQ(f.cGame_s_listLayout, 49);
    expectStrip({49, 1, 10, 134, 102, 2}, {0, 1}, 0);
    press(kUp);
    EXPECT_EQ(f.cGame_s_listSelection, 1);
    expectStrip({49, 1, 10, 134, 102, 2}, {0, 1}, 1);
    for (const std::int32_t row : {0, 1}) {
        SCOPED_TRACE(row);
        tapAt(400, 134 + 70 * row);
        frames(4);
        EXPECT_EQ(f.cGame_s_listSelection, row);
        ASSERT_EQ(f.cGame_s_state, STATE_HELP_PAGE);
        press(kRightSoftkey);
        ASSERT_EQ(f.cGame_s_state, STATE_HELP_MENU);
    }
}

struct ScrollCase {
    const char* name;
    std::int32_t selection;
    std::int32_t scroll;
    std::int32_t code;
    std::int32_t selectionAfter;
    std::int32_t scrollAfter;
};

TEST_F(MenuScreensTest, TheEightItemListScrollsWithTheSelection)
{
    const ScrollCase cases[] = {
        {"down into the fifth row", 3, 0, kDown, 4, 1},
        {"down from the last wraps", 7, 4, kDown, 0, 0},
        {"up from the first wraps", 0, 0, kUp, 7, 4},
        {"up among the last four", 5, 4, kUp, 4, 4},
        {"up above the scroll", 4, 4, kUp, 3, 3},
    };
    StaticFields& f = ::statics();
    fromMainMenu(STATE_HELP_MENU, 5);
    ASSERT_EQ(f.cGame_s_listLayout, 19);
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_listSelection = c.selection;
        f.cGame_s_helpScroll = c.scroll;
        press(c.code);
        EXPECT_EQ(f.cGame_s_listSelection, c.selectionAfter);
        EXPECT_EQ(f.cGame_s_helpScroll, c.scrollAfter);
    }
}

// A page that fits is centred with no arrows or marks; a longer one starts at its top and
// scrolls a line at a time to its end; the right softkey goes back with the softkeys kept.
TEST_F(MenuScreensTest, AHelpPageScrollsOnlyWhatDoesNotFit)
{
    StaticFields& f = ::statics();
    fromMainMenu(STATE_HELP_MENU, 5);
    cGame::openHelpPage(newStringFromAscii("Short"), newStringFromAscii("One line."));
    ASSERT_TRUE(framesUntil(STATE_HELP_PAGE, 3));
    cGame::loadLayoutElement(cGame::LAYOUT_HELP_PAGE, 2);
    EXPECT_EQ(f.cGame_s_elemAnchor, 2);
    EXPECT_EQ(f.cGame_s_helpLines, 1);
    cGame::loadLayoutElement(cGame::LAYOUT_HELP_PAGE, 11);
    EXPECT_FALSE(f.cGame_s_elemVisible);
    press(kDown);
    EXPECT_EQ(f.cGame_s_textScroll, 0);
    press(kRightSoftkey);
    EXPECT_EQ(f.cGame_s_state, STATE_HELP_MENU);
    EXPECT_EQ(f.cGame_s_softkeyRight, 0);

    f.cGame_s_listSelection = 2;
    press(kSelect);
    ASSERT_EQ(f.cGame_s_state, STATE_HELP_PAGE);
    const std::int32_t last = f.cGame_s_helpLines - f.cGame_s_helpVisibleLines;
    ASSERT_GT(last, 0);
    cGame::loadLayoutElement(cGame::LAYOUT_HELP_PAGE, 2);
    EXPECT_EQ(f.cGame_s_elemAnchor, 16);
    EXPECT_EQ(f.cGame_s_elemParamD, f.cGame_s_helpVisibleLines);
    for (std::int32_t i = 0; i <= last; ++i) tapAt(400, 420);
    EXPECT_EQ(f.cGame_s_textScroll, last);
    cGame::loadLayoutElement(cGame::LAYOUT_HELP_PAGE, 2);
    EXPECT_EQ(f.cGame_s_elemParamC, last);
    cGame::loadLayoutElement(cGame::LAYOUT_HELP_PAGE, 3);
    EXPECT_TRUE(f.cGame_s_elemVisible);
    tapAt(400, 60);
    EXPECT_EQ(f.cGame_s_textScroll, last - 1);
    expectGolden("help-page");
}

// The credits' speed is changed a step at a time, up to 6 either way; at either speed the
// lines wrap round and start again, and the right softkey leaves for the main menu.
TEST_F(MenuScreensTest, TheCreditsWrapAtTheirFastest)
{
    StaticFields& f = ::statics();
    fromMainMenu(STATE_CREDITS, 6);
    const std::int32_t bottom = f.cGame_s_creditsAreaY + f.cGame_s_creditsAreaH;
    const std::int32_t lineHeight = f.cGame_s_creditsOffsets->get(1);
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(f.cGame_s_creditsSpeed, -1);
    for (std::int32_t i = 0; i < 8; ++i) press(kUp);
    EXPECT_EQ(f.cGame_s_creditsSpeed, 6);
    // Downward the lines come round from above once they pass the area's bottom.
    f.cGame_s_creditsY = bottom - 12;
    bool wrapped = false;
    for (std::int32_t n = 0; n < 50 && !wrapped; ++n) {
        const std::int32_t y = f.cGame_s_creditsY;
        frames(1);
        wrapped = f.cGame_s_creditsY < y;
        ASSERT_LE(f.cGame_s_creditsY, bottom + 6);
    }
    EXPECT_TRUE(wrapped);
    for (std::int32_t i = 0; i < 8; ++i) press(kDown);
    EXPECT_EQ(f.cGame_s_creditsSpeed, -6);
    // Upward they start again from below once the last line has passed the top.
    f.cGame_s_creditsY = f.cGame_s_creditsAreaY - 196 * lineHeight;
    wrapped = false;
    for (std::int32_t n = 0; n < 100 && !wrapped; ++n) {
        frames(1);
        wrapped = f.cGame_s_creditsY >= bottom - 6;
        ASSERT_LT(f.cGame_s_creditsFirstLine, 197);
    }
    EXPECT_TRUE(wrapped);
    press(kRightSoftkey);
    EXPECT_TRUE(framesUntil(STATE_MAIN_MENU, 3));
    EXPECT_EQ(f.cGame_s_creditsOffsets, nullptr);
}

TEST_F(MenuScreensTest, TheScreensLookAsTheirGoldenFrames)
{
    fromMainMenu(STATE_OPTIONS, 4);
    expectGolden("options");
    fromMainMenu(STATE_CREDITS, 6);
    frames(150);
    expectGolden("credits");
}

}  // namespace
