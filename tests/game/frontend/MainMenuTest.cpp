#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/frontend/MenuFixture.h"

#include "game/core/Play.h"

#include <vector>

// The title and the main menu over the default archive, booted through the sound question,
// driven by keys and taps as the host delivers them.
namespace {

constexpr std::int32_t kUp = -1;
constexpr std::int32_t kDown = -2;
constexpr std::int32_t kMusic = 23;

// The items the menu offers: all but item 3.
using Offered = std::vector<std::int32_t>;
const Offered kEveryItem = {0, 1, 2, 4, 5, 6, 7};

constexpr StripExpectation kMainStrip{53, 6, 15, 136, 104, 8};

class MainMenuTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        m_game = bootGame();
        ASSERT_NE(m_game, nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        press('5');
        ASSERT_TRUE(framesUntil(STATE_TITLE, 30));
        statics().cGame_s_soundOn = true;
        statics().cGame_s_settings->set(3, 1);  // the quick-play grid's hint was shown
    }

    // Through the title, so the menu's init runs.
    void enterMainMenu(std::int32_t item, std::int32_t scroll)
    {
        StaticFields& f = statics();
        if (f.cGame_s_state != STATE_TITLE) {
            cGame::setState(STATE_TITLE, false, true);
            ASSERT_TRUE(framesUntil(STATE_TITLE, 3));
        }
        f.cGame_s_mainMenuItem = item;
        f.cGame_s_mainMenuScroll = scroll;
        cGame::setState(STATE_MAIN_MENU, false, true);
        ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 3));
    }

    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(8);  // a select acts once its double-tap time has passed
    }

    // Landscape frame points, turned as the host delivers them.
    void pointerDown(std::int32_t x, std::int32_t y) { m_game->pointerPressed(479 - y, x); }
    void pointerUp(std::int32_t x, std::int32_t y) { m_game->pointerReleased(479 - y, x); }
    void tap(std::int32_t x, std::int32_t y)
    {
        pointerDown(x, y);
        frames(1);
        pointerUp(x, y);
        frames(6);
    }

    cGame* m_game = nullptr;
};

enum class Input { kNone, kUp, kDown, kUpArrow, kDownArrow };

struct StepCase {
    const char* name;
    std::int32_t item;
    std::int32_t scroll;
    Input input;
    std::int32_t itemAfter;
    std::int32_t scrollAfter;
};

TEST_F(MainMenuTest, KeysAndArrowsStepTheOfferedRows)
{
    const StepCase cases[] = {
        {"down from 2 skips item 3", 2, 0, Input::kDown, 4, 0},
        {"up from 4 skips item 3", 4, 0, Input::kUp, 2, 0},
        {"down from 7 wraps to the top", 7, 3, Input::kDown, 0, 0},
        {"up from 0 wraps to the bottom", 0, 0, Input::kUp, 7, 3},
        {"down below the shown rows scrolls", 5, 1, Input::kDown, 6, 2},
        {"up above the scroll", 1, 1, Input::kUp, 0, 0},
        {"the up arrow", 0, 0, Input::kUpArrow, 7, 3},
        {"the down arrow", 2, 0, Input::kDownArrow, 4, 0},
        {"item 3 gives way to the first", 3, 0, Input::kNone, 0, 0},
        {"the scroll stays within the rows", 7, 5, Input::kNone, 7, 3},
    };
    const StaticFields& f = statics();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        enterMainMenu(c.item, c.scroll);
        switch (c.input) {
        case Input::kNone: break;
        case Input::kUp: press(kUp); break;
        case Input::kDown: press(kDown); break;
        case Input::kUpArrow: tap(400, 40); break;
        case Input::kDownArrow: tap(400, 450); break;
        }
        EXPECT_EQ(f.cGame_s_state, STATE_MAIN_MENU);
        EXPECT_EQ(f.cGame_s_mainMenuItem, c.itemAfter);
        EXPECT_EQ(f.cGame_s_mainMenuScroll, c.scrollAfter);
        expectStrip(kMainStrip, kEveryItem, c.itemAfter);
    }
}

// A row is hit strictly between y 104 and 384; a release elsewhere in the list's area
// activates nothing.
TEST_F(MainMenuTest, TouchesSelectTheRowUnderThemAndNothingOutside)
{
    const StaticFields& f = statics();
    struct Ignored {
        std::int32_t x;
        std::int32_t y;
    };
    for (const Ignored& c : {Ignored{400, 104}, Ignored{400, 384}, Ignored{80, 200}}) {
        SCOPED_TRACE(c.y);
        enterMainMenu(1, 0);
        tap(c.x, c.y);
        frames(10);
        EXPECT_EQ(f.cGame_s_state, STATE_MAIN_MENU);
        EXPECT_EQ(f.cGame_s_mainMenuItem, 1);
        EXPECT_FALSE(f.cGame_s_listTapPending);
    }
    struct Pressed {
        std::int32_t scroll;
        std::int32_t y;
        std::int32_t item;
    };
    for (const Pressed& c :
         {Pressed{0, 105, 0}, Pressed{0, 383, 4}, Pressed{3, 383, 7}, Pressed{3, 105, 4}}) {
        SCOPED_TRACE(c.y);
        enterMainMenu(c.scroll == 0 ? 1 : 5, c.scroll);
        pointerDown(400, c.y);
        frames(1);
        EXPECT_EQ(f.cGame_s_mainMenuItem, c.item);
        EXPECT_EQ(f.cGame_s_mainMenuScroll, c.scroll);
        pointerUp(700, 460);
        frames(1);
    }
}

// A tap on a row selects it and, once the row has blinked, performs it: quick play opens the
// variant selection, and exit asks its question, which the tap's select does not answer.
TEST_F(MainMenuTest, ATappedRowIsPerformed)
{
    StaticFields& f = statics();
    enterMainMenu(5, 3);
    tap(400, 350);
    ASSERT_TRUE(framesUntil(STATE_DIALOG, 10));
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_EXIT);
    frames(30);
    EXPECT_EQ(f.cGame_s_state, STATE_DIALOG);
    press('5');
    ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 10)) << "no goes back to the menu";
    EXPECT_EQ(f.cGame_s_mainMenuItem, 7);

    enterMainMenu(0, 0);
    tap(400, 206);
    for (std::int32_t n = 0; n < 10 && f.cGame_s_state == STATE_MAIN_MENU; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_QUICK);
    EXPECT_TRUE(f.cGame_s_state == STATE_VARIANT_SELECT || f.cGame_s_nextState == STATE_LOADING);
}

// The arrow under a press is drawn pressed; only the release inside it steps the list.
TEST_F(MainMenuTest, AnArrowStepsOnItsReleaseOnly)
{
    const StaticFields& f = statics();
    enterMainMenu(2, 0);
    const FramePicture before = framePicture();
    pointerDown(400, 450);
    frames(3);
    EXPECT_TRUE(f.cGame_s_nextArrowPressed);
    EXPECT_EQ(f.cGame_s_mainMenuItem, 2);
    EXPECT_NE(framePicture(), before);
    pointerUp(400, 450);
    frames(1);
    EXPECT_FALSE(f.cGame_s_nextArrowPressed);
    EXPECT_EQ(f.cGame_s_mainMenuItem, 4);
    expectGolden("main-menu");
}

// The title music goes on into the main menu; coming from anywhere else the menu starts it.
TEST_F(MainMenuTest, TheMusicRestartsUnlessTheTitleCameBefore)
{
    StaticFields& f = statics();
    f.cGame_s_soundPlayId = -1;
    press(kDown);
    ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 5));
    EXPECT_EQ(f.cGame_s_soundPlayId, -1);
    cGame::startLoading(STATE_MAIN_MENU);
    ASSERT_TRUE(framesUntil(STATE_LOADING, 5));
    ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 400));
    EXPECT_EQ(f.cGame_s_soundPlayId, kMusic);
    EXPECT_EQ(f.cGame_s_soundPlayChannel, 0);
}

// Game key 0 (a key no map knows) stays on the title; the game keys 1..19 and a tap leave it.
TEST_F(MainMenuTest, TheTitleLeavesForAKeyOrATap)
{
    const StaticFields& f = statics();
    struct KeyCase {
        std::int32_t code;
        bool leaves;
    };
    for (const KeyCase& c : {KeyCase{97, false}, KeyCase{kUp, true}, KeyCase{'5', true},
                             KeyCase{'#', true}, KeyCase{-7, true}}) {
        SCOPED_TRACE(c.code);
        cGame::setState(STATE_TITLE, false, true);
        ASSERT_TRUE(framesUntil(STATE_TITLE, 3));
        press(c.code);
        EXPECT_EQ(f.cGame_s_state, c.leaves ? STATE_MAIN_MENU : STATE_TITLE);
    }
    cGame::setState(STATE_TITLE, false, true);
    ASSERT_TRUE(framesUntil(STATE_TITLE, 3));
    tap(600, 300);
    EXPECT_EQ(f.cGame_s_state, STATE_MAIN_MENU);
}

// The prompt shows for 16 frames and hides for 16, by bit 4 of the frame tick; nothing else of
// the title changes.
TEST_F(MainMenuTest, TheTitlePromptBlinks)
{
    const StaticFields& f = statics();
    for (std::int32_t n = 0; n < 40 && (f.cGame_s_frameTickLo & 16) != 0; ++n) frames(1);
    const FramePicture shown = framePicture();
    expectGolden("title");
    for (std::int32_t n = 0; n < 40 && (f.cGame_s_frameTickLo & 16) == 0; ++n) frames(1);
    const FramePicture hidden = framePicture();
    expectGolden("title-no-prompt");
    std::int32_t changed = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        if (shown.pixels[i] == hidden.pixels[i]) continue;
        const auto y = static_cast<std::int32_t>(i / 800);
        EXPECT_TRUE(y >= 320 && y < 376) << "pixel " << i % 800 << ", " << y;
        ++changed;
    }
    EXPECT_GT(changed, 0);
}

}  // namespace

namespace {

// Under each stress switch the list steps and paints as its golden frame shows.
class StressedMainMenuTest : public MainMenuTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedMainMenuTest, StepsAndPaints)
{
    enterMainMenu(2, 0);
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    pointerDown(400, 450);
    frames(3);
    pointerUp(400, 450);
    frames(1);
    expectGolden("main-menu");
    expectStrip(kMainStrip, kEveryItem, 4);
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedMainMenuTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
