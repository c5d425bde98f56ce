/*
 * Runs the diary's day roll-over, deal counting, comment choice and history search over record
 * stores in a temporary folder, checking the static fields and the stored bytes. A test sets the
 * date, may seed a store with bytes of its own, then rolls the day: a stored record with today's
 * key is kept, an older one moves into the history. Deals played afterwards change today's record
 * and write it back. The date has to be set before the roll-over, because its key decides which of
 * the two happens. Today's record and the history's records share one layout, so the same readers
 * serve both through an offset.
 */
#include "game/progress/DiaryBytes.h"
#include "runtime/util/WallClock.h"
#include "tests/game/progress/ProgressFixture.h"

#include <cstdlib>
#include <ctime>

namespace {

// Indexes of the string constants that name the stores; the fixture makes 119 the name "#119".
constexpr std::int32_t kToday = 119;
constexpr std::int32_t kReserved = 120;
constexpr std::int32_t kHistory = 121;

// One variant's tally for a day. In a record each of the three values is one unsigned byte, in
// this order.
struct Entry {
    std::int32_t variant;
    std::int32_t won;
    std::int32_t counted;
    // Lets whole lists be compared, so the order of the entries is checked along with their
    // values.
    bool operator==(const Entry&) const = default;
};

class DiaryTest : public ProgressTest {
protected:
    // Sets date and key together, since the roll-over compares keys. Months count from 0: (2024,
    // 11, 31) is followed by (2025, 0, 1).
    static void setToday(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        StaticFields& f = ::statics();
        f.cGame_s_todayYear = year;
        f.cGame_s_todayMonth = month;
        f.cGame_s_todayDay = day;
        f.cGame_s_todayKey = cGame::dateKey(year, month, day);
    }

    // Reads the entries of the record that begins at the offset: the count at +7, then three bytes
    // each from +8. Nothing is checked against the record's length, so the record has to be sound.
    static std::vector<Entry> entries(const ByteArray* record, std::int32_t at = 0)
    {
        std::vector<Entry> list;
        for (std::int32_t i = 0; i < diary::byteAt(record, at + 7); ++i) {
            const std::int32_t e = at + 8 + 3 * i;
            list.push_back({diary::byteAt(record, e), diary::byteAt(record, e + 1),
                            diary::byteAt(record, e + 2)});
        }
        return list;
    }

    // The two comment bytes at +5 are taken as a signed 16-bit number.
    static std::int32_t comment(const ByteArray* record, std::int32_t at = 0)
    {
        return static_cast<std::int16_t>(diary::shortAt(record, at + 5));
    }

    // The history opens with two shorts, the used length at 0 and the day count at 2; its first
    // record begins at 4.
    static std::int32_t days() { return diary::shortAt(::statics().cGame_s_diaryHistory, 2); }
    // The used length leaves out its own two bytes but includes the day count: one day of 8 bytes
    // gives 2 + 8 = 10, and the data ends at index 12.
    static std::int32_t used() { return diary::shortAt(::statics().cGame_s_diaryHistory, 0); }

    // A deal of the variant from its start to its end, as the table and the end states call.
    static void playDeal(std::int32_t variant, bool won)
    {
        // Lowering the flag makes the start count the deal, so the end below may add only the win.
        StaticFields& f = ::statics();
        f.cGame_s_dealCounted = false;
        f.cGame_s_state = variant;
        cGame::recordGamePlayed(variant, false);
        endDeal(variant, won);
    }
    // The start of a deal and a lost end make the same call with false, so the end state has to be
    // in place before it.
    static void endDeal(std::int32_t variant, bool won)
    {
        ::statics().cGame_s_state = won ? STATE_GAME_WON : STATE_GAME_LOST;
        cGame::recordGamePlayed(variant, won);
    }

    // Every record of the history inside its used length, sound, as many as its day count.
    static void expectSoundHistory()
    {
        const ByteArray* history = ::statics().cGame_s_diaryHistory;
        ASSERT_NE(history, nullptr);
        ASSERT_EQ(history->m_length, 1000);
        ASSERT_LE(used(), 998);
        // The walk starts behind the two header shorts and goes from record to record by the
        // length each one reports.
        std::int32_t at = 4;
        std::int32_t walked = 0;
        while (at < used() + 2) {
            const std::int32_t length = diary::soundRecordLength(history, at, used() + 2);
            // A length of 0 would keep the walk in place forever, so the assertion also ends the
            // loop.
            ASSERT_GT(length, 0) << "record at " << at;
            at += length;
            ++walked;
        }
        // The last record has to end exactly where the used length says, with no gap and no part
        // of a record left over.
        EXPECT_EQ(at, used() + 2);
        EXPECT_EQ(walked, days());
    }
};

// A record of the key with entries, as the store holds it (byte[100]).
std::string dayBytes(std::int32_t key, std::int32_t comment, const std::vector<Entry>& list)
{
    // The array is always 100 bytes, more than a day needs: fourteen entries take 8 + 3 x 14 = 50.
    // The rest stays zero.
    std::string bytes(100, '\0');
    // Byte 0 is the index of the record's last byte, not its length: two entries give 13 for a
    // record of 14 bytes.
    bytes[0] = static_cast<char>(7 + 3 * list.size());
    // The key goes in with its highest byte first, by shifts of 24, 16, 8 and 0.
    for (std::int32_t i = 0; i < 4; ++i) bytes[1 + i] = static_cast<char>(key >> (24 - 8 * i));
    bytes[5] = static_cast<char>(comment >> 8);
    bytes[6] = static_cast<char>(comment);
    bytes[7] = static_cast<char>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        bytes[8 + 3 * i] = static_cast<char>(list[i].variant);
        bytes[9 + 3 * i] = static_cast<char>(list[i].won);
        bytes[10 + 3 * i] = static_cast<char>(list[i].counted);
    }
    return bytes;
}

// With no stored record the roll-over still gives the history one empty day and today a fresh
// record with a comment.
TEST_F(DiaryTest, AFirstStartMakesTheDayBeforeAndAFreshToday)
{
    struct Case {
        std::int32_t year, month, day;
        // The made-up day is the day number less one, without stepping back into the month before:
        // 1 January gives day 0 of January.
        std::int32_t madeUpDay;
    };
    for (const Case c : {Case{2025, 0, 1, 0}, Case{2024, 2, 1, 0}, Case{2026, 11, 19, 18}}) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        // Both stores are emptied for each date; otherwise the second date would archive the first
        // one's record.
        cGame::clearRecordStore(constant(kToday));
        cGame::clearRecordStore(constant(kHistory));
        setToday(c.year, c.month, c.day);
        cGame::rollDiaryDay();
        const ByteArray* history = ::statics().cGame_s_diaryHistory;
        EXPECT_EQ(days(), 1);
        EXPECT_EQ(used(), 10);
        EXPECT_EQ(diary::intAt(history, 5), cGame::dateKey(c.year, c.month, c.madeUpDay));
        EXPECT_EQ(comment(history, 4), 507);
        EXPECT_TRUE(entries(history, 4).empty());
        const std::string today = stored(kToday);
        ASSERT_EQ(today.size(), 100u);
        EXPECT_EQ(diary::intAt(::byteArrayOf(today), 1), ::statics().cGame_s_todayKey);
        // The id is drawn from the five that start at 477, so only the range can be checked.
        EXPECT_GE(comment(::byteArrayOf(today)), 477);
        EXPECT_LE(comment(::byteArrayOf(today)), 481);
        EXPECT_EQ(stored(kHistory).size(), 1000u);
        EXPECT_EQ(stored(kReserved), std::string(64, '\0'));
    }
}

TEST_F(DiaryTest, ARestartKeepsTodayAndTheNextDayArchivesIt)
{
    setToday(2024, 11, 31);
    cGame::rollDiaryDay();
    playDeal(STATE_KLONDIKE, true);
    const std::string played = stored(kToday);

    // Rolling again on the same date stands for a restart: the stored record has today's key and
    // must come back byte for byte.
    cGame::rollDiaryDay();
    EXPECT_EQ(stored(kToday), played);
    EXPECT_EQ(entries(::statics().cGame_s_todayRecord), (std::vector<Entry>{{20, 1, 1}}));

    setToday(2025, 0, 1);
    cGame::rollDiaryDay();
    EXPECT_TRUE(entries(::statics().cGame_s_todayRecord).empty());
    EXPECT_EQ(days(), 2);
    // The made-up day left 10 in use; the archived day adds 8 bytes and 3 for its single entry.
    EXPECT_EQ(used(), 10 + 11);
    const ByteArray* history = ::statics().cGame_s_diaryHistory;
    EXPECT_EQ(entries(history, 12), (std::vector<Entry>{{20, 1, 1}}));
    ASSERT_TRUE(cGame::findHistoryDay(cGame::dateKey(2024, 11, 31)));
    // The first record fills indexes 4 to 11, so the archived day begins at 12.
    EXPECT_EQ(::statics().cGame_s_foundDayPos, 12);
    EXPECT_TRUE(cGame::findHistoryDay(cGame::dateKey(2024, 11, 30)));  // the day made up
    EXPECT_EQ(::statics().cGame_s_foundDayPos, 4);
    EXPECT_FALSE(cGame::findHistoryDay(cGame::dateKey(2024, 11, 29)));
    EXPECT_EQ(stored(kHistory), ::bytesOf(history));
}

// Each deal is counted once: at its start, or at its end when its start did not count it.
TEST_F(DiaryTest, EveryDealIsCountedOnceAndWinsNeverPassGames)
{
    setToday(2026, 5, 10);
    cGame::rollDiaryDay();
    playDeal(STATE_GOLF, true);
    playDeal(STATE_GOLF, false);
    ::statics().cGame_s_dealCounted = false;  // a career deal that claimed a piece
    endDeal(STATE_SPIDER, true);
    ::statics().cGame_s_dealCounted = false;
    endDeal(STATE_YUKON, false);
    ::statics().cGame_s_state = STATE_MONTE_CARLO;
    // The state is still the table's here, so the game is counted with no win although no end
    // follows.
    cGame::recordGamePlayed(STATE_MONTE_CARLO, false);  // a deal left unfinished
    EXPECT_EQ(entries(::statics().cGame_s_todayRecord),
              (std::vector<Entry>{{STATE_GOLF, 1, 2},
                                  {STATE_SPIDER, 1, 1},
                                  {STATE_YUKON, 0, 1},
                                  {STATE_MONTE_CARLO, 0, 1}}));
    EXPECT_EQ(diary::byteAt(::statics().cGame_s_todayRecord, 0), 7 + 3 * 4);
    // 2 wins of 5 games: 40 %.
    EXPECT_GE(::statics().cGame_s_dayComment, 492);
    // 40 lies in the band from 36 to 99 percent, whose five comments start at 492.
    EXPECT_LE(::statics().cGame_s_dayComment, 496);
    EXPECT_EQ(stored(kToday), ::bytesOf(::statics().cGame_s_todayRecord));
}

// From 254 the first win brings both counters to 255 and the second leaves them there. Wrapping
// would give 0, and a signed read -1.
TEST_F(DiaryTest, CountersSaturateAndReadUnsigned)
{
    setToday(2026, 5, 10);
    // The seeded record has today's key, so the roll-over takes it over instead of archiving it.
    store(kToday, dayBytes(::statics().cGame_s_todayKey, 500, {{STATE_PYRAMID, 254, 254}}));
    cGame::rollDiaryDay();
    playDeal(STATE_PYRAMID, true);
    playDeal(STATE_PYRAMID, true);
    EXPECT_EQ(entries(::statics().cGame_s_todayRecord),
              (std::vector<Entry>{{STATE_PYRAMID, 255, 255}}));
    // 255 wins of 255 games are 100 percent, whose comments start at 502.
    EXPECT_GE(::statics().cGame_s_dayComment, 502);
}

// For kind 2, 0 percent has a group of its own, 1 to 35 share one, 36 to 99 the next, and 100 has
// its own. The cases sit on both sides of each border; -40 counts as 0 and 140 as 100.
TEST_F(DiaryTest, CommentsFollowTheClampedPercentage)
{
    struct Case {
        std::int32_t kind, percent, base;
    };
    for (const Case c :
         {Case{2, 0, 482}, Case{2, 1, 487}, Case{2, 35, 487}, Case{2, 36, 492}, Case{2, 99, 492},
          Case{2, 100, 502}, Case{2, -40, 482}, Case{2, 140, 502}, Case{1, 50, 477}}) {
        // The pick varies within its group of five, so twenty draws are held to the range and not
        // to one id.
        for (std::int32_t draw = 0; draw < 20; ++draw) {
            const std::int32_t id = cGame::pickDiaryComment(c.kind, c.percent);
            EXPECT_GE(id, c.base) << c.kind << " " << c.percent;
            EXPECT_LE(id, c.base + 4) << c.kind << " " << c.percent;
        }
    }
    // A kind outside the known ones gives -1 instead of an id.
    EXPECT_EQ(cGame::pickDiaryComment(3, 50), -1);
}

// The longest days fill the history; each new day drops the oldest whole days it needs.
TEST_F(DiaryTest, AFullHistoryDropsItsOldestDays)
{
    // One entry for each variant from 20 to 33 makes the longest possible record, 50 bytes.
    std::vector<Entry> fourteen;
    for (std::int32_t v = 20; v <= 33; ++v) fourteen.push_back({v, 1, 2});
    setToday(2026, 0, 1);
    cGame::rollDiaryDay();
    for (std::int32_t day = 2; day <= 31; ++day) {
        // The full record is stored under the key of the day still set; only then does the date
        // move on, so the roll-over finds a past day and archives it.
        store(kToday, dayBytes(::statics().cGame_s_todayKey, 490, fourteen));
        setToday(2026, 0, day);
        cGame::rollDiaryDay();
        expectSoundHistory();
    }
    // Nineteen records of 50 bytes take 950; a twentieth would pass the end of the array.
    EXPECT_EQ(days(), 998 / 50);
    // The loop archives 1 to 30 January. The last nineteen of these are 12 to 30, so the 11th is
    // the newest day dropped.
    EXPECT_FALSE(cGame::findHistoryDay(cGame::dateKey(2026, 0, 11)));
    EXPECT_TRUE(cGame::findHistoryDay(cGame::dateKey(2026, 0, 12)));
    EXPECT_TRUE(cGame::findHistoryDay(cGame::dateKey(2026, 0, 30)));
}

TEST_F(DiaryTest, DamagedTodayRecordsCountAsMissing)
{
    setToday(2026, 3, 2);
    const std::int32_t key = ::statics().cGame_s_todayKey;
    const std::string sound = dayBytes(key, 500, {{20, 1, 2}, {26, 0, 1}});
    struct Case {
        std::string bytes;
        bool kept;
    };
    // Two entries end at index 13, so the first 14 bytes are enough and the zero padding may be
    // missing.
    std::vector<Case> cases = {{sound, true}, {sound.substr(0, 14), true}};
    // Each shorter cut, down to the empty record, loses a byte the record needs.
    for (std::size_t cut = 0; cut < 14; ++cut) cases.push_back({sound.substr(0, cut), false});
    std::string bad = sound;
    bad[0] = 10;  // last index not 7 + 3 x entries
    cases.push_back({bad, false});
    bad = sound;
    bad[8] = 19;  // no variant
    cases.push_back({bad, false});
    bad = sound;
    // Byte 11 is the variant of the second entry, set here to that of the first.
    bad[11] = 20;  // the variant twice
    cases.push_back({bad, false});
    bad = sound;
    bad[3] = 12;  // month 12
    cases.push_back({bad, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 16)));
        store(kToday, c.bytes);
        testing::internal::CaptureStdout();
        cGame::rollDiaryDay();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(entries(::statics().cGame_s_todayRecord).size(), c.kept ? 2u : 0u);
        // The empty record is left out of the log check; for the others the log must name the
        // store exactly when the record is dropped.
        if (!c.bytes.empty()) {
            EXPECT_EQ(log.find("store diarytoday") != std::string::npos, !c.kept);
        }
    }
}

TEST_F(DiaryTest, ADamagedHistoryKeepsItsSoundBeginning)
{
    std::string history(1000, '\0');
    // The padding is cut off, because records lie back to back in the history: 11 bytes with one
    // entry, 8 with none.
    const std::string a = dayBytes(cGame::dateKey(2026, 1, 1), 490, {{20, 1, 1}}).substr(0, 11);
    const std::string b = dayBytes(cGame::dateKey(2026, 1, 2), 490, {}).substr(0, 8);
    history.replace(4, a.size(), a);
    history.replace(15, b.size(), b);
    // The days fill indexes 4 to 14 and 15 to 22, so the used length is 2 + 11 + 8 = 21.
    history[1] = 21;  // both days in use
    history[3] = 2;
    setToday(2026, 1, 3);
    store(kToday, dayBytes(::statics().cGame_s_todayKey, 490, {}));
    struct Case {
        std::int32_t at;
        char value;
        std::int32_t days;
    };
    // Loading keeps records up to the first unsound one and counts them anew. A day count of 5
    // becomes 2; a bad length at 15 leaves one day, at 4 none, as the second is then out of reach.
    // A used length of 18 ends at index 20 and cuts the second day off; 100, or a high byte of 9,
    // reaches past the data and still yields both days.
    for (const Case c : {Case{3, 2, 2}, Case{3, 5, 2}, Case{15, 0, 1}, Case{15, 60, 1},
                         Case{1, 18, 1}, Case{1, 100, 2}, Case{4, 0, 0}, Case{0, 9, 2}}) {
        SCOPED_TRACE(c.at);
        std::string damaged = history;
        damaged[c.at] = c.value;
        store(kHistory, damaged);
        cGame::loadDiaryHistory();
        expectSoundHistory();
        EXPECT_EQ(days(), c.days);
    }
    // A store shorter than the array must still load as a full 1000-byte history that passes the
    // walk.
    for (std::size_t cut = 0; cut < 30; ++cut) {
        store(kHistory, history.substr(0, cut));
        cGame::loadDiaryHistory();
        expectSoundHistory();
    }
}

// The boot's date is the player's local date: 23:30 UTC is the next day east of UTC.
TEST_F(DiaryTest, TheDayIsTheLocalDay)
{
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned.
    const std::string saved = zone != nullptr ? zone : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    setWallClockSourceForTesting(
        [] { return std::int64_t{1773531000} * 1000; });  // 2026-03-14 23:30 UTC
    cGame::firstInit();
    setWallClockSourceForTesting(nullptr);
    // The zone belongs to the whole process, so it is put back before the checks. A variable that
    // was not set is removed, as an empty one would not be the same.
    if (zone != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // Tokyo is nine hours ahead of UTC, so 23:30 on the 14th is 08:30 on the 15th; month 2 is
    // March.
    EXPECT_EQ(::statics().cGame_s_todayDay, 15);
    EXPECT_EQ(::statics().cGame_s_todayMonth, 2);
    EXPECT_EQ(diary::intAt(::statics().cGame_s_todayRecord, 1), cGame::dateKey(2026, 2, 15));
}

}  // namespace
