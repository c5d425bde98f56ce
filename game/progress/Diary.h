#pragma once

#include <cstdint>

class String;

// The diary of daily play: today's record (which variants were played, games counted and won,
// and a comment picked from the day's win rate) in its own store, and the history of earlier
// days. A start on a new day appends the old record to the history and opens a fresh one.
// cGame's methods; cGame takes them by inheritance. Main thread only.
//
// DayRecord (today's: byte[100], stored whole; big-endian): byte 0 the index of the record's
// last byte, 7 + 3 x entries; bytes 1..4 the date key; 5..6 the comment's text id; 7 the entry
// count; then per entry the variant state (20..33), games won and games counted, each byte
// unsigned and saturating at 255. At most 14 entries, one per variant; the bytes past the last
// index are zero.
// DiaryHistory (byte[1000]): bytes 0..1 the used length (the bytes in use after this field),
// 2..3 the day count, then the day records copied whole, oldest first.
//
// Invariants, which the readers restore on damaged stores (one log line each): every record
// lies inside the used length, which is at most 998, the day count is the number of records,
// and each record is sound (last index 7..49 agreeing with its entry count, distinct variants
// 20..33, month 0..11, day 0..31). A damaged today record counts as missing; a damaged history
// keeps its sound beginning.
struct Diary {
    static constexpr std::int32_t kTodayBytes = 100;
    static constexpr std::int32_t kHistoryBytes = 1000;
    static constexpr std::int32_t kReservedBytes = 64;
    static constexpr std::int32_t kHistoryHead = 4;
    static constexpr std::int32_t kMostUsed = kHistoryBytes - 2;
    static constexpr std::int32_t kEntriesAt = 8;
    static constexpr std::int32_t kEntryBytes = 3;
    static constexpr std::int32_t kMostEntries = 14;
    static constexpr std::int32_t kEmptyLastIndex = 7;

    // (year AND 0xFF) | month << 8 | day << 16; month 0..11.
    static constexpr std::int32_t dateKey(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        return (year & 0xFF) | month << 8 | day << 16;
    }

    // At the first-time initialisation: a record of an earlier day moves into the history; a
    // record of another day (or none) gives a fresh today record with comment 477..481.
    static void rollDiaryDay();
    // The stored history, or a fresh one holding the day before today (comment 507); then the
    // reserved record.
    static void loadDiaryHistory();
    static void loadDiaryReserved();
    // A game of the variant state on today's record: a deal's start (won false, outside the
    // end states) counts it; an end adds a win when won and counts a deal its start did not
    // count, so every deal is counted once. The comment is picked again and the record stored.
    static void recordGamePlayed(std::int32_t variant, bool won);
    // Today's record or the history record at s_foundDayPos: with text, the summary and the
    // record's comment into s_daySummary and s_dayComment; without (today only), a comment for
    // the day's win rate is written into the record, which is stored.
    static void summariseDay(bool today, bool withText);
    // Kind 1: 477..481; kind 2 by the percent clamped to 0..100: 482.. at 0, 487.. at 1..35,
    // 492.. at 36..99, 502.. at 100; -1 (no comment) for any other kind.
    static std::int32_t pickDiaryComment(std::int32_t kind, std::int32_t percent);
    // The first history record of the key: s_foundDayPos is its offset.
    static bool findHistoryDay(std::int32_t key);
    // The shown date's page: its date on the viewer and the calendar, its comment and summary
    // as the page text, laid out.
    static void buildDayPage();
    // "January 5, 2025" for the shown date.
    static String* formatDiaryDate();
    // Before the day page opens: the history loaded and today shown.
    static void prepareDayPage();
};
