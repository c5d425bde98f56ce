/*
 * Opens the calendar and the text pages on a fixed date and checks the dates, texts, scrolling and
 * pictures they show. SetUp pins the time zone and the clock before the game boots, and TearDown
 * puts both back. Tests that need a page call openPage, which goes through the main menu and sets
 * the page kind before entering the viewer; the date arithmetic is tested directly through show.
 * Keys and taps are followed by frames, because results are read from the statics only after the
 * game has run.
 */
#include "tests/game/table/TableDriver.h"

#include "game/core/Play.h"
#include "game/progress/DiaryBytes.h"
#include "runtime/lang/String.h"
#include "runtime/util/WallClock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The calendar and the text viewer of the default archive, on a fixed day (Saturday 14 March
// 2026, in UTC), opened as the extras menu opens them and driven by keys and taps.
namespace {

constexpr std::int32_t kLeft = -3;
constexpr std::int32_t kRight = -4;
constexpr std::int32_t kLeftSoftkey = -6;
constexpr std::int32_t kRightSoftkey = -7;
constexpr std::int32_t kSelect = '5';

// The clock source returns milliseconds. The 64-bit type keeps the product from overflowing 32
// bits.
std::int64_t fixedDay() { return std::int64_t{1773482400} * 1000; }  // 2026-03-14 10:00 UTC

// Reads the text last put in a layout slot; the tests use slot 9 for the page's title.
std::string slotText(std::int32_t slot)
{
    return logTextOf(static_cast<String*>(::statics().cGame_s_elemTexts->get(slot)));
}

std::string pageText() { return logTextOf(::statics().cGame_s_textPage); }

class TextPagesTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        m_zone = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ.
        tzset();
        // Set before the boot, so the game never sees the real date.
        setWallClockSourceForTesting(&fixedDay);
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
    }

    void TearDown() override
    {
        // The game is torn down while the fixed clock is still in place; clock and zone are
        // restored after it.
        BuiltArchiveTest::TearDown();
        setWallClockSourceForTesting(nullptr);
        if (m_zone) {
            setenv("TZ", m_zone->c_str(), 1);
        } else {
            // A TZ that was not set has to be removed again, since an empty TZ is not the same as
            // none.
            unsetenv("TZ");
        }
        tzset();
    }

    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        // The frame between press and release lets the game see the key held down.
        frames(1);
        m_game->keyReleased(code);
        frames(8);
    }

    void tapAt(std::int32_t x, std::int32_t y)
    {
        // Takes a point as the picture is seen and turns it into the pointer's rotated
        // coordinates: (140, 90) becomes (389, 140).
        m_game->pointerPressed(479 - y, x);
        frames(1);
        m_game->pointerReleased(479 - y, x);
        frames(2);
    }

    // The page of kind opened from the main menu as the extras menu opens it.
    void openPage(std::int32_t kind)
    {
        StaticFields& f = ::statics();
        cGame::setState(STATE_MAIN_MENU, false, true);
        ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 3));
        f.cGame_s_textPageKind = kind;
        // Only the day page depends on a shown date, so only it loads the diary history and starts
        // from today.
        if (kind == cGame::kDayPage) {
            cGame::loadDiaryHistory();
            f.cGame_s_shownYear = f.cGame_s_todayYear;
            f.cGame_s_shownMonth = f.cGame_s_todayMonth;
            f.cGame_s_shownDay = f.cGame_s_todayDay;
        }
        cGame::setState(STATE_TEXT_VIEWER, true, true);
        ASSERT_TRUE(framesUntil(STATE_TEXT_VIEWER, 4));
        frames(1);
    }

    // Moves the calendar to a date, with months counted from 0. The month goes last, because
    // setCalendarMonth works out the month's length and first weekday, which depend on the year.
    static void show(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        StaticFields& f = ::statics();
        f.cGame_s_shownYear = year;
        f.cGame_s_shownDay = day;
        cGame::setCalendarMonth(month);
    }

    std::optional<std::string> m_zone;
};

TEST_F(TextPagesTest, StepsCrossMonthsAndYearsAtMostOneMonthAtATime)
{
    struct Case {
        std::int32_t year, month, day, by;
        std::int32_t toYear, toMonth, toDay, monthDays;
    };
    // March 3 less 7 days is -4, which gives February 24 in 2023 (28 days) and 25 in 2024 (29
    // days). Steps of 100 act like steps of 28: January 20 + 28 is 48, less 31 is February 17, and
    // March 1 - 28 is -27, plus 29 is February 2. 1900 has no leap day, while 2000 has one.
    const std::vector<Case> cases = {
        {2023, 0, 1, -1, 2022, 11, 31, 31},  {2023, 0, 31, 1, 2023, 1, 1, 28},
        {2023, 2, 3, -7, 2023, 1, 24, 28},   {2024, 2, 3, -7, 2024, 1, 25, 29},
        {2023, 11, 31, 1, 2024, 0, 1, 31},   {1900, 1, 28, 1, 1900, 2, 1, 31},
        {2000, 1, 28, 1, 2000, 1, 29, 29},   {2024, 1, 28, 1, 2024, 1, 29, 29},
        {2024, 0, 20, 100, 2024, 1, 17, 29}, {2024, 2, 1, -100, 2024, 1, 2, 29},
    };
    const StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.by);
        show(c.year, c.month, c.day);
        cGame::stepCalendarDay(c.by);
        EXPECT_EQ(f.cGame_s_shownYear, c.toYear);
        EXPECT_EQ(f.cGame_s_shownMonth, c.toMonth);
        EXPECT_EQ(f.cGame_s_shownDay, c.toDay);
        EXPECT_EQ(f.cGame_s_monthDays, c.monthDays);
        // The key has to follow the date, not stay with the day the step began from.
        EXPECT_EQ(f.cGame_s_shownKey, cGame::dateKey(c.toYear, c.toMonth, c.toDay));
    }
}

TEST_F(TextPagesTest, FirstWeekdaysOfKnownMonths)
{
    struct Case {
        std::int32_t year, month, weekday;
    };
    // Weekdays count from Sunday as 0, so March 2026, month 2, starts on a Sunday and February
    // 2024 on a Thursday, 4.
    for (const Case c : {Case{2026, 2, 0}, Case{2024, 1, 4}, Case{2000, 0, 6}, Case{1900, 0, 1},
                         Case{2023, 9, 0}, Case{2025, 5, 0}, Case{2025, 10, 6}}) {
        show(c.year, c.month, 1);
        EXPECT_EQ(::statics().cGame_s_firstWeekday, c.weekday) << c.year << "-" << c.month;
    }
}

// February 2024 starts on a Thursday: cells 0..3 and 33..41 hold no day.
TEST_F(TextPagesTest, ATapPicksTheDayOfItsPaintedCell)
{
    openPage(cGame::kDayPage);
    press(kSelect);
    ASSERT_TRUE(framesUntil(STATE_CALENDAR, 4));
    StaticFields& f = ::statics();
    show(2024, 1, 10);
    for (std::int32_t cell = 0; cell < 42; ++cell) {
        // The first day falls in cell 4, so cell 4 gives day 1 and cell 32 gives day 29.
        const std::int32_t day = cell - 3;
        // A tap on an empty cell has to keep the day shown before it, so that day is read ahead of
        // the tap.
        const std::int32_t expected = day >= 1 && day <= 29 ? day : f.cGame_s_shownDay;
        // Aims at the middle of the cell: cells are 92 by 48 and the grid starts at (69, 142).
        tapAt(69 + 92 * (cell % 7) + 46, 142 + 48 * (cell / 7) + 24);
        EXPECT_EQ(f.cGame_s_shownDay, expected) << "cell " << cell;
    }
    show(2024, 1, 10);
    struct Edge {
        std::int32_t x, y, day;
    };
    // The first two taps fall on either side of a cell border, x 528 for day 1 and 529 for day 2.
    // The other four lie one pixel outside the grid, which ends before x = 69 + 7 * 92 = 713 and y
    // = 142 + 6 * 48 = 430, so day 2 stays.
    for (const Edge e :
         {Edge{69 + 4 * 92 + 91, 142, 1}, Edge{69 + 5 * 92, 142 + 47, 2}, Edge{68, 200, 2},
          Edge{713, 200, 2}, Edge{300, 141, 2}, Edge{300, 430, 2}}) {
        tapAt(e.x, e.y);
        EXPECT_EQ(f.cGame_s_shownDay, e.day) << e.x << "," << e.y;
    }
    EXPECT_EQ(f.cGame_s_state, STATE_CALENDAR);
}

TEST_F(TextPagesTest, ThePageScrollsOnlyWhatDoesNotFit)
{
    openPage(cGame::kDayPage);
    StaticFields& f = ::statics();
    f.cGame_s_textPage = newStringFromAscii("One short line.");
    cGame::layoutTextPage();
    // One line is 32 high and fits the view of 210, so there is nothing to scroll and the thumb
    // fills the bar.
    EXPECT_EQ(f.cGame_s_textHeight, 32);
    EXPECT_EQ(f.cGame_s_textMaxScroll, 0);
    EXPECT_EQ(f.cGame_s_textThumb, 210);

    std::string lines;
    for (std::int32_t i = 0; i < 12; ++i) lines += "Line\n";
    f.cGame_s_textPage = newStringFromAscii(lines.c_str());
    cGame::layoutTextPage();
    const std::int32_t height = f.cGame_s_textHeight;
    EXPECT_GE(height, 12 * 32);
    EXPECT_EQ(f.cGame_s_textMaxScroll, height - 210);
    // The thumb shrinks as the text grows: a height of 384 would give 44100 / 384 = 114, rounded
    // down.
    EXPECT_EQ(f.cGame_s_textThumb, 210 * 210 / height);

    // A drag along the bar maps its length onto the scroll, within 0 and the largest.
    struct Drag {
        std::int32_t y, scroll;
    };
    // The bar starts at y 170 and is 211 long. With a height of 384 the largest scroll would be
    // 174, so y 275 gives 105 * 174 / 211 = 86 and y 380 gives 173.
    for (const Drag d : {Drag{170, 0}, Drag{275, 105 * (height - 210) / 211},
                         Drag{380, std::min(210 * (height - 210) / 211, height - 210)}}) {
        m_game->pointerPressed(479 - d.y, 600);
        frames(2);
        // Read while the pointer is still down, since the scroll follows the drag and does not
        // wait for the release.
        EXPECT_EQ(f.cGame_s_textPageScroll, d.scroll) << d.y;
        m_game->pointerReleased(479 - d.y, 600);
        frames(1);
    }
}

TEST_F(TextPagesTest, TheDayPageShowsTodayAHistoryDayOrNothing)
{
    StaticFields& f = ::statics();
    // The state is set before each call to match the moment being recorded. The four calls make
    // two games, each with a start and an end, one won and one lost, hence 2 played and 50%.
    f.cGame_s_state = STATE_KLONDIKE;
    cGame::recordGamePlayed(STATE_KLONDIKE, false);
    f.cGame_s_state = STATE_GAME_WON;
    cGame::recordGamePlayed(STATE_KLONDIKE, true);
    f.cGame_s_state = STATE_KLONDIKE;
    cGame::recordGamePlayed(STATE_KLONDIKE, false);
    f.cGame_s_state = STATE_GAME_LOST;
    cGame::recordGamePlayed(STATE_KLONDIKE, false);
    openPage(cGame::kDayPage);
    // The comment, then a block per game (the log's text shows line breaks as '?').
    EXPECT_NE(pageText().find("?Klondike?Games played: 2?Won: 50%?"), std::string::npos)
        << pageText();
    EXPECT_EQ(slotText(9), "March 14, 2026");

    press(kLeft);  // the day before the first start: the history's made-up day
    EXPECT_EQ(slotText(9), "March 13, 2026");
    EXPECT_EQ(pageText(), logTextOf(cGame::getString(507)));
    // Two days back lies before the history, so the page is empty, not an error.
    press(kLeft);
    EXPECT_EQ(pageText(), "");
    press(kRightSoftkey);
    EXPECT_TRUE(framesUntil(STATE_EXTRAS_MENU, 4));
}

TEST_F(TextPagesTest, TheStatisticsPageStepsThroughTheTwelveGames)
{
    StaticFields& f = ::statics();
    f.cGame_s_selectedVariant = 11;
    openPage(cGame::kStatisticsPage);
    EXPECT_EQ(f.cGame_s_statisticsVariant, 11);
    EXPECT_EQ(slotText(1), "0");
    EXPECT_EQ(slotText(3), "0%");
    press(kRight);
    // Stepping right from the last game, 11, wraps to 0, and the tap on the left side wraps back
    // to 11.
    EXPECT_EQ(f.cGame_s_statisticsVariant, 0);
    tapAt(140, 90);
    EXPECT_EQ(f.cGame_s_statisticsVariant, 11);
    // 12 is past the twelve games, so the page opens on the first one.
    f.cGame_s_selectedVariant = 12;
    openPage(cGame::kStatisticsPage);
    EXPECT_EQ(f.cGame_s_statisticsVariant, 0);
    EXPECT_EQ(slotText(9), "Klondike");
}

TEST_F(TextPagesTest, ThePageKindsWithoutStepsShowTheirData)
{
    StaticFields& f = ::statics();
    f.cGame_s_selectedVariant = 0;
    cGame::loadChallengeFlags();
    // Bits 0 and 2 are set. Elements 11 and 31 follow bit 0, and 12 and 32 follow bit 1: a set bit
    // hides the first of its pair and shows the second.
    f.cGame_s_challengeBits->data()[0] = 0b101;
    openPage(cGame::kChallengeList);
    EXPECT_EQ(slotText(9), "Klondike");
    EXPECT_EQ(f.cGame_s_textHeight, 864);
    // Loading an element overwrites one shared static, so the flag has to be read right after each
    // load.
    auto visible = [](std::int32_t id) {
        cGame::loadLayoutElement(cGame::LAYOUT_CHALLENGES, id);
        return ::statics().cGame_s_elemVisible;
    };
    EXPECT_EQ(std::vector<bool>({visible(11), visible(31), visible(12), visible(32)}),
              std::vector<bool>({false, true, true, false}));
    // This page has no steps, so the key must leave the title as it is.
    press(kRight);
    EXPECT_EQ(slotText(9), "Klondike");

    // Cell 0 of the gallery holds piece 21: world 1, pair 4 (slot 6).
    f.cGame_s_cursorPile = f.cGame_s_cursorCard = 0;
    // Marks the piece before the page opens, because the text is built from this array on opening.
    f.cGame_s_puzzlePieces->data()[21] = 2;
    openPage(cGame::kPiecePage);
    EXPECT_EQ(slotText(9), "Piece 1");
    const std::string world = logTextOf(cGame::getString(532));
    EXPECT_NE(pageText().find(world), std::string::npos) << pageText();
    press(kRightSoftkey);
    // The piece page goes back to the main menu, while the day page returns to the extras menu.
    EXPECT_TRUE(framesUntil(STATE_MAIN_MENU, 4));
}

TEST_F(TextPagesTest, TheCalendarAndTheDayPageLookAsTheirGoldenFrames)
{
    StaticFields& f = ::statics();
    // Records two won games of Klondike and one lost game of Golf, so the day page has a block for
    // each game to draw.
    for (const std::int32_t variant : {STATE_KLONDIKE, STATE_GOLF, STATE_KLONDIKE}) {
        f.cGame_s_state = variant;
        cGame::recordGamePlayed(variant, false);
        f.cGame_s_state = variant == STATE_GOLF ? STATE_GAME_LOST : STATE_GAME_WON;
        cGame::recordGamePlayed(variant, variant != STATE_GOLF);
    }
    openPage(cGame::kDayPage);
    expectGolden("day-page");
    press(kLeftSoftkey);
    ASSERT_TRUE(framesUntil(STATE_CALENDAR, 4));
    // One more frame runs after the state change before the calendar's picture is compared.
    frames(1);
    expectGolden("calendar");
}

}  // namespace
