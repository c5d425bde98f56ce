/*
 * Loads the diary's stores, repairs what they hold and moves a finished day into the history. Each
 * start seeds the comment draws and reads today's record; if its key is not today's, the history
 * is loaded, the old record appended, the history and reserved record written, and a fresh day
 * begun. Later loads rebuild the history array from its store, so a change to it lasts only once
 * storeHistory has run. Helpers return null when an array can't be allocated, and the byte writers
 * and store functions accept that null.
 */
#include "game/core/cGame.h"
#include "game/progress/DiaryBytes.h"

#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <algorithm>

namespace {

using namespace diary;

constexpr std::int32_t kKeyAt = 1;
constexpr std::int32_t kCommentAt = 5;
constexpr std::int32_t kUsedAt = 0;
constexpr std::int32_t kDaysAt = 2;
constexpr std::int32_t kFreshKind = 1;
constexpr std::int32_t kDayBeforeComment = 507;
constexpr std::int32_t kOneDay = 1 << 16;

StaticFields& f() { return statics(); }

std::int32_t todayKey() { return f().cGame_s_todayKey; }

ByteArray* readStore(std::int32_t name)
{
    ByteArray* stored = cGame::readRecordStore(getStringConstant(name));
    // An exception left by the read is cleared here so that it does not reach later code; callers
    // take a null array as a missing store.
    clearPendingException();
    return stored;
}

// The stored today record in a fresh byte[100]; null when missing or not sound.
ByteArray* readToday()
{
    ByteArray* stored = readStore(kTodayStore);
    if (stored == nullptr) return nullptr;
    const std::int32_t end = std::min(stored->m_length, Diary::kTodayBytes);
    const std::int32_t length = soundRecordLength(stored, 0, end);
    if (length == 0) {
        logLine("store diarytoday: a record of %d bytes that is no sound day; a fresh day starts",
                stored->m_length);
        return nullptr;
    }
    // Copying only the sound length into a new array leaves zeros after the last entry, whatever
    // the store held there.
    return copyRecord(stored, 0, length, Diary::kTodayBytes);
}

ByteArray* freshDay(std::int32_t key, std::int32_t comment, std::int32_t length)
{
    ByteArray* day = newByteArray(length);
    if (day == nullptr) return nullptr;
    // Byte 0 is 7 because the record is just its eight head bytes; the entry count stays at the
    // new array's zero. The length passed in must therefore be at least 8.
    putByte(day, 0, Diary::kEmptyLastIndex);
    putInt(day, kKeyAt, key);
    putShort(day, kCommentAt, comment);
    return day;
}

// The history holding only the day before today.
ByteArray* freshHistory()
{
    ByteArray* history = newByteArray(Diary::kHistoryBytes);
    // Subtracting 1 << 16 lowers only the day part of the key. On the first of a month this gives
    // day 0 of the same month, which the soundness test accepts.
    ByteArray* day = freshDay(todayKey() - kOneDay, kDayBeforeComment, Diary::kEntriesAt);
    if (history == nullptr || day == nullptr) return nullptr;
    arraycopy(day, 0, history, Diary::kHistoryHead, Diary::kEntriesAt);
    // 10 is the two bytes of the day count plus the eight of the record, so the used part ends at
    // offset 12.
    putShort(history, kUsedAt, Diary::kEntriesAt + 2);
    putShort(history, kDaysAt, 1);
    return history;
}

// The sound records from the start of the stored history, in a fresh byte[1000]; the used
// length and the day count follow what was kept.
ByteArray* keptHistory(const ByteArray* stored)
{
    const std::int32_t used = std::min(shortAt(stored, kUsedAt), Diary::kMostUsed);
    const std::int32_t end = std::min(used + 2, stored->m_length);
    std::int32_t at = Diary::kHistoryHead;
    std::int32_t days = 0;
    // The walk goes by the records themselves, not by the stored day count, and stops at the first
    // one that is not sound. One empty day moves at from 4 to 12, matching a used length of 10.
    for (std::int32_t length; (length = soundRecordLength(stored, at, end)) > 0; at += length) {
        ++days;
    }
    if (at != shortAt(stored, kUsedAt) + 2 || days != shortAt(stored, kDaysAt)) {
        logLine(
            "store diaryhist: used length %d and %d days, of which %d bytes and %d days "
            "are sound; the rest is dropped",
            shortAt(stored, kUsedAt), shortAt(stored, kDaysAt), at - 2, days);
    }
    // The head is copied along with the records and then overwritten, since its stored numbers may
    // disagree with what was kept.
    ByteArray* history = copyRecord(stored, 0, at, Diary::kHistoryBytes);
    putShort(history, kUsedAt, at - 2);
    putShort(history, kDaysAt, days);
    return history;
}

// The oldest day leaves the history.
void dropOldestDay(ByteArray* history)
{
    const std::int32_t used = shortAt(history, kUsedAt);
    const std::int32_t length = byteAt(history, Diary::kHistoryHead) + 1;
    // With 24 bytes used and an oldest record of 8, the used part ends at 26 and 14 bytes remain
    // to move from offset 12 to 4. The ranges overlap, so the copy has to handle that.
    const std::int32_t rest = used + 2 - Diary::kHistoryHead - length;
    arraycopy(history, Diary::kHistoryHead + length, history, Diary::kHistoryHead, rest);
    // Clears the bytes the move left behind, offsets 18 to 25 in that example, so no stale copy of
    // a record stays past the used part.
    for (std::int32_t i = used + 2 - length; i < used + 2; ++i) putByte(history, i, 0);
    putShort(history, kUsedAt, used - length);
    putShort(history, kDaysAt, shortAt(history, kDaysAt) - 1);
}

// The record whole at the end of the history, after as many of the oldest days as it needs
// to fit within the 1000 bytes.
void appendDay(ByteArray* history, ByteArray* record)
{
    const std::int32_t length = byteAt(record, 0) + 1;
    // With 980 bytes used, a record of 20 would make 1000, over the limit of 998, so the oldest
    // day goes. A sound record has at most 50 bytes, so it fits at the latest when no days are
    // left.
    while (shortAt(history, kUsedAt) + length > Diary::kMostUsed && shortAt(history, kDaysAt) > 0) {
        dropOldestDay(history);
    }
    const std::int32_t at = shortAt(history, kUsedAt) + 2;
    arraycopy(record, 0, history, at, length);
    putShort(history, kUsedAt, at - 2 + length);
    putShort(history, kDaysAt, shortAt(history, kDaysAt) + 1);
}

void startToday()
{
    StaticFields& s = f();
    const std::int32_t comment = cGame::pickDiaryComment(kFreshKind, 0);
    s.cGame_s_todayRecord = freshDay(todayKey(), comment, Diary::kTodayBytes);
    storeToday();
}

}  // namespace

void Diary::rollDiaryDay()
{
    StaticFields& s = f();
    // Seeded before anything else, because startToday draws a comment.
    seedCommentDraws();
    ByteArray* stored = readToday();
    s.cGame_s_todayRecord = stored;
    // A record with today's key is continued as it is, and nothing is written. Any other key, even
    // a later one, counts as a finished day.
    if (stored != nullptr && intAt(stored, kKeyAt) == todayKey()) return;
    loadDiaryHistory();
    if (stored != nullptr && s.cGame_s_diaryHistory != nullptr) {
        appendDay(s.cGame_s_diaryHistory, stored);
    }
    // The history is written before startToday replaces the old record in its own store, so a stop
    // between the two writes does not lose that day.
    storeHistory();
    storeReserved();
    startToday();
}

void Diary::loadDiaryHistory()
{
    StaticFields& s = f();
    ByteArray* stored = readStore(kHistoryStore);
    // The used length and day count take four bytes; anything shorter has nothing to walk.
    if (stored != nullptr && stored->m_length < kHistoryHead) {
        logLine("store diaryhist: a record of %d bytes has no head; a fresh history starts",
                stored->m_length);
        stored = nullptr;
    }
    s.cGame_s_diaryHistory = stored != nullptr ? keptHistory(stored) : freshHistory();
    loadDiaryReserved();
}

void Diary::loadDiaryReserved()
{
    StaticFields& s = f();
    ByteArray* stored = readStore(kReservedStore);
    // Only the length is tested, not the content. A new array of zeros stays in memory until
    // storeReserved writes it.
    s.cGame_s_diaryReserved =
        hasLength(stored, kReservedBytes) ? stored : newByteArray(kReservedBytes);
}
