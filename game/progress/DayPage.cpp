/*
 * Turns the shown date into the diary page. Building starts by deriving the shown key, which
 * selects today's record, a history record or nothing; the chosen record fills s_daySummary and
 * s_dayComment, and these two are then joined into s_textPage and laid out. The history has to be
 * in memory by then, so preparing the page comes before building it.
 */
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

namespace {

constexpr std::int32_t kMonthNames = 465;
constexpr std::int32_t kWeekdayNames = 652;  // Saturday first: (first weekday + day) mod 7
constexpr std::int32_t kSpace = 98;
constexpr std::int32_t kComma = 32;
constexpr std::int32_t kDateSlot = 9;
constexpr std::int32_t kViewerDate = 3;
constexpr std::int32_t kCalendarDate = 26;
constexpr std::int32_t kCalendarWeekday = 6;

StaticFields& f() { return statics(); }

void showDate()
{
    const StaticFields& s = f();
    String* date = cGame::formatDiaryDate();
    element::setText(cGame::LAYOUT_TEXT_VIEWER, kViewerDate, kDateSlot, date);
    element::setText(cGame::LAYOUT_CALENDAR, kCalendarDate, kDateSlot, date);
    // With s_firstWeekday 3 and day 5 the sum is 8 and the remainder 1, so text 653 is shown.
    const std::int32_t weekday = (s.cGame_s_firstWeekday + s.cGame_s_shownDay) % 7;
    element::setTextId(cGame::LAYOUT_CALENDAR, kCalendarWeekday, kWeekdayNames + weekday);
}

void summariseShownDay()
{
    StaticFields& s = f();
    if (s.cGame_s_shownKey == s.cGame_s_todayKey) {
        cGame::summariseDay(true, true);
    } else if (cGame::findHistoryDay(s.cGame_s_shownKey)) {
        cGame::summariseDay(false, true);
    } else {
        // Without a record both fields are cleared, or the page would repeat the day built before
        // it.
        s.cGame_s_daySummary = nullptr;
        s.cGame_s_dayComment = -1;
    }
}

String* pageText()
{
    const StaticFields& s = f();
    StringBuffer* text = newStringBuffer(128);
    if (text == nullptr) return nullptr;
    if (s.cGame_s_dayComment >= 0) text->append(cGame::getString(s.cGame_s_dayComment));
    if (s.cGame_s_daySummary != nullptr) text->append(s.cGame_s_daySummary);
    return text->toString();
}

}  // namespace

void Diary::buildDayPage()
{
    StaticFields& s = f();
    s.cGame_s_shownKey = dateKey(s.cGame_s_shownYear, s.cGame_s_shownMonth, s.cGame_s_shownDay);
    summariseShownDay();
    showDate();
    s.cGame_s_textPage = pageText();
    cGame::layoutTextPage();
}

String* Diary::formatDiaryDate()
{
    const StaticFields& s = f();
    // Months count from 0, so January is text 465 and December 476.
    StringBuffer* text = newStringBuffer(cGame::getString(kMonthNames + s.cGame_s_shownMonth));
    if (text == nullptr) return nullptr;
    return text->append(getStringConstant(kSpace))
        ->append(s.cGame_s_shownDay)
        ->append(getStringConstant(kComma))
        ->append(s.cGame_s_shownYear)
        ->toString();
}

void Diary::prepareDayPage()
{
    StaticFields& s = statics();
    cGame::loadDiaryHistory();
    s.cGame_s_shownYear = s.cGame_s_todayYear;
    s.cGame_s_shownMonth = s.cGame_s_todayMonth;
    s.cGame_s_shownDay = s.cGame_s_todayDay;
}
