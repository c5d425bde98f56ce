#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The two screens over the saved progress: STATE_CALENDAR, a month grid on which the diary's
// day is picked, and STATE_TEXT_VIEWER, a scrolling page of one of four kinds
// (s_textPageKind): the diary's day page, a puzzle piece's page, a variant's challenge list and
// its statistics. cGame's methods; cGame takes them by inheritance. Main thread only.
//
// The shown date is s_shownYear, s_shownMonth (0..11) and s_shownDay (1..s_monthDays); the
// weekday of the month's first day is s_firstWeekday (0 Sunday .. 6).
struct TextPages {
    static constexpr std::int32_t LAYOUT_TEXT_VIEWER = 39;
    static constexpr std::int32_t LAYOUT_CALENDAR = 40;
    static constexpr std::int32_t LAYOUT_TEXT_AREA = 41;
    static constexpr std::int32_t LAYOUT_STATISTICS = 51;
    static constexpr std::int32_t LAYOUT_CHALLENGES = 54;

    static constexpr std::int32_t kDayPage = 0;
    static constexpr std::int32_t kPiecePage = 1;
    static constexpr std::int32_t kChallengeList = 2;
    static constexpr std::int32_t kStatisticsPage = 3;

    // The shown month becomes month of the shown year: its length, its first weekday, and a
    // day of 0 or less counted back from its end (a step back across the month's start).
    static void setCalendarMonth(std::int32_t month);
    // The shown day moves by n (clamped to -28..28, so at most one month), across the month's
    // and the year's ends; the day page follows.
    static void stepCalendarDay(std::int32_t n);

    // STATE_CALENDAR: the left softkey or select returns to the viewer, the right softkey too
    // with today shown; the arrows move a day or a week, a tap picks a day of the grid.
    static void initCalendar();
    static void updateCalendar();
    // A release on a grid cell that holds a day shows that day.
    static void updateCalendarGrid();
    static void paintCalendar(javax_microedition_lcdui_Graphics* g);

    // STATE_TEXT_VIEWER.
    static void initTextViewer();
    static void updateTextViewer();
    // The page text wrapped to the text area: its height, the largest scroll (at least 0) and
    // the scroll bar's thumb; the scroll back to 0.
    static void layoutTextPage();
    // Title, variant name and the six values of the variant in s_statisticsVariant.
    static void buildStatisticsPage();
    static void paintTextViewer(javax_microedition_lcdui_Graphics* g);
    // The step buttons' arrows of the kinds that step (the day and statistics pages).
    static void paintTextViewerArrows(javax_microedition_lcdui_Graphics* g);
};
