#include "runtime/lang/String.h"
#include "tests/game/frontend/CareerFixture.h"

#include <string>

namespace {

constexpr std::int32_t kSettingsStore = 150;
constexpr std::int32_t kToldByte = 5;

class FirstVisitsTest : public CareerTest {
protected:
    static std::int32_t settingsByte(std::int32_t i)
    {
        return ::statics().cGame_s_settings->get(i);
    }
    static void setSettingsByte(std::int32_t i, std::int32_t value)
    {
        ::statics().cGame_s_settings->set(i, static_cast<std::int8_t>(value));
    }
    static std::string storedSettings()
    {
        return ::bytesOf(cGame::readRecordStore(getStringConstant(kSettingsStore)));
    }
    static std::string text(std::int32_t id) { return asciiOf(cGame::getString(id)); }

    // The screen loaded as its menu opens it; true when it showed itself at once, with no
    // hint or story before it.
    bool enteredDirectly(std::int32_t screen)
    {
        cGame::startLoading(screen);
        return framesUntil(screen, 400);
    }
};

// Each screen's hint shows while its byte is not above 0, read signed: 0 and 255 show it, 1
// does not. Shown, the byte turns 1 and the settings are stored with the count-down flag.
TEST_F(FirstVisitsTest, AHintShowsWhileItsByteIsNotAboveZero)
{
    struct Screen {
        std::int32_t state;
        std::int32_t byte;
        std::int32_t title;
        std::int32_t text;
    };
    const Screen screens[] = {{STATE_VARIANT_SELECT, 3, 673, 678},
                              {STATE_WORLD_MAP, 2, 674, 677},
                              {STATE_EXTRAS_MENU, 4, 675, 679}};
    StaticFields& f = ::statics();
    for (const Screen& screen : screens) {
        for (const std::int32_t value : {0, 1, 255}) {
            SCOPED_TRACE(std::to_string(screen.state) + " with " + std::to_string(value));
            const bool due = value != 1;
            f.cGame_s_timedMode = false;
            setSettingsByte(screen.byte, value);
            cGame::saveSettings();
            f.cGame_s_timedMode = true;
            f.cGame_s_state = f.cGame_s_nextState = screen.state;
            f.cGame_s_softkeyLeft = f.cGame_s_softkeyRight = 0;
            EXPECT_EQ(cGame::showFirstRunHint(), due);
            EXPECT_EQ(f.cGame_s_nextState, due ? STATE_FIRST_RUN_HINT : screen.state);
            EXPECT_EQ(settingsByte(screen.byte), due ? 1 : value);
            EXPECT_EQ(storedSettings()[screen.byte], due ? 1 : static_cast<char>(value));
            EXPECT_EQ(storedSettings()[8], due ? 1 : 0);
            if (!due) continue;
            EXPECT_EQ(f.cGame_s_prevState, screen.state);
            EXPECT_EQ(asciiOf(f.cGame_s_messageTitle), text(screen.title));
            EXPECT_EQ(asciiOf(f.cGame_s_messageText), text(screen.text));
            EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
            EXPECT_EQ(f.cGame_s_softkeyRight, -1);
        }
    }
    f.cGame_s_state = f.cGame_s_nextState = STATE_MAIN_MENU;
    EXPECT_FALSE(cGame::showFirstRunHint());
    EXPECT_EQ(f.cGame_s_nextState, STATE_MAIN_MENU);
}

// The quick-play grid and the world map each show their hint on the first visit only, also
// in a later run over the same folder; confirmed, the screen itself follows.
TEST_F(FirstVisitsTest, EachHintShowsOnceAcrossTwoRuns)
{
    struct Case {
        std::int32_t mode;
        std::int32_t screen;
        std::int32_t byte;
        std::int32_t confirmKey;
        const char* golden;
    };
    const Case cases[] = {{PLAY_MODE_QUICK, STATE_VARIANT_SELECT, 3, kSoftLeft, "first-run-hint"},
                          {PLAY_MODE_CAREER, STATE_WORLD_MAP, 2, kFire, nullptr}};
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        f.cGame_s_playMode = c.mode;
        setSettingsByte(c.byte, 255);
        cGame::startLoading(c.screen);
        ASSERT_TRUE(framesUntil(STATE_FIRST_RUN_HINT, 400));
        frames(1);
        if (c.golden != nullptr) expectGolden(c.golden);
        press(c.confirmKey);
        EXPECT_TRUE(framesUntil(c.screen, 5));
        cGame::loadSettings();
        EXPECT_EQ(settingsByte(c.byte), 1);
        cGame::startLoading(STATE_MAIN_MENU);
        ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 400));
        EXPECT_TRUE(enteredDirectly(c.screen));
    }
}

// A world's story: its two pages, then the world's grid; told once, also across runs, and
// only for its own world.
TEST_F(FirstVisitsTest, AWorldsStoryIsToldOnce)
{
    StaticFields& f = ::statics();
    f.cGame_s_world = 0;
    setSettingsByte(kToldByte, 0);
    cGame::startLoading(STATE_WORLD_VARIANTS);
    ASSERT_TRUE(framesUntil(STATE_WORLD_STORY, 400));
    frames(1);
    EXPECT_EQ(asciiOf(f.cGame_s_messageText), text(680));
    expectGolden("world-story");
    press(kFire);
    EXPECT_EQ(f.cGame_s_state, STATE_WORLD_STORY);
    EXPECT_EQ(asciiOf(f.cGame_s_messageText), text(681));
    press(kSoftLeft);
    EXPECT_TRUE(framesUntil(STATE_WORLD_VARIANTS, 5));
    EXPECT_EQ(storedSettings()[kToldByte], 1);

    cGame::loadSettings();
    EXPECT_TRUE(enteredDirectly(STATE_WORLD_VARIANTS));
    f.cGame_s_world = 3;
    EXPECT_TRUE(cGame::showWorldStory());
    EXPECT_EQ(asciiOf(f.cGame_s_messageText), text(686));
    EXPECT_EQ(storedSettings()[kToldByte], 1 | 1 << 3);
}

}  // namespace
