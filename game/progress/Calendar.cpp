/*
 * Lets the player pick a day from a month grid and return with it to the text viewer. Keys go
 * through stepCalendarDay, which may cross into another month, while a tap goes through
 * updateCalendarGrid and stays in the shown one. Both change the shown date in the static fields,
 * rebuild the day page and ask for a repaint. setCalendarMonth derives the month's length and
 * first weekday, which the stepping, the tap test and the painting all rely on, so it must run
 * after each change of month or year.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/util/Calendar.h"

#include <algorithm>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kLayout = cGame::LAYOUT_CALENDAR;
constexpr std::int32_t kFirstHead = 19;
constexpr std::int32_t kFirstHeadText = 519;
constexpr std::int32_t kWeekDays = 7;
constexpr std::int32_t kSelectSoftkey = 1;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kActionLeft = 3;
constexpr std::int32_t kActionRight = 4;
// No month is shorter than 28 days, so a step of this size crosses at most one month border, which
// is all stepCalendarDay handles.
constexpr std::int32_t kMostStep = 28;
// Months count from 0, so December is 11.
constexpr std::int32_t kFebruary = 1;

// The grid as painted: 92 x 48 cells from (69, 142), seven columns and six rows.
constexpr std::int32_t kGridX = 69;
constexpr std::int32_t kGridY = 142;
constexpr std::int32_t kCellW = 92;
constexpr std::int32_t kCellH = 48;
constexpr std::int32_t kGridW = kCellW * kWeekDays;
constexpr std::int32_t kGridH = kCellH * 6;
constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kCellColour = 0x2A0E45;
constexpr std::int32_t kFrameColour = 0xFFFFFF;
constexpr std::int32_t kTodayPalette = 2;

StaticFields& f() { return statics(); }

bool leapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t monthLength(std::int32_t year, std::int32_t month)
{
    const ByteArray* days = f().cGame_s_daysInMonth;
    const std::int32_t length = days != nullptr && days->inBounds(month) ? days->data()[month] : 31;
    return length + (month == kFebruary && leapYear(year) ? 1 : 0);
}

// The weekday of the shown month's 1st from the calendar object, 0 Sunday .. 6.
std::int32_t firstWeekday()
{
    const StaticFields& s = f();
    java_util_Calendar* calendar = s.cGame_s_calendar;
    if (calendar == nullptr) return 0;
    calendar->set(java_util_Calendar::kYear, s.cGame_s_shownYear);
    calendar->set(java_util_Calendar::kMonth, s.cGame_s_shownMonth);
    // Day 1 is set before the weekday is read, so a day left in the object, such as 31, can't push
    // a short month into the next. The shared calendar object stays on this date afterwards.
    calendar->set(java_util_Calendar::kDate, 1);
    // The calendar counts Sunday as 1. The clamp keeps the column valid even if the read fails,
    // and the pending exception is then dropped.
    const std::int32_t weekday = calendar->get(java_util_Calendar::kDayOfWeek) - 1;
    clearPendingException();
    return std::clamp(weekday, 0, kWeekDays - 1);
}

void backToViewer(bool today)
{
    StaticFields& s = f();
    if (today) {
        s.cGame_s_shownYear = s.cGame_s_todayYear;
        s.cGame_s_shownMonth = s.cGame_s_todayMonth;
        s.cGame_s_shownDay = s.cGame_s_todayDay;
    }
    cGame::setState(STATE_TEXT_VIEWER, false, true);
}

// Left and right repeat while held and move one day; up and down need a fresh press and move one
// week. 0 means no step.
std::int32_t stepAsked()
{
    if (cGame::isActionRepeated(kActionLeft)) return -1;
    if (cGame::isActionRepeated(kActionRight)) return 1;
    if (cGame::isActionPressed(kActionUp)) return -kWeekDays;
    if (cGame::isActionPressed(kActionDown)) return kWeekDays;
    return 0;
}

struct Cell {
    std::int32_t column;
    std::int32_t row;
};

// With the 1st on weekday 3, day 12 is at 3 + 12 - 1 = 14, so column 0 of row 2. The largest value
// is 6 + 31 - 1 = 36, in row 5, so six rows are enough.
Cell cellOf(std::int32_t day)
{
    const std::int32_t at = f().cGame_s_firstWeekday + day - 1;
    return {at % kWeekDays, at / kWeekDays};
}

void paintDay(Graphics* g, ASpriteEx* font, std::int32_t day)
{
    const StaticFields& s = f();
    const Cell cell = cellOf(day);
    const std::int32_t x = kCellW * cell.column + 113;
    const std::int32_t y = 160 + kCellH * cell.row;
    // The fill starts at the cell's left edge, 113 - 44 = 69, and is 4 pixels smaller than the
    // cell each way, which leaves the gaps between the days.
    cGame::fillRectColor(g, kCellColour, x - 44, y - 16, 88, 44);
    const bool today =
        cGame::dateKey(s.cGame_s_shownYear, s.cGame_s_shownMonth, day) == s.cGame_s_todayKey;
    const std::int32_t palette = today && font->m_paletteCount > kTodayPalette ? kTodayPalette : 0;
    font->m_currentPalette = palette;
    font->drawStringAnchored(g, String::valueOf(day), x, y + 6,
                             Graphics::HCENTER | Graphics::VCENTER);
    // The font sprite is shared, so the palette goes back to 0 for whatever is drawn with it next.
    font->m_currentPalette = 0;
    if (day != s.cGame_s_shownDay) return;
    g->setColor(kFrameColour);
    // Two outlines, one pixel inside the other, make a frame two pixels thick.
    g->drawRect(x - 38, y - 18, 83, 39);
    g->drawRect(x - 37, y - 17, 81, 37);
}

}  // namespace

void TextPages::setCalendarMonth(std::int32_t month)
{
    StaticFields& s = f();
    s.cGame_s_shownMonth = month;
    s.cGame_s_monthDays = monthLength(s.cGame_s_shownYear, month);
    // A day of 0 or less comes from a backward step and counts from the end of the new month: 3
    // March less 7 is -4, and -4 + 28 gives 24 February.
    if (s.cGame_s_shownDay <= 0) s.cGame_s_shownDay += s.cGame_s_monthDays;
    s.cGame_s_shownDay = std::clamp(s.cGame_s_shownDay, 1, s.cGame_s_monthDays);
    s.cGame_s_firstWeekday = firstWeekday();
}

void TextPages::stepCalendarDay(std::int32_t n)
{
    StaticFields& s = f();
    s.cGame_s_shownDay += std::clamp(n, -kMostStep, kMostStep);
    std::int32_t month = s.cGame_s_shownMonth;
    if (s.cGame_s_shownDay <= 0) {
        month = month == 0 ? 11 : month - 1;
        if (month == 11) --s.cGame_s_shownYear;
    } else if (s.cGame_s_shownDay > s.cGame_s_monthDays) {
        // Takes off the length of the month being left, so this must happen before
        // setCalendarMonth replaces cGame_s_monthDays: 28 January plus 7 is 35, and 35 - 31 gives
        // 4 February.
        s.cGame_s_shownDay -= s.cGame_s_monthDays;
        month = month == 11 ? 0 : month + 1;
        if (month == 0) ++s.cGame_s_shownYear;
    }
    // The year is already adjusted here, as February's length and the first weekday depend on it.
    setCalendarMonth(month);
    cGame::buildDayPage();
    s.cGame_s_backgroundDirty = true;
}

void TextPages::initCalendar()
{
    StaticFields& s = f();
    cGame::setSoftkeys(kSelectSoftkey, kBackSoftkey);
    for (std::int32_t i = 0; i < kWeekDays; ++i) {
        element::setTextId(kLayout, kFirstHead + i, kFirstHeadText + i);
    }
    setCalendarMonth(s.cGame_s_shownMonth);
    cGame::buildDayPage();
    s.cGame_s_backgroundDirty = true;
}

void TextPages::updateCalendar()
{
    if (cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
        cGame::isActionPressed(cGame::kActionSelect)) {
        // The left softkey or select keeps the chosen day, while the right softkey puts today's
        // date back.
        return backToViewer(false);
    }
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) return backToViewer(true);
    if (const std::int32_t step = stepAsked(); step != 0) return stepCalendarDay(step);
    updateCalendarGrid();
}

void TextPages::updateCalendarGrid()
{
    StaticFields& s = f();
    const std::int32_t x = s.cGame_s_touchReleaseX;
    const std::int32_t y = s.cGame_s_touchReleaseY;
    // A release outside the grid is left unconsumed. The value -1, meaning no release, also falls
    // outside.
    if (x < kGridX || x >= kGridX + kGridW || y < kGridY || y >= kGridY + kGridH) return;
    s.cGame_s_touchReleaseX = s.cGame_s_touchReleaseY = -1;
    // The reverse of cellOf: a release at (345, 200) is row 1, column 3, so cell 10, and with the
    // 1st on weekday 3 that is day 8. Blank cells give a day below 1 or past the month's end.
    const std::int32_t cell = (y - kGridY) / kCellH * kWeekDays + (x - kGridX) / kCellW;
    const std::int32_t day = cell - s.cGame_s_firstWeekday + 1;
    if (day < 1 || day > s.cGame_s_monthDays || day == s.cGame_s_shownDay) return;
    s.cGame_s_shownDay = day;
    cGame::buildDayPage();
    s.cGame_s_backgroundDirty = true;
}

void TextPages::paintCalendar(Graphics* g)
{
    const StaticFields& s = f();
    if (g == nullptr) return;
    cGame::paintPlainBackground(g);
    cGame::paintLayout(g, kLayout, 0, 0);
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font == nullptr) return;
    for (std::int32_t day = 1; day <= s.cGame_s_monthDays; ++day) paintDay(g, font, day);
}
