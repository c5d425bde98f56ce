/*
 * Exercises the runtime's time zone classes: the shared default zone, IDs derived from the raw
 * offset, argument checks of getOffset and the daylight-saving rules. The tests read and write the
 * runtime's static fields and the zone's own fields, so they pin down storage and object identity
 * as well as results. The daylight tests go through tables: a rule is applied to a fixed list of
 * dates, and the answers are collected into one string that is compared with the expected pattern.
 * Exceptions stay pending in the runtime until cleared, so a test that provokes one takes it
 * before its next call.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Throwable.h"
#include "runtime/util/TimeZone.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// The zones allocate their tables and their ID texts; each test runs plain, with every
// buffer moved at every buffer allocation, and with a collection at every allocation.
class TimeZoneTest : public StressedRuntimeTest {
protected:
    void SetUp() override
    {
        StressedRuntimeTest::SetUp();
        installConstants(
            230,
            {{46, "no message"}, {57, ":"}, {180, "Illegal month "}, {181, "GMT"}, {192, "UTC"}});
    }
};

// Runs in a frame of its own, and scrubs the stack first so that stale words left there by earlier
// calls do not make a dead object look referenced.
__attribute__((noinline)) void collect()
{
    scrubStack();
    Application::getObjectManager()->gc(kCollectNormal);
}

// A collected object is recognised by the class index that marks freed objects; null counts as not
// live, so a cleared field fails the check too.
bool isLive(const Object* object)
{
    return object != nullptr && object->m_classIndex != kFreedClassIndex;
}

// The cast is unchecked: the array must hold TimeZoneImpl objects, as the shared zone table does.
java_util_TimeZoneImpl* zoneAt(ObjectArray* zones, std::int32_t i)
{
    return static_cast<java_util_TimeZoneImpl*>(zones->get(i));
}

TEST_P(TimeZoneTest, TheFirstZoneMakesTheSharedTablesOnce)
{
    java_util_TimeZone* zone = java_util_TimeZone::getDefault();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(java_util_TimeZone::getDefault(), zone);
    EXPECT_EQ(zone->getRawOffset(), 0);
    EXPECT_FALSE(zone->useDaylightTime());
    EXPECT_EQ(asciiOf(zone->getID()), "GMT+00:00");

    ByteArray* lengths = statics().java_util_TimeZoneImpl_s_monthLength;
    ObjectArray* zones = statics().java_util_TimeZoneImpl_s_zones;
    ASSERT_NE(lengths, nullptr);
    ASSERT_NE(zones, nullptr);
    const std::vector<std::int8_t> expected = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(std::vector<std::int8_t>(lengths->data(), lengths->data() + lengths->m_length),
              expected);
    ASSERT_EQ(zones->m_length, 2);
    EXPECT_EQ(asciiOf(zoneAt(zones, 0)->getID()), "GMT");
    EXPECT_EQ(asciiOf(zoneAt(zones, 1)->getID()), "UTC");

    // The tables are compared by address, so a constructor that built equal but new tables would
    // fail here.
    java_util_TimeZoneImpl* later = newObject<java_util_TimeZoneImpl>(3600000, nullptr);
    EXPECT_EQ(statics().java_util_TimeZoneImpl_s_monthLength, lengths);
    EXPECT_EQ(statics().java_util_TimeZoneImpl_s_zones, zones);
    EXPECT_EQ(later->m_monthLength, lengths);
}

// Leaves the default zone held by its root alone, and a named zone with an ID of its own
// held by the test root alone.
__attribute__((noinline)) void makeZones(java_lang_Runtime*& root)
{
    // The result is dropped on purpose: from here on only the static default-zone field refers to
    // the zone.
    java_util_TimeZone::getDefault();
    Object* named = newObject<java_util_TimeZoneImpl>(0, newStringFromAscii("Local"));
    // The root field is typed for another class and merely lends its slot; the object must be read
    // back as a TimeZoneImpl, never used as a Runtime.
    root = reinterpret_cast<java_lang_Runtime*>(named);
}

TEST_P(TimeZoneTest, ZonesKeepTheirIdsAndTablesAcrossCollections)
{
    // The zones are made in a separate, non-inlined function so that no local of this test refers
    // to them during the collection.
    makeZones(statics().java_lang_Runtime_s_instance);
    collect();
    const java_util_TimeZone* zone = statics().java_util_TimeZone_s_defaultZone;
    EXPECT_TRUE(isLive(zone));
    EXPECT_TRUE(isLive(statics().java_util_TimeZoneImpl_s_monthLength));
    ObjectArray* zones = statics().java_util_TimeZoneImpl_s_zones;
    ASSERT_TRUE(isLive(zones));
    EXPECT_TRUE(isLive(zoneAt(zones, 0)));
    EXPECT_TRUE(isLive(zoneAt(zones, 1)));

    // The ID string is reachable only through the zone's m_id, so it survives only if the
    // collector follows that field.
    auto* named = rootAs<java_util_TimeZoneImpl>();
    ASSERT_TRUE(isLive(named->m_id));
    EXPECT_EQ(asciiOf(named->getID()), "Local");
    EXPECT_EQ(named->m_monthLength, statics().java_util_TimeZoneImpl_s_monthLength);
}

// The ID is the sign, hours and minutes of the offset, with seconds dropped: -19800000 ms is -330
// minutes, hence -05:30, and the 59999 ms beyond 10:59 vanish. INT_MIN has no positive int32
// counterpart; its magnitude is 35791 whole minutes, which is 596 hours and 31 minutes, so hours
// may take three digits.
TEST_P(TimeZoneTest, AnUnnamedZoneIsNamedByItsRawOffset)
{
    struct Case {
        std::int32_t rawOffset;
        const char* id;
    };
    for (const Case c :
         {Case{0, "GMT+00:00"}, Case{3600000, "GMT+01:00"}, Case{-19800000, "GMT-05:30"},
          Case{45 * 60000, "GMT+00:45"}, Case{36000000 + 59 * 60000 + 59999, "GMT+10:59"},
          Case{INT_MIN, "GMT-596:31"}}) {
        java_util_TimeZoneImpl* zone = newObject<java_util_TimeZoneImpl>(c.rawOffset, nullptr);
        EXPECT_EQ(asciiOf(zone->getID()), c.id) << c.rawOffset;
    }
    // A zone given a name returns that very String object, whatever its offset.
    String* name = newStringFromAscii("Local");
    EXPECT_EQ(newObject<java_util_TimeZoneImpl>(7200000, name)->getID(), name);
}

TEST_P(TimeZoneTest, GetOffsetRefusesArgumentsOutsideTheirRanges)
{
    struct Case {
        std::int32_t era, month, day, dayOfWeek, millis;
        const char* message;  // null: accepted
    };
    // Each refused row has exactly one argument out of range, so the exception can be put down to
    // it. Only a bad month has a message of its own. Day 31 is refused for month 3 and day 30 for
    // month 1, as months count from 0 and the limit comes from the month's table entry.
    const Case cases[] = {
        {1, 12, 1, 1, 0, "Illegal month 12"},
        {1, -1, 1, 1, 0, "Illegal month -1"},
        {1, INT_MIN, 1, 1, 0, "Illegal month -2147483648"},
        {2, 0, 1, 1, 0, "no message"},
        {-1, 0, 1, 1, 0, "no message"},
        {1, 0, 0, 1, 0, "no message"},
        {1, 0, 32, 1, 0, "no message"},
        {1, 3, 31, 1, 0, "no message"},
        {1, 1, 30, 1, 0, "no message"},
        {1, 0, 1, 0, 0, "no message"},
        {1, 0, 1, 8, 0, "no message"},
        {1, 0, 1, 1, -1, "no message"},
        {1, 0, 1, 1, 86400000, "no message"},
        {0, 1, 29, 7, 86399999, nullptr},  // the table gives February 29 days in every year
        {1, 11, 31, 1, 0, nullptr},
    };
    // The raw offset is not zero, which tells an accepted call (-3600000) from a refused one (0).
    java_util_TimeZoneImpl* zone = newObject<java_util_TimeZoneImpl>(-3600000, nullptr);
    for (const Case& c : cases) {
        const std::int32_t offset =
            zone->getOffset(c.era, 2023, c.month, c.day, c.dayOfWeek, c.millis);
        // Cleared on each pass, so that an exception from one row is not taken for the next row's.
        java_lang_Throwable* thrown = clearPendingException();
        if (c.message == nullptr) {
            EXPECT_EQ(thrown, nullptr) << c.month << "/" << c.day;
            EXPECT_EQ(offset, -3600000);
            continue;
        }
        ASSERT_NE(thrown, nullptr) << c.message << " " << c.month << "/" << c.day;
        EXPECT_EQ(thrown->m_classIndex, index(ClassId::java_lang_IllegalArgumentException));
        EXPECT_EQ(asciiOf(thrown->m_message), c.message);
        EXPECT_EQ(offset, 0);
    }
}

constexpr std::int32_t kTwoAm = 7200000;

// A daylight-saving zone in UTC with the rule set directly, as no zone of the system has one.
java_util_TimeZoneImpl* newDaylightZone(DaylightTransition start, DaylightTransition end)
{
    java_util_TimeZoneImpl* zone = newObject<java_util_TimeZoneImpl>(0, nullptr);
    zone->m_start = start;
    zone->m_end = end;
    zone->m_useDaylight = true;
    return zone;
}

// Dates of 2024 around the transitions of the rules below; each is probed at 01:59:59.999
// and at 02:00 local standard time.
struct Probe {
    // Months count from 0 and weekdays from 1 for Sunday, so {2, 10, 1} is Sunday, March 10. The
    // weekday is an argument of getOffset and has to agree with the 2024 calendar.
    std::int32_t month, day, dayOfWeek;
};
constexpr Probe kProbes[] = {{0, 15, 2}, {2, 9, 7}, {2, 10, 1}, {2, 24, 1}, {2, 31, 1}, {3, 7, 1},
                             {6, 1, 2},  {9, 5, 7}, {9, 6, 1},  {9, 27, 1}, {10, 3, 1}, {11, 1, 1}};

// One '1' per probe instant in daylight time, in probe order, as a Java runtime's zone with
// the same rule in standard time answers; spaces group the two instants of a date.
struct RuleCase {
    const char* name;
    // A transition lists month, day or week number, weekday, time in milliseconds and mode. A week
    // number of -1 means the last such weekday of the month.
    DaylightTransition start, end;
    const char* inDaylight;
};
// The third group, 01, is March 10: standard time one millisecond before 02:00, daylight time from
// 02:00 on. The eleventh, 10, is November 3, where daylight time ends at 02:00.
constexpr const char* kMarch10ToNovember3 = "00 00 01 11 11 11 11 11 11 11 10 00";
// The first four rules express the same two days of 2024 in the four modes. The Sundays of March
// 2024 begin with the 3rd and the 10th, so the second Sunday, the Sunday on or after the 8th and
// the one on or before the 14th are all the 10th. In the last rule the start month follows the end
// month, so January is in daylight time.
const RuleCase kRules[] = {
    {"second Sunday of March .. first Sunday of November",
     {2, 2, 1, kTwoAm, kWeekdayInMonthMode},
     {10, 1, 1, kTwoAm, kWeekdayInMonthMode},
     kMarch10ToNovember3},
    {"Sunday on or after March 8 .. on or after November 1",
     {2, 8, 1, kTwoAm, kWeekdayOnOrAfterMode},
     {10, 1, 1, kTwoAm, kWeekdayOnOrAfterMode},
     kMarch10ToNovember3},
    {"Sunday on or before March 14 .. on or before November 7",
     {2, 14, 1, kTwoAm, kWeekdayOnOrBeforeMode},
     {10, 7, 1, kTwoAm, kWeekdayOnOrBeforeMode},
     kMarch10ToNovember3},
    {"March 10 .. November 3",
     {2, 10, 0, kTwoAm, kDayOfMonthMode},
     {10, 3, 0, kTwoAm, kDayOfMonthMode},
     kMarch10ToNovember3},
    {"last Sunday of March .. last Sunday of October",
     {2, -1, 1, kTwoAm, kWeekdayInMonthMode},
     {9, -1, 1, kTwoAm, kWeekdayInMonthMode},
     "00 00 00 00 01 11 11 11 11 10 00 00"},
    {"first Sunday of October .. first Sunday of April, across the new year",
     {9, 1, 1, kTwoAm, kWeekdayInMonthMode},
     {3, 1, 1, kTwoAm, kWeekdayInMonthMode},
     "11 11 11 11 11 10 00 00 01 11 11 11"},
};

TEST_P(TimeZoneTest, DaylightRulesOfEveryModeFindTheirTransitions)
{
    for (const RuleCase& rule : kRules) {
        java_util_TimeZoneImpl* zone = newDaylightZone(rule.start, rule.end);
        std::string inDaylight;
        for (const Probe& probe : kProbes) {
            if (!inDaylight.empty()) inDaylight += ' ';
            for (std::int32_t millis : {kTwoAm - 1, kTwoAm}) {
                const std::int32_t offset =
                    zone->getOffset(1, 2024, probe.month, probe.day, probe.dayOfWeek, millis);
                // An offset that is neither of the two possible ones becomes '?', which matches no
                // pattern and shows its place in the failure output.
                inDaylight += offset == 3600000 ? '1' : offset == 0 ? '0' : '?';
            }
        }
        EXPECT_EQ(inDaylight, rule.inDaylight) << rule.name;
        EXPECT_EQ(getPendingException(), nullptr);
    }
}

TEST_P(TimeZoneTest, DaylightTimeNeedsTheSwitchTheEraAndTheStartYear)
{
    // The first call meets all conditions; each later one breaks a single condition and must fall
    // back to the raw offset. July 1 is a Saturday in 2023, hence weekday 7 there.
    java_util_TimeZoneImpl* zone = newDaylightZone(kRules[0].start, kRules[0].end);
    zone->m_rawOffset = -18000000;
    zone->m_startYear = 2024;
    EXPECT_EQ(zone->getOffset(1, 2024, 6, 1, 2, 0), -18000000 + 3600000);
    EXPECT_EQ(zone->getOffset(1, 2023, 6, 1, 7, 0), -18000000);
    EXPECT_EQ(zone->getOffset(0, 2024, 6, 1, 2, 0), -18000000);
    zone->m_useDaylight = false;
    EXPECT_EQ(zone->getOffset(1, 2024, 6, 1, 2, 0), -18000000);
}

// The stress value indexes the names, so they must follow the enumerators' order and cover them
// all. GoogleTest needs names that are unique and free of spaces.
std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    constexpr const char* kNames[] = {"Plain", "MoveBuffers", "CollectAlways"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stress, TimeZoneTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
