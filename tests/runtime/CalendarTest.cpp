/*
 * Drives the runtime's calendar in both directions: a time in milliseconds is turned into date and
 * time fields, and fields set one by one are turned back into a time. The rows give both sides of
 * that conversion, so many are run forwards through a new calendar and backwards through
 * calendarWithFields. Setting a field leaves the time and weekday uncomputed until the weekday is
 * read or calendars are compared, which is why the order of get calls matters throughout. Other
 * tests hold the shared instance and a rooted calendar across collections and look at what
 * survives.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Throwable.h"
#include "runtime/util/Calendar.h"
#include "runtime/util/TimeZone.h"
#include "runtime/util/WallClock.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Calendar = java_util_Calendar;

// Milliseconds since the start of 1970 in UTC, as fixedNow reports them. A test sets it before its
// first getInstance, since the shared calendar takes its time from the clock when it is made.
std::int64_t s_now = 0;
std::int64_t fixedNow() { return s_now; }

// A fixed wall clock and the string constants the zones and exceptions use. Each test runs
// plain, with every buffer moved at every buffer allocation, and with a collection at every
// allocation.
class CalendarTest : public StressedRuntimeTest {
protected:
    void SetUp() override
    {
        StressedRuntimeTest::SetUp();
        // Text 46 is the message the out-of-bounds exceptions must carry;
        // UnknownFieldNumbersRaiseAndChangeNothing compares against this very constant.
        installConstants(230, {{46, "no message"}, {57, ":"}, {181, "GMT"}, {192, "UTC"}});
        setWallClockSourceForTesting(fixedNow);
    }

    void TearDown() override
    {
        // Takes fixedNow out of the runtime again, so that code run after this test does not read
        // a time left in s_now.
        setWallClockSourceForTesting(nullptr);
        RuntimeTest::TearDown();
    }
};

// Every field of get, in the order of the tables below.
struct Fields {
    // Months count from 0 and weekdays from 1 for Sunday: Thursday 29 February 2024 is month 1,
    // date 29, weekday 5.
    std::int32_t year, month, date, dayOfWeek, hourOfDay, minute, second, millisecond;

    // Compares member by member, so one EXPECT_EQ checks a whole date and time, and the stream
    // operator below prints both sides when they differ.
    bool operator==(const Fields&) const = default;
};

// The weekday first: reading it is what normalises the other fields.
Fields fieldsOf(Calendar* calendar)
{
    // Held in a local because a braced list is evaluated from left to right: with the call in its
    // place among the members, year, month and date would be read before they are normalised. For
    // 31 December 2024 at 23:63 that would give year 2024 beside an already carried hour of 0.
    const std::int32_t dayOfWeek = calendar->get(Calendar::kDayOfWeek);
    return {calendar->get(Calendar::kYear),      calendar->get(Calendar::kMonth),
            calendar->get(Calendar::kDate),      dayOfWeek,
            calendar->get(Calendar::kHourOfDay), calendar->get(Calendar::kMinute),
            calendar->get(Calendar::kSecond),    calendar->get(Calendar::kMillisecond)};
}

// Lies in the same namespace as Fields, where argument-dependent lookup lets GoogleTest find it
// for failure messages.
std::ostream& operator<<(std::ostream& out, const Fields& f)
{
    return out << f.year << "-" << f.month << "-" << f.date << " (" << f.dayOfWeek << ") "
               << f.hourOfDay << ":" << f.minute << ":" << f.second << "." << f.millisecond;
}

// A calendar in zone whose fields are set, from a time far from them; the weekday is not
// read, so its time is not yet computed.
Calendar* calendarWithFields(java_util_TimeZone* zone, const Fields& f)
{
    // This time is 2 January 1970 10:17:36.789 UTC, so a set that had no effect would generally
    // leave a visibly wrong field. The weekday in f is ignored, and callers may pass 0 for it.
    Calendar* calendar = newObject<Calendar>(std::int64_t{123456789}, zone);
    calendar->set(Calendar::kYear, f.year);
    calendar->set(Calendar::kMonth, f.month);
    calendar->set(Calendar::kDate, f.date);
    calendar->set(Calendar::kHourOfDay, f.hourOfDay);
    calendar->set(Calendar::kMinute, f.minute);
    calendar->set(Calendar::kSecond, f.second);
    calendar->set(Calendar::kMillisecond, f.millisecond);
    return calendar;
}

__attribute__((noinline)) void collect()
{
    // Old pointers left in dead stack frames could keep an object alive by accident. Clearing them
    // first means that what survives the collection does so through a real reference.
    scrubStack();
    Application::getObjectManager()->gc(kCollectNormal);
}

bool isLive(const Object* object)
{
    // Tells a freed object by the class index left in its header, so it is meant for asking about
    // an object straight after a collection, before new allocations can reuse the memory.
    return object != nullptr && object->m_classIndex != kFreedClassIndex;
}

TEST_P(CalendarTest, GetInstanceIsMadeOnceFromTheWallClock)
{
    s_now = 1709214330000;  // 29 February 2024 13:45:30 UTC
    Calendar* calendar = Calendar::getInstance();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(fieldsOf(calendar), (Fields{2024, 1, 29, 5, 13, 45, 30, 0}));
    EXPECT_EQ(calendar->m_zone, java_util_TimeZone::getDefault());

    // With the clock moved back to 1970, a calendar made anew would read year 1970. The year 2024
    // and the month set here show that the same object comes back with its changes.
    s_now = 0;
    calendar->set(Calendar::kMonth, 5);
    EXPECT_EQ(Calendar::getInstance(), calendar);
    EXPECT_EQ(Calendar::getInstance()->get(Calendar::kMonth), 5);
    EXPECT_EQ(Calendar::getInstance()->get(Calendar::kYear), 2024);

    // Drops the local pointer so that the static field is what holds the calendar through the
    // collection. Its zone and the two day tables must survive as well, because the weekday read
    // at the end still needs them.
    calendar = nullptr;
    collect();
    Calendar* kept = statics().java_util_Calendar_s_instance;
    EXPECT_TRUE(isLive(kept));
    EXPECT_TRUE(isLive(kept->m_zone));
    EXPECT_TRUE(isLive(statics().java_util_Calendar_s_dayTable));
    EXPECT_TRUE(isLive(statics().java_util_Calendar_s_leapDayTable));
    EXPECT_EQ(kept->get(Calendar::kDayOfWeek), 7);  // 29 June 2024
}

// Times from a Java runtime's Gregorian calendar in UTC with its default cutover.
TEST_P(CalendarTest, FieldsFromTheTimeFollowTheJulianCalendarBeforeTheCutover)
{
    struct Case {
        std::int64_t time;
        Fields fields;
    };
    // The rows sit on the edges of the rules. Time -12219292800000 is Friday 15 October 1582, and
    // one millisecond earlier is Thursday 4 October, so ten dates are skipped while weekdays run
    // on. The year 1500 has a 29 February because Julian leap years come every four years; 2100
    // has none, so the millisecond after 28 February falls on 1 March.
    const Case cases[] = {
        {0, {1970, 0, 1, 5, 0, 0, 0, 0}},
        {-1, {1969, 11, 31, 4, 23, 59, 59, 999}},
        {951782400000, {2000, 1, 29, 3, 0, 0, 0, 0}},
        {978266096789, {2000, 11, 31, 1, 12, 34, 56, 789}},
        {852035696789, {1996, 11, 31, 3, 12, 34, 56, 789}},
        {4107542399999, {2100, 1, 28, 1, 23, 59, 59, 999}},
        {4107542400000, {2100, 2, 1, 2, 0, 0, 0, 0}},
        {-12219292800001, {1582, 9, 4, 5, 23, 59, 59, 999}},
        {-12219292800000, {1582, 9, 15, 6, 0, 0, 0, 0}},
        {-14825894400000, {1500, 1, 29, 7, 0, 0, 0, 0}},
        {-14799410703211, {1500, 11, 31, 5, 12, 34, 56, 789}},
        {-62135769600000, {1, 0, 1, 7, 0, 0, 0, 0}},
    };
    java_util_TimeZone* utc = java_util_TimeZone::getDefault();
    for (const Case& c : cases) {
        Calendar* calendar = newObject<Calendar>(c.time, utc);
        EXPECT_EQ(fieldsOf(calendar), c.fields) << c.time;

        // The way back: the same fields must give the same time. The weekday is read before m_time
        // is looked at, because that read is what computes the time.
        Calendar* fromFields = calendarWithFields(utc, c.fields);
        EXPECT_EQ(fromFields->get(Calendar::kDayOfWeek), c.fields.dayOfWeek) << c.time;
        EXPECT_EQ(fromFields->m_time, c.time);
    }
}

TEST_P(CalendarTest, ExtremeTimesClampInsteadOfOverflowing)
{
    // An hour added to the largest time does not fit in 64 bits. The sum stops at the largest
    // value, so the hour reads 7 and not 8; a wrapped sum would land near the smallest time, at
    // hour 17.
    java_util_TimeZoneImpl* ahead = newObject<java_util_TimeZoneImpl>(3600000, nullptr);
    Calendar* calendar = newObject<Calendar>(std::numeric_limits<std::int64_t>::max(), ahead);
    EXPECT_EQ(calendar->get(Calendar::kHourOfDay), 7);  // the largest time is 07:12:55.807
    EXPECT_EQ(calendar->get(Calendar::kMinute), 12);
    EXPECT_EQ(calendar->get(Calendar::kMillisecond), 807);

    // The mirror case: taking an hour from the smallest time stops at the smallest, and the hour
    // stays 16 instead of becoming 15.
    java_util_TimeZoneImpl* behind = newObject<java_util_TimeZoneImpl>(-3600000, nullptr);
    calendar = newObject<Calendar>(std::numeric_limits<std::int64_t>::min(), behind);
    EXPECT_EQ(calendar->get(Calendar::kHourOfDay), 16);  // the smallest is 16:47:04.192
    EXPECT_EQ(calendar->get(Calendar::kMillisecond), 192);
}

// Set YEAR, MONTH and DATE, then read DAY_OF_WEEK and the date it normalised to; values from
// a Java runtime's lenient Gregorian calendar.
TEST_P(CalendarTest, WeekdayIsComputedFromTheDateFieldsWhichItNormalises)
{
    struct Case {
        std::int32_t year, month, date;
        std::int32_t dayOfWeek, normalYear, normalMonth, normalDate;
    };
    // Out-of-range values carry into the larger fields. Month 15 of 2024 is April 2025, which has
    // 30 days, so date 31 becomes 1 May 2025. Date 0 of January 2024 is 31 December 2023. The
    // skipped date 10 October 1582 is counted in the Julian calendar and comes out ten days later,
    // as 20 October.
    const Case cases[] = {
        {2024, 1, 1, 5, 2024, 1, 1},   {1970, 0, 1, 5, 1970, 0, 1},   {2023, 1, 29, 4, 2023, 2, 1},
        {2023, 1, 31, 6, 2023, 2, 3},  {2024, 0, 0, 1, 2023, 11, 31}, {2024, 12, 1, 4, 2025, 0, 1},
        {2024, 15, 31, 5, 2025, 4, 1}, {1581, 12, 1, 2, 1582, 0, 1},  {1500, 1, 29, 7, 1500, 1, 29},
        {1700, 1, 29, 2, 1700, 2, 1},  {1582, 9, 4, 5, 1582, 9, 4},   {1582, 9, 10, 4, 1582, 9, 20},
        {1582, 9, 15, 6, 1582, 9, 15}, {1, 0, 1, 7, 1, 0, 1},
    };
    java_util_TimeZone* utc = java_util_TimeZone::getDefault();
    for (const Case& c : cases) {
        Calendar* calendar = newObject<Calendar>(std::int64_t{0}, utc);
        calendar->set(Calendar::kYear, c.year);
        calendar->set(Calendar::kMonth, c.month);
        calendar->set(Calendar::kDate, c.date);
        // This read has to come before the three below, which would otherwise return the values
        // just set instead of the normalised ones.
        EXPECT_EQ(calendar->get(Calendar::kDayOfWeek), c.dayOfWeek)
            << c.year << "-" << c.month << "-" << c.date;
        EXPECT_EQ(calendar->get(Calendar::kYear), c.normalYear);
        EXPECT_EQ(calendar->get(Calendar::kMonth), c.normalMonth);
        EXPECT_EQ(calendar->get(Calendar::kDate), c.normalDate);
        EXPECT_EQ(getPendingException(), nullptr);
    }

    // A time of day past midnight carries into the next day.
    Calendar* late = calendarWithFields(utc, {2024, 11, 31, 0, 23, 63, 0, 0});
    // 23:63 is 24:03, which carries to 00:03 on Wednesday 1 January 2025 and so changes the year,
    // month and date too.
    EXPECT_EQ(fieldsOf(late), (Fields{2025, 0, 1, 4, 0, 3, 0, 0}));
}

TEST_P(CalendarTest, FieldsKeepOnlyTheirBitsUntilTheWeekdayIsRead)
{
    // Starts at 1 January 1970, which is why the month, never set here, still reads 0.
    Calendar* calendar = newObject<Calendar>(std::int64_t{0}, java_util_TimeZone::getDefault());
    calendar->set(Calendar::kYear, -4);
    calendar->set(Calendar::kDate, 33);
    // The minute keeps six bits, so 71 loses its 64 and reads 7. In the same way the date keeps
    // five bits, 33 becoming 1, and the millisecond ten, 1029 becoming 5. The year keeps its sign.
    calendar->set(Calendar::kMinute, 64 + 7);
    calendar->set(Calendar::kMillisecond, 1024 + 5);
    EXPECT_EQ(calendar->get(Calendar::kYear), -4);
    EXPECT_EQ(calendar->get(Calendar::kDate), 1);
    EXPECT_EQ(calendar->get(Calendar::kMonth), 0);
    EXPECT_EQ(calendar->get(Calendar::kMinute), 7);
    EXPECT_EQ(calendar->get(Calendar::kMillisecond), 5);
    // The gets above computed nothing: the weekday is still 0, meaning not known, and the time is
    // still out of date.
    EXPECT_EQ(calendar->m_dayOfWeek, 0);
    EXPECT_FALSE(calendar->m_timeValid);
}

// Each row starts at 09:00 and applies its sets in order.
TEST_P(CalendarTest, HourAndAmPmWaitForEachOther)
{
    struct Set {
        std::int32_t field, value;
    };
    struct Case {
        std::vector<Set> sets;
        std::int32_t hourOfDay;
    };
    constexpr std::int32_t kHour = Calendar::kHour;
    constexpr std::int32_t kAmPm = Calendar::kAmPm;
    constexpr std::int32_t kHourOfDay = Calendar::kHourOfDay;
    // An hour set alone counts as an hour of the day, and a half of the day set alone changes
    // nothing. Once both are there they combine: 5 with 1 gives 17, and 12 with 0 gives 0. The
    // pair is then used up, so a further hour 6 means 06:00, and setting the hour of the day drops
    // whatever was waiting. Values too large are held at the limit: 15 acts as 12, and 47 as 23.
    const Case cases[] = {
        {{{kHour, 5}}, 5},
        {{{kHour, 5}, {kAmPm, 1}}, 17},
        {{{kAmPm, 1}, {kHour, 5}}, 17},
        {{{kAmPm, 1}, {kHour, 12}}, 12},
        {{{kAmPm, 0}, {kHour, 12}}, 0},
        {{{kHour, 12}, {kAmPm, 0}}, 0},
        {{{kHour, 15}, {kAmPm, 1}}, 12},
        {{{kAmPm, 1}}, 9},
        {{{kAmPm, 1}, {kHour, 5}, {kHour, 6}}, 6},
        {{{kHour, 5}, {kHourOfDay, 8}, {kAmPm, 1}}, 8},
        {{{kAmPm, 1}, {kHourOfDay, 8}, {kHour, 3}}, 3},
        {{{kHourOfDay, 47}}, 23},
    };
    for (const Case& c : cases) {
        Calendar* calendar =
            newObject<Calendar>(std::int64_t{9 * 3600000}, java_util_TimeZone::getDefault());
        // Spells out the sets as field=value pairs, so that a failure message shows which row and
        // order went wrong.
        std::string sequence;
        for (const Set& set : c.sets) {
            calendar->set(set.field, set.value);
            sequence += std::to_string(set.field) + "=" + std::to_string(set.value) + " ";
        }
        EXPECT_EQ(calendar->get(kHourOfDay), c.hourOfDay) << sequence;
    }
}

TEST_P(CalendarTest, HourCountsTwelveForMidnightAndNoon)
{
    struct Case {
        std::int32_t hourOfDay, hour, amPm;
    };
    for (const Case c :
         {Case{0, 12, 0}, Case{11, 11, 0}, Case{12, 12, 1}, Case{13, 1, 1}, Case{23, 11, 1}}) {
        // Half past the hour, so 13 gives 48600000 ms, or 13:30. Hours 0 and 12 both read as 12,
        // and the half of the day alone tells them apart.
        Calendar* calendar = newObject<Calendar>(c.hourOfDay * std::int64_t{3600000} + 30 * 60000,
                                                 java_util_TimeZone::getDefault());
        EXPECT_EQ(calendar->get(Calendar::kHour), c.hour) << c.hourOfDay;
        EXPECT_EQ(calendar->get(Calendar::kAmPm), c.amPm) << c.hourOfDay;
    }
}

TEST_P(CalendarTest, UnknownFieldNumbersRaiseAndChangeNothing)
{
    Calendar* calendar = newObject<Calendar>(std::int64_t{0}, java_util_TimeZone::getDefault());
    // The packed words are compared at the end, which catches a stray change to a bit that no get
    // in this test would show.
    const std::int32_t dateFields = calendar->m_dateFields;
    const std::int32_t timeFields = calendar->m_timeFields;
    for (std::int32_t field : {0, 3, 4, 6, 8, 15, 16, 31, 32, -1}) {
        EXPECT_EQ(calendar->get(field), 0) << field;
        // Taking the exception away here matters for the set below: a leftover one would make that
        // check pass even if set raised nothing.
        java_lang_Throwable* thrown = clearPendingException();
        ASSERT_NE(thrown, nullptr) << field;
        EXPECT_EQ(thrown->m_classIndex, index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
        EXPECT_EQ(thrown->m_message, getStringConstant(46));

        calendar->set(field, 77);
        thrown = clearPendingException();
        ASSERT_NE(thrown, nullptr) << field;
        EXPECT_EQ(thrown->m_classIndex, index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
    }
    EXPECT_EQ(calendar->m_dateFields, dateFields);
    EXPECT_EQ(calendar->m_timeFields, timeFields);
    // A set that was accepted would have made the time invalid and cleared the weekday, so these
    // two show that each refused set stopped before touching the calendar.
    EXPECT_TRUE(calendar->m_timeValid);
    EXPECT_EQ(calendar->m_dayOfWeek, 5);

    // The weekday follows from the date, whatever is set for it.
    calendar->set(Calendar::kDayOfWeek, 2);
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_EQ(calendar->get(Calendar::kDayOfWeek), 5);
}

TEST_P(CalendarTest, EqualCalendarsShareTheirTimeAndZone)
{
    java_util_TimeZone* utc = java_util_TimeZone::getDefault();
    Calendar* calendar = newObject<Calendar>(std::int64_t{86400000}, utc);
    EXPECT_TRUE(calendar->equals(calendar));
    EXPECT_FALSE(calendar->equals(newStringFromAscii("1970")));
    EXPECT_FALSE(calendar->equals(nullptr));

    // Reaches the same moment, 2 January 1970, by fields, so its time is still uncomputed. The
    // comparison has to compute it first, which m_timeValid shows afterwards.
    Calendar* other = calendarWithFields(utc, {1970, 0, 2, 0, 0, 0, 0, 0});
    EXPECT_TRUE(calendar->equals(other));
    EXPECT_TRUE(other->m_timeValid);
    other->set(Calendar::kSecond, 1);
    EXPECT_FALSE(calendar->equals(other));
    EXPECT_FALSE(other->equals(calendar));

    // Another zone object with the same offset is another zone.
    ObjectArray* named = statics().java_util_TimeZoneImpl_s_zones;
    auto* gmt = static_cast<java_util_TimeZone*>(named->get(0));
    // The time is the same 86400000, so the zone object is the one thing that can make the answer
    // false.
    EXPECT_FALSE(calendar->equals(newObject<Calendar>(std::int64_t{86400000}, gmt)));
}

// A zone with daylight time from the second Sunday of March to the first Sunday of November
// at 02:00, set directly as no zone of the system has one, and a zone 5:30 behind UTC. The
// fields are a Java runtime's for the same zones and times.
TEST_P(CalendarTest, ZoneOffsetsMoveTheFieldsAndComeOffTheTime)
{
    java_util_TimeZoneImpl* daylight = newObject<java_util_TimeZoneImpl>(0, nullptr);
    // Month 2 is March and weekday 1 is Sunday, so this is the second Sunday at 7200000 ms, or
    // 02:00. The end rule reads the same way with month 10 for November.
    daylight->m_start = {2, 2, 1, 7200000, kWeekdayInMonthMode};
    daylight->m_end = {10, 1, 1, 7200000, kWeekdayInMonthMode};
    daylight->m_useDaylight = true;
    java_util_TimeZoneImpl* behind = newObject<java_util_TimeZoneImpl>(-19800000, nullptr);
    struct Case {
        java_util_TimeZone* zone;
        std::int64_t time;
        Fields fields;
        std::int32_t dstOffset;
    };
    // Daylight time starts at 1710036000000, which is 02:00 on 10 March 2024. One millisecond
    // earlier still reads 01:59:59.999, and the start itself reads 03:00. In the zone behind UTC,
    // time 0 falls on the evening before, 31 December 1969 at 18:30.
    const Case cases[] = {
        {daylight, 1719835200000, {2024, 6, 1, 2, 13, 0, 0, 0}, 3600000},
        {daylight, 1719876600000, {2024, 6, 2, 3, 0, 30, 0, 0}, 3600000},
        {daylight, 1710036000000, {2024, 2, 10, 1, 3, 0, 0, 0}, 3600000},
        {daylight, 1710035999999, {2024, 2, 10, 1, 1, 59, 59, 999}, 0},
        {behind, 0, {1969, 11, 31, 4, 18, 30, 0, 0}, 0},
        {behind, 1710036000000, {2024, 2, 9, 7, 20, 30, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Calendar* calendar = newObject<Calendar>(c.time, c.zone);
        EXPECT_EQ(fieldsOf(calendar), c.fields) << c.time;
        EXPECT_EQ(calendar->m_dstOffset, c.dstOffset) << c.time;

        // Going back, the offset is taken off again: 03:00 on 10 March less the daylight hour
        // gives 02:00 UTC, the time of the row.
        Calendar* fromFields = calendarWithFields(c.zone, c.fields);
        EXPECT_EQ(fromFields->get(Calendar::kDayOfWeek), c.fields.dayOfWeek) << c.time;
        EXPECT_EQ(fromFields->m_time, c.time);
        EXPECT_EQ(fromFields->m_dstOffset, c.dstOffset) << c.time;
    }
}

// Leaves a calendar held by the test root alone, and its zone held by the calendar alone.
__attribute__((noinline)) void makeRootedCalendar(java_lang_Runtime*& root)
{
    java_util_TimeZoneImpl* zone = newObject<java_util_TimeZoneImpl>(-19800000, nullptr);
    Object* calendar = newObject<Calendar>(std::int64_t{0}, zone);
    // The root slot is typed for another class and is borrowed as a general one. Going through
    // Object* first stores the address of the Object part, which is what rootAs and the collector
    // work from.
    root = reinterpret_cast<java_lang_Runtime*>(calendar);
}

TEST_P(CalendarTest, ACalendarKeepsItsZoneAcrossCollections)
{
    // The allocation happens in a separate frame that is not inlined, so no local here points to
    // the zone when the collection runs.
    makeRootedCalendar(statics().java_lang_Runtime_s_instance);
    collect();
    auto* calendar = rootAs<Calendar>();
    ASSERT_TRUE(isLive(calendar->m_zone));
    EXPECT_EQ(calendar->m_zone->getRawOffset(), -19800000);
    // At time 0 this zone shows 31 December 1969, so setting the date alone stays in that
    // December. The weekday then needs the zone's offset, which puts the surviving zone to use.
    calendar->set(Calendar::kDate, 1);
    EXPECT_EQ(calendar->get(Calendar::kDayOfWeek), 2);  // 1 December 1969
}

std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    // Indexed by the value of the Stress enumerator, so the order must follow the enumeration.
    // GoogleTest needs the names to be unique and made of letters, digits or underscores.
    constexpr const char* kNames[] = {"Plain", "MoveBuffers", "CollectAlways"};
    return kNames[static_cast<int>(info.param)];
}

// A TEST_P body runs only through an instantiation; this one runs each test above once for every
// entry of kEveryStress.
INSTANTIATE_TEST_SUITE_P(Stress, CalendarTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
