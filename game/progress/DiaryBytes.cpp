/*
 * Reads and writes diary records byte by byte and decides whether a stored record can be used. The
 * short and int accessors are built on the byte ones, so one bounds check in each direction covers
 * them all. soundRecordLength combines the shape, date and entry checks, and its result doubles as
 * the step to the next record. The comment generator keeps its state in s_diaryDraw, and the store
 * functions write the arrays held in the statics at their full length.
 */
#include "game/progress/DiaryBytes.h"

#include "game/core/States.h"
#include "game/core/cGame.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

namespace diary {

namespace {

constexpr std::int32_t kKeyAt = 1;
constexpr std::int32_t kCountAt = 7;
constexpr std::int32_t kLongestRecord =
    Diary::kEntriesAt + Diary::kEntryBytes * Diary::kMostEntries;  // 50

bool keySound(std::int32_t key)
{
    // The year is the lowest byte and passes with any value. 5 January 2025 is 0x000500E9: month
    // 0, day 5. Day 0 passes too, which a fresh history relies on at the first of a month.
    const std::int32_t month = (key >> 8) & 0xFF;
    const std::int32_t day = (key >> 16) & 0xFFFF;
    return month <= 11 && day <= 31;
}

bool entriesSound(const ByteArray* bytes, std::int32_t at, std::int32_t count)
{
    // One bit for each variant state, 20 at bit 0 up to 33 at bit 13; a bit met twice is a
    // duplicate entry. The range check comes before the shift, so the shift distance stays within
    // the word.
    std::uint32_t seen = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t variant = byteAt(bytes, at + Diary::kEntriesAt + Diary::kEntryBytes * i);
        if (variant < STATE_VARIANT_FIRST || variant > STATE_BONUS_ROUND) return false;
        const std::uint32_t bit = std::uint32_t{1} << (variant - STATE_VARIANT_FIRST);
        if ((seen & bit) != 0) return false;
        seen |= bit;
    }
    return true;
}

}  // namespace

std::int32_t byteAt(const ByteArray* bytes, std::int32_t at)
{
    if (bytes == nullptr || !bytes->inBounds(at)) return 0;
    // The array holds signed bytes; without the cast a count of 200 would read as -56.
    return static_cast<std::uint8_t>(bytes->data()[at]);
}

std::int32_t shortAt(const ByteArray* bytes, std::int32_t at)
{
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::int32_t intAt(const ByteArray* bytes, std::int32_t at)
{
    const std::uint32_t high = static_cast<std::uint32_t>(shortAt(bytes, at));
    return static_cast<std::int32_t>(high << 16 |
                                     static_cast<std::uint32_t>(shortAt(bytes, at + 2)));
}

void putByte(ByteArray* bytes, std::int32_t at, std::int32_t value)
{
    if (bytes == nullptr || !bytes->inBounds(at)) return;
    bytes->data()[at] = static_cast<std::int8_t>(value);
}

void putShort(ByteArray* bytes, std::int32_t at, std::int32_t value)
{
    // putByte keeps the low eight bits, so -1 is written as FF FF and shortAt reads it back as
    // 65535.
    putByte(bytes, at, value >> 8);
    putByte(bytes, at + 1, value);
}

void putInt(ByteArray* bytes, std::int32_t at, std::int32_t value)
{
    putShort(bytes, at, value >> 16);
    putShort(bytes, at + 2, value);
}

std::int32_t soundRecordLength(const ByteArray* bytes, std::int32_t at, std::int32_t end)
{
    // The eight head bytes must lie before end, since the length and the entry count are read from
    // them next.
    if (bytes == nullptr || at < 0 || at + Diary::kEntriesAt > end || end > bytes->m_length) {
        return 0;
    }
    const std::int32_t length = byteAt(bytes, at) + 1;
    const std::int32_t count = byteAt(bytes, at + kCountAt);
    // Byte 0 and the entry count must agree: two entries take 8 + 3 x 2 = 14 bytes, so byte 0 is
    // 13. The limit also holds the count to 14 before the entries are walked.
    const bool shaped = length >= Diary::kEntriesAt && length <= kLongestRecord &&
                        length == Diary::kEntriesAt + Diary::kEntryBytes * count;
    if (!shaped || at + length > end || !keySound(intAt(bytes, at + kKeyAt))) return 0;
    return entriesSound(bytes, at, count) ? length : 0;
}

ByteArray* copyRecord(const ByteArray* from, std::int32_t at, std::int32_t recordLength,
                      std::int32_t length)
{
    ByteArray* copy = newByteArray(length);
    if (copy == nullptr) return nullptr;
    for (std::int32_t i = 0; i < recordLength && i < length; ++i) {
        putByte(copy, i, byteAt(from, at + i));
    }
    return copy;
}

std::int32_t drawComment(std::int32_t count)
{
    std::int32_t& state = statics().cGame_s_diaryDraw;
    // Computed unsigned so that the product wraps; the draw then takes the upper half, as the low
    // bits of such a generator repeat after short cycles.
    state = static_cast<std::int32_t>(static_cast<std::uint32_t>(state) * 1103515245U + 12345U);
    return count > 0 ? static_cast<std::int32_t>((static_cast<std::uint32_t>(state) >> 16) %
                                                 static_cast<std::uint32_t>(count))
                     : 0;
}

void seedCommentDraws()
{
    const StaticFields& s = statics();
    statics().cGame_s_diaryDraw = s.cGame_s_todayKey ^ static_cast<std::int32_t>(s.cGame_s_nowTick);
}

void storeToday()
{
    ByteArray* record = statics().cGame_s_todayRecord;
    if (record == nullptr) return;
    cGame::writeRecordStore(getStringConstant(kTodayStore), record, 0, record->m_length);
}

void storeHistory()
{
    ByteArray* history = statics().cGame_s_diaryHistory;
    if (history == nullptr) return;
    cGame::writeRecordStore(getStringConstant(kHistoryStore), history, 0, history->m_length);
}

void storeReserved()
{
    ByteArray* reserved = statics().cGame_s_diaryReserved;
    if (reserved == nullptr) return;
    cGame::writeRecordStore(getStringConstant(kReservedStore), reserved, 0, reserved->m_length);
}

}  // namespace diary
