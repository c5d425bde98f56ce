/*
 * Counts games into today's record and turns a day record into its summary, win rate and comment.
 * A counted game finds or appends its variant's entry, then goes through summariseDay, which picks
 * a comment for the new rate and stores the record. For display the same method reads today's
 * record at offset 0 or a history record at s_foundDayPos, so findHistoryDay has to succeed before
 * a history day is summarised.
 */
#include "game/core/cGame.h"
#include "game/progress/DiaryBytes.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>

namespace {

using namespace diary;

constexpr std::int32_t kKeyAt = 1;
constexpr std::int32_t kCommentAt = 5;
constexpr std::int32_t kCountAt = 7;
constexpr std::int32_t kWonAt = 1;
constexpr std::int32_t kCountedAt = 2;
constexpr std::int32_t kMostCount = 255;
constexpr std::int32_t kDaysAt = 2;
constexpr std::int32_t kUsedAt = 0;
constexpr std::int32_t kComments = 5;
constexpr std::int32_t kDayComment = 2;

// The summary's pieces: string constants and texts.
constexpr std::int32_t kLineBreak = 111;
constexpr std::int32_t kNameBreak = 122;
constexpr std::int32_t kEmpty = 46;
constexpr std::int32_t kPercentSign = 95;
constexpr std::int32_t kPlayedText = 257;
constexpr std::int32_t kWonText = 258;
constexpr std::int32_t kNameOffset = 4;  // text variant - 4 names the variant state

StaticFields& f() { return statics(); }

std::int32_t entryAt(std::int32_t i) { return Diary::kEntriesAt + Diary::kEntryBytes * i; }

std::int32_t percentOf(std::int32_t wins, std::int32_t games)
{
    // A day or variant without counted games has rate 0, which also avoids the division by zero.
    if (games <= 0) return 0;
    // The division rounds down: 2 wins in 3 games give 66, and 1 win in 101 gives 0. The clamp
    // holds the result at 100 if a record carries more wins than games.
    return std::clamp(wins * 100 / games, 0, 100);
}

void addTo(ByteArray* record, std::int32_t at, std::int32_t by)
{
    // Stops at 255, since putByte would store 256 as 0 and the count would start over.
    putByte(record, at, std::min(byteAt(record, at) + by, kMostCount));
}

// The entry of the variant, appended (zero counts) when the record has none; -1 when full.
std::int32_t entryOf(ByteArray* record, std::int32_t variant)
{
    const std::int32_t count = byteAt(record, kCountAt);
    for (std::int32_t i = 0; i < count; ++i) {
        if (byteAt(record, entryAt(i)) == variant) return entryAt(i);
    }
    if (count >= Diary::kMostEntries) return -1;
    // A new entry changes three places that must agree, or soundRecordLength refuses the record at
    // the next start. With two entries present, the third goes to offset 14, the count becomes 3
    // and byte 0 becomes 17 - 1 = 16. The two counts of the new entry are already zero, as the
    // bytes past the last index are.
    putByte(record, entryAt(count), variant);
    putByte(record, kCountAt, count + 1);
    putByte(record, 0, entryAt(count + 1) - 1);
    return entryAt(count);
}

bool atDealEnd()
{
    const std::int32_t state = f().cGame_s_state;
    return state == STATE_GAME_WON || state == STATE_GAME_LOST;
}

struct DayTotals {
    std::int32_t games = 0;
    std::int32_t wins = 0;
};

DayTotals totalsOf(const ByteArray* record, std::int32_t at)
{
    DayTotals totals;
    // The cap keeps the walk within the longest record whatever the count byte says.
    const std::int32_t count = std::min(byteAt(record, at + kCountAt), Diary::kMostEntries);
    for (std::int32_t i = 0; i < count; ++i) {
        totals.wins += byteAt(record, at + entryAt(i) + kWonAt);
        totals.games += byteAt(record, at + entryAt(i) + kCountedAt);
    }
    return totals;
}

void appendEntry(StringBuffer* text, const ByteArray* record, std::int32_t entry)
{
    // The entry offset is absolute, so the same code serves today's record and one inside the
    // history.
    const std::int32_t variant = byteAt(record, entry);
    const std::int32_t games = byteAt(record, entry + kCountedAt);
    text->append(getStringConstant(kLineBreak))
        ->append(cGame::getString(variant - kNameOffset))
        ->append(getStringConstant(kNameBreak))
        ->append(cGame::getString(kPlayedText))
        ->append(games)
        ->append(getStringConstant(kEmpty))
        ->append(getStringConstant(kLineBreak))
        ->append(cGame::getString(kWonText))
        ->append(percentOf(byteAt(record, entry + kWonAt), games))
        ->append(getStringConstant(kPercentSign))
        ->append(getStringConstant(kLineBreak));
}

String* summaryOf(const ByteArray* record, std::int32_t at)
{
    StringBuffer* text = newStringBuffer(64);
    if (text == nullptr) return nullptr;
    const std::int32_t count = std::min(byteAt(record, at + kCountAt), Diary::kMostEntries);
    for (std::int32_t i = 0; i < count; ++i) appendEntry(text, record, at + entryAt(i));
    return text->toString();
}

}  // namespace

void Diary::recordGamePlayed(std::int32_t variant, bool won)
{
    StaticFields& s = f();
    ByteArray* record = s.cGame_s_todayRecord;
    const std::int32_t entry = record != nullptr ? entryOf(record, variant) : -1;
    if (entry < 0) return;
    const bool end = atDealEnd();
    // A start adds 1 and sets s_dealCounted; the end of that deal finds it set and adds nothing,
    // then clears it. An end with the flag clear adds the game itself, so its win never lacks a
    // counted game.
    if (!end || !s.cGame_s_dealCounted) addTo(record, entry + kCountedAt, 1);
    if (won && end) addTo(record, entry + kWonAt, 1);
    s.cGame_s_dealCounted = !end;
    summariseDay(true, false);
}

void Diary::summariseDay(bool today, bool withText)
{
    StaticFields& s = f();
    const ByteArray* record = today ? s.cGame_s_todayRecord : s.cGame_s_diaryHistory;
    // Today's record stands alone in its array, so its fields start at 0; a history record's start
    // at the offset found last.
    const std::int32_t at = today ? 0 : s.cGame_s_foundDayPos;
    if (record == nullptr) return;
    if (withText) {
        s.cGame_s_daySummary = summaryOf(record, at);
        // The cast restores the sign: a stored FF FF reads as 65535 and becomes -1, which the page
        // takes as no comment.
        s.cGame_s_dayComment = static_cast<std::int16_t>(shortAt(record, at + kCommentAt));
        return;
    }
    if (!today) return;
    const DayTotals totals = totalsOf(record, 0);
    const std::int32_t comment =
        pickDiaryComment(kDayComment, percentOf(totals.wins, totals.games));
    // The comment goes into the record before it is stored, so the new counts and the comment that
    // fits them are written together.
    putShort(s.cGame_s_todayRecord, kCommentAt, comment);
    s.cGame_s_dayComment = comment;
    storeToday();
}

std::int32_t Diary::pickDiaryComment(std::int32_t kind, std::int32_t percent)
{
    percent = std::clamp(percent, 0, 100);
    std::int32_t base = -1;
    if (kind == 1) {
        base = 477;
    } else if (kind == kDayComment) {
        // Each base begins a group of five texts. One win in three games is 33 percent, giving
        // base 487 and, with a draw of 0..4, text 487..491. Because the rate is rounded down, a
        // day with a win can still fall in the group for 0.
        base = percent == 0 ? 482 : percent <= 35 ? 487 : percent <= 99 ? 492 : 502;
    }
    return base < 0 ? -1 : base + drawComment(kComments);
}

// Every step moves past a whole record inside the used length, so the walk ends.
bool Diary::findHistoryDay(std::int32_t key)
{
    StaticFields& s = f();
    const ByteArray* history = s.cGame_s_diaryHistory;
    // The used length leaves out its own two bytes, hence the + 2. A null history reads as zeros,
    // so there are no days to walk and the result is false.
    const std::int32_t end = std::min(shortAt(history, kUsedAt) + 2, Diary::kHistoryBytes);
    const std::int32_t days = shortAt(history, kDaysAt);
    std::int32_t at = Diary::kHistoryHead;
    for (std::int32_t day = 0, length;
         day < days && (length = soundRecordLength(history, at, end)) > 0; ++day, at += length) {
        // The offset is set on a hit alone; after a miss it still points at the record found
        // earlier.
        if (intAt(history, at + kKeyAt) == key) {
            s.cGame_s_foundDayPos = at;
            return true;
        }
    }
    return false;
}
