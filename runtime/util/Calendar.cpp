/*
 * Converts between a UTC time in milliseconds and packed calendar fields, switching from Julian to
 * Gregorian rules at the 1582 cutover. Setting a field only marks the time stale; updateTime then
 * rebuilds it through computeTime, and computeFieldsFromTime goes the other way, so the order of
 * the two matters. Both ask the zone for its raw and daylight offsets. The month lookups depend on
 * two day tables held in the static fields, which the constructor makes before it computes
 * anything.
 */
#include "runtime/util/Calendar.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/util/TimeZone.h"
#include "runtime/util/WallClock.h"

#include <limits>

namespace {

constexpr std::int64_t kMillisPerDay = 86400000;
constexpr std::int64_t kMillisPerHour = 3600000;
constexpr std::int64_t kMillisPerMinute = 60000;
constexpr std::int64_t kMillisPerSecond = 1000;
// Julian day of 1 January 1970, day 0 of the day numbers below.
constexpr std::int64_t kEpochJulianDay = 2440588;
// Julian day of the day before 1 January of the year 1 in the Julian calendar.
constexpr std::int64_t kJulianDayBeforeYearOne = 1721423;
// 15 October 1582, the first Gregorian day, in ms and in days since 1970.
constexpr std::int64_t kGregorianCutover = -12219292800000;
// The division is exact and gives -141427, so rounding toward zero cannot shift the cutover by a
// day.
constexpr std::int64_t kGregorianCutoverDay = kGregorianCutover / kMillisPerDay;
// 1 January of the year 1 of each calendar, in days since 1970.
constexpr std::int64_t kGregorianYearOneDay = -719162;
constexpr std::int64_t kJulianYearOneDay = -719164;
// The cycles nest with a day to spare or missing: 146097 is 4 * 36524 + 1, 36524 is 25 * 1461 - 1,
// and 1461 is 4 * 365 + 1. The extra days are why the divisions below can yield a quotient of 4.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
constexpr std::int64_t kDaysPerYear = 365;

// Bit positions of the packed fields.
constexpr int kMonthShift = 5;
constexpr int kYearShift = 9;
constexpr int kSecondShift = 10;
constexpr int kMinuteShift = 16;
constexpr int kHourShift = 22;

// The field numbers that get and set accept, as bits.
constexpr std::uint32_t kFieldNumbers =
    1u << java_util_Calendar::kYear | 1u << java_util_Calendar::kMonth |
    1u << java_util_Calendar::kDate | 1u << java_util_Calendar::kDayOfWeek |
    1u << java_util_Calendar::kAmPm | 1u << java_util_Calendar::kHour |
    1u << java_util_Calendar::kHourOfDay | 1u << java_util_Calendar::kMinute |
    1u << java_util_Calendar::kSecond | 1u << java_util_Calendar::kMillisecond;

struct CivilDate {
    std::int64_t year;
    std::int32_t month;      // 0..11
    std::int32_t day;        // 1..31
    std::int32_t dayOfWeek;  // 1 = Sunday .. 7
};

// A sum can overflow only when both operands have the same sign, so the sign of b tells which
// limit to return. Times near the ends of the range stay there instead of wrapping to the opposite
// end.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    using Limits = std::numeric_limits<std::int64_t>;
    return b < 0 ? Limits::min() : Limits::max();
}

// Goes through unsigned arithmetic because signed overflow is undefined in C++.
std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// packed with the width bits from shift on replaced by the low bits of value.
std::int32_t replaceBits(std::int32_t packed, int shift, int width, std::int32_t value)
{
    // A shift by 32 would be undefined, hence the separate case for a full width. The mask also
    // cuts value down to its field, so neighbouring fields are untouched: a minute of 70 is stored
    // as 70 & 63 = 6.
    const std::uint32_t mask = (width >= 32 ? ~0u : (1u << width) - 1) << shift;
    const std::uint32_t bits = (static_cast<std::uint32_t>(value) << shift) & mask;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(packed) & ~mask) | bits);
}

// The two calendars differ on century years: 1900 is a leap year in the Julian one but not in the
// Gregorian one, while 2000 is a leap year in both. Only remainders of zero are tested, so
// negative years work too.
bool isLeapYear(std::int64_t year, bool gregorian)
{
    if (year % 4 != 0) return false;
    return !gregorian || year % 100 != 0 || year % 400 == 0;
}

// Precondition: the day tables exist, as they do once a calendar has been made.
std::int32_t daysBeforeMonth(bool leap, std::int32_t month)
{
    StaticFields& fields = statics();
    const IntArray* table =
        leap ? fields.java_util_Calendar_s_leapDayTable : fields.java_util_Calendar_s_dayTable;
    return table->get(month);
}

// Works on the static field itself: a table already there is kept, and when the allocation yields
// null the field stays null, so the next calendar made tries again.
void makeDayTable(IntArray*& root, std::initializer_list<std::int32_t> days)
{
    if (root != nullptr) return;
    root = newIntArray(12);
    if (root != nullptr) fillIntArray(root, days);
}

void makeDayTables()
{
    StaticFields& fields = statics();
    makeDayTable(fields.java_util_Calendar_s_dayTable,
                 {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334});
    makeDayTable(fields.java_util_Calendar_s_leapDayTable,
                 {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335});
}

bool dayTablesExist()
{
    const StaticFields& fields = statics();
    const IntArray* days = fields.java_util_Calendar_s_dayTable;
    const IntArray* leapDays = fields.java_util_Calendar_s_leapDayTable;
    return days != nullptr && days->m_length == 12 && leapDays != nullptr &&
           leapDays->m_length == 12;
}

// The Gregorian year of a day number, and the day's index in that year.
std::int64_t gregorianYear(std::int64_t dayNumber, std::int64_t& dayOfYear)
{
    // Peels off 400-, 100-, 4- and 1-year cycles counted from the year 1. Day 0 gives 719162 days:
    // 4 full cycles leave 134774, 3 centuries leave 25202, 17 quads leave 365, and 1 year leaves
    // 0. That is 1969 complete years, so the result is 1970 with day index 0. The floor forms keep
    // the remainder non-negative for days before the year 1.
    const std::int64_t days = dayNumber - kGregorianYearOneDay;
    std::int64_t rest = jmath::floorMod(days, kDaysPer400Years);
    const std::int64_t centuries = rest / kDaysPer100Years;
    rest %= kDaysPer100Years;
    const std::int64_t quads = rest / kDaysPer4Years;
    rest %= kDaysPer4Years;
    const std::int64_t years = rest / kDaysPerYear;
    const std::int64_t year =
        400 * jmath::floorDiv(days, kDaysPer400Years) + 100 * centuries + 4 * quads + years;
    // The last day of a 400-year or 4-year cycle is day 365 of its leap year.
    if (centuries == 4 || years == 4) {
        // Here the count of complete years is already the number of the leap year, so nothing is
        // added. For 31 December 2000 the remainder is 146096, centuries is 4, and the sum is 1600
        // + 400 = 2000.
        dayOfYear = 365;
        return year;
    }
    dayOfYear = rest % kDaysPerYear;
    return year + 1;
}

std::int64_t julianYear(std::int64_t dayNumber, std::int64_t& dayOfYear)
{
    // The same scheme with only the 4-year cycle, since every fourth Julian year is a leap year
    // without exception.
    const std::int64_t days = dayNumber - kJulianYearOneDay;
    const std::int64_t rest = jmath::floorMod(days, kDaysPer4Years);
    const std::int64_t years = rest / kDaysPerYear;
    const std::int64_t year = 4 * jmath::floorDiv(days, kDaysPer4Years) + years;
    if (years == 4) {
        dayOfYear = 365;
        return year;
    }
    dayOfYear = rest % kDaysPerYear;
    return year + 1;
}

// The date of a day number (days since 1970): Gregorian from the cutover on, Julian before.
CivilDate dateOfDay(std::int64_t dayNumber)
{
    const bool gregorian = dayNumber >= kGregorianCutoverDay;
    std::int64_t dayOfYear = 0;
    const std::int64_t year =
        gregorian ? gregorianYear(dayNumber, dayOfYear) : julianYear(dayNumber, dayOfYear);
    const bool leap = isLeapYear(year, gregorian);
    // Searches down from December for the last month that starts on or before the day; January
    // starts at 0, which ends the search. Index 59 is 29 February in a leap year (60 > 59, then
    // 31) and 1 March in any other.
    std::int32_t month = 11;
    while (month > 0 && daysBeforeMonth(leap, month) > dayOfYear) --month;
    const auto day = static_cast<std::int32_t>(dayOfYear - daysBeforeMonth(leap, month) + 1);
    // Day 0 was a Thursday.
    const auto dayOfWeek = static_cast<std::int32_t>(jmath::floorMod(dayNumber + 4, 7) + 1);
    return {year, month, day, dayOfWeek};
}

// Month and day must already be in range, because they are not masked here. The year keeps its low
// 23 bits, with the sign restored by the signed shift that reads it back.
std::int32_t packDate(const CivilDate& date)
{
    const auto year = static_cast<std::uint32_t>(date.year);
    return static_cast<std::int32_t>(year << kYearShift |
                                     static_cast<std::uint32_t>(date.month) << kMonthShift |
                                     static_cast<std::uint32_t>(date.day));
}

// Precondition: 0 <= timeOfDay < kMillisPerDay.
std::int32_t packTime(std::int64_t timeOfDay)
{
    // Division and remainder bind tighter than the shifts, and the shifts tighter than |, so each
    // part lands in its own bits. 13:05:09.250 packs as 250 | 9 << 10 | 5 << 16 | 13 << 22. An
    // hour of at most 23 keeps the result within 31 bits.
    const std::int64_t packed = timeOfDay % kMillisPerSecond |
                                timeOfDay / kMillisPerSecond % 60 << kSecondShift |
                                timeOfDay / kMillisPerMinute % 60 << kMinuteShift |
                                timeOfDay / kMillisPerHour << kHourShift;
    return static_cast<std::int32_t>(packed);
}

// The daylight-saving part of zone's offset at a local standard date and time of day; 0 with
// the exception pending when the zone refused the arguments.
std::int32_t daylightOffset(java_util_TimeZone* zone, const CivilDate& date, std::int64_t timeOfDay)
{
    const std::int32_t offset =
        zone->getOffset(1, static_cast<std::int32_t>(date.year), date.month, date.day,
                        date.dayOfWeek, static_cast<std::int32_t>(timeOfDay));
    RAISED(0) return 0;
    // getOffset gives the whole offset from UTC, so taking away the raw part leaves the daylight
    // part.
    return wrappingSubtract(offset, zone->getRawOffset());
}

// Combines an hour of 1..12 with AM_PM (1 PM, else AM) into an hour of day.
std::int32_t combineHour(std::int32_t hour, std::int32_t amPm)
{
    // Twelve is the exception on both sides: 12 AM is hour 0 and 12 PM is hour 12, while 3 PM
    // becomes 15.
    if (amPm == 1) return hour == 12 ? 12 : hour + 12;
    return hour == 12 ? 0 : hour;
}

}  // namespace

java_util_Calendar::java_util_Calendar(std::int64_t time, java_util_TimeZone* zone)
    : Object(ClassId::java_util_Calendar), m_time(time), m_zone(zone)
{
    StaticClass::setReferenceOffsets(this, {&m_zone});
    makeDayTables();
    RAISED(0) return;
    // Needs the day tables, so it must follow makeDayTables. If it raises, m_timeValid stays
    // false.
    computeFieldsFromTime();
    RAISED(1) return;
    m_timeValid = true;
}

java_util_Calendar* java_util_Calendar::getInstance()
{
    java_util_Calendar*& instance = statics().java_util_Calendar_s_instance;
    if (instance != nullptr) return instance;
    java_util_TimeZone* zone = java_util_TimeZone::getDefault();
    RAISED(0) return nullptr;
    if (zone == nullptr) return nullptr;
    java_util_Calendar* calendar = newObject<java_util_Calendar>(currentWallClockMillis(), zone);
    RAISED(1) return nullptr;
    // The shared instance is stored only after the calendar and both tables are known to exist, so
    // a failed call leaves it null and the next call starts afresh.
    if (calendar == nullptr || !dayTablesExist()) return nullptr;
    instance = calendar;
    return calendar;
}

bool java_util_Calendar::equals(Object* other)
{
    if (other == this) return true;
    if (!instanceOf(other, index(ClassId::java_util_Calendar))) return false;
    auto* calendar = static_cast<java_util_Calendar*>(other);
    // Either calendar may have had fields set since its time was last computed. Bringing them up
    // to date changes the time and daylight offset but not the fields; an exception on the way
    // makes the result false and stays pending.
    if (!updateTime() || !calendar->updateTime()) return false;
    return m_time == calendar->m_time && m_zone->equals(calendar->m_zone);
}

void java_util_Calendar::computeFields(std::int64_t local)
{
    // Floor division puts times before 1970 on the right day: -1 ms belongs to day -1, 31 December
    // 1969, where plain division would give day 0. The time fields are left to the caller.
    const CivilDate date = dateOfDay(jmath::floorDiv(local, kMillisPerDay));
    m_dateFields = packDate(date);
    m_dayOfWeek = date.dayOfWeek;
}

std::int64_t java_util_Calendar::julianDay(bool gregorian, std::int32_t year)
{
    const std::int32_t monthBits = (m_dateFields >> kMonthShift) & 15;
    // Month bits of 12 to 15 carry into the next year, so month 13 of 2020 counts as February
    // 2021.
    const std::int64_t fullYear = std::int64_t{year} + monthBits / 12;
    const std::int64_t y = fullYear - 1;
    // Counts the days of the complete years before this one, then adds the month and day. For 1
    // January 1970, y is 1969: 718685 + 492 + 1721423 = 2440600, the Gregorian correction 4 - 19 +
    // 2 brings it to 2440587, and the day of month makes it 2440588, which is kEpochJulianDay. A
    // day past the end of its month simply runs on into the next one.
    std::int64_t day = kDaysPerYear * y + jmath::floorDiv(y, 4) + kJulianDayBeforeYearOne;
    if (gregorian) day += jmath::floorDiv(y, 400) - jmath::floorDiv(y, 100) + 2;
    day += daysBeforeMonth(isLeapYear(fullYear, gregorian), monthBits % 12);
    return day + (m_dateFields & 31);
}

std::int32_t java_util_Calendar::get(std::int32_t field)
{
    // Apart from the day of week, fields are read as they stand, without normalising: a 31
    // February still reads as 31 until DAY_OF_WEEK is asked for.
    switch (field) {
    case kYear: return m_dateFields >> kYearShift;
    case kMonth: return (m_dateFields >> kMonthShift) & 15;
    case kDate: return m_dateFields & 31;
    case kDayOfWeek: return dayOfWeek();
    case kAmPm: return hourOfDay() >= 12 ? 1 : 0;
    // On the 12-hour clock hours 0 and 12 both read as 12, and 13 reads as 1.
    case kHour: return hourOfDay() % 12 != 0 ? hourOfDay() % 12 : 12;
    case kHourOfDay: return hourOfDay();
    case kMinute: return (m_timeFields >> kMinuteShift) & 63;
    case kSecond: return (m_timeFields >> kSecondShift) & 63;
    case kMillisecond: return m_timeFields & 1023;
    default: throwNew(ClassId::java_lang_ArrayIndexOutOfBoundsException); return 0;
    }
}

void java_util_Calendar::set(std::int32_t field, std::int32_t value)
{
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. Refusing before anything is marked stale leaves the calendar unchanged.
    if (field < 0 || field >= 32 || (kFieldNumbers >> field & 1) == 0) {
        throwNew(ClassId::java_lang_ArrayIndexOutOfBoundsException);
        return;
    }
    m_timeValid = false;
    m_dayOfWeek = 0;
    m_fieldsComputed = false;
    switch (field) {
    case kYear: m_dateFields = replaceBits(m_dateFields, kYearShift, 32 - kYearShift, value); break;
    case kMonth: m_dateFields = replaceBits(m_dateFields, kMonthShift, 4, value); break;
    case kDate: m_dateFields = replaceBits(m_dateFields, 0, 5, value); break;
    case kAmPm: setAmPm(value); break;
    case kHour: setHour(value); break;
    case kHourOfDay:
        // Hour 24 becomes 0 without moving the date. The remainder keeps its sign, so -1 is stored
        // as -1 and counts as an hour before midnight when the time is computed. A full hour of
        // day also discards any waiting HOUR or AM_PM.
        setHourOfDay(value % 24);
        m_pendingHour = -1;
        m_pendingAmPm = -1;
        break;
    case kMinute: m_timeFields = replaceBits(m_timeFields, kMinuteShift, 6, value); break;
    case kSecond: m_timeFields = replaceBits(m_timeFields, kSecondShift, 6, value); break;
    case kMillisecond: m_timeFields = replaceBits(m_timeFields, 0, 10, value); break;
    default: break;  // DAY_OF_WEEK: the weekday always follows from the date
    }
}

// The hour fills the topmost bits, so the signed shift needs no mask and gives back negative
// hours.
std::int32_t java_util_Calendar::hourOfDay() const { return m_timeFields >> kHourShift; }

void java_util_Calendar::setHourOfDay(std::int32_t hour)
{
    m_timeFields = replaceBits(m_timeFields, kHourShift, 32 - kHourShift, hour);
}

// HOUR and AM_PM wait for each other: whichever comes second makes the hour of day. An HOUR
// with no AM_PM waiting is taken as the hour of day meanwhile.
void java_util_Calendar::setHour(std::int32_t value)
{
    const std::int32_t hour = value > 12 ? 12 : value;
    // Setting HOUR to 3 and then AM_PM to 1 gives hour 3 at first and 15 after the second call; in
    // the other order this call makes 15 directly.
    if (m_pendingAmPm == -1) {
        setHourOfDay(hour);
        m_pendingHour = hour;
        return;
    }
    setHourOfDay(combineHour(hour, m_pendingAmPm));
    m_pendingHour = -1;
    m_pendingAmPm = -1;
}

void java_util_Calendar::setAmPm(std::int32_t value)
{
    // With no HOUR waiting the value is only kept, and the hour of day stays as it was until HOUR
    // is set.
    if (m_pendingHour == -1) {
        m_pendingAmPm = value;
        return;
    }
    setHourOfDay(combineHour(m_pendingHour, value));
    m_pendingHour = -1;
    m_pendingAmPm = -1;
}

std::int32_t java_util_Calendar::dayOfWeek()
{
    if (m_dayOfWeek == 0) {
        // The time must be rebuilt first: computing the fields from a stale time would overwrite
        // what set has just stored.
        if (!updateTime()) return 0;
        computeFieldsFromTime();
        RAISED(0) return 0;
    }
    return m_dayOfWeek;
}

bool java_util_Calendar::updateTime()
{
    if (m_timeValid) return true;
    computeTime();
    RAISED(0) return false;
    // Reached only when computeTime succeeded, so after a failure the next call computes again.
    m_timeValid = true;
    return true;
}

std::int64_t java_util_Calendar::localMillis(bool gregorian, std::int32_t year)
{
    const std::int64_t timeOfDay = hourOfDay() * kMillisPerHour + get(kMinute) * kMillisPerMinute +
                                   get(kSecond) * kMillisPerSecond + get(kMillisecond);
    return (julianDay(gregorian, year) - kEpochJulianDay) * kMillisPerDay + timeOfDay;
}

// The zone's daylight offset is taken at the date and time that the fields denote once
// normalised, so fields such as a day 0 or a minute 63 never reach getOffset as they are.
void java_util_Calendar::computeTime()
{
    const std::int32_t year = m_dateFields >> kYearShift;
    // The year gives a first guess, and the result is redone in the other calendar when it falls
    // on the wrong side of the cutover. 4 October 1582 is first taken as Gregorian, lands before
    // the cutover and is recomputed as Julian. The skipped dates take the same path, so 5 October
    // 1582 becomes 15 October.
    const bool gregorian = year >= 1582;
    std::int64_t local = localMillis(gregorian, year);
    if ((local >= kGregorianCutover) != gregorian) local = localMillis(!gregorian, year);
    const CivilDate date = dateOfDay(jmath::floorDiv(local, kMillisPerDay));
    const std::int32_t dst = daylightOffset(m_zone, date, jmath::floorMod(local, kMillisPerDay));
    RAISED(0) return;
    m_dstOffset = dst;
    m_time = local - m_zone->getRawOffset() - dst;
}

void java_util_Calendar::computeFieldsFromTime()
{
    // Works in standard time first, because the zone needs a local date and time before it can
    // tell the daylight offset.
    const std::int64_t local = saturatingAdd(m_time, m_zone->getRawOffset());
    computeFields(local);
    const CivilDate date{get(kYear), get(kMonth), get(kDate), m_dayOfWeek};
    std::int64_t timeOfDay = jmath::floorMod(local, kMillisPerDay);
    const std::int32_t dst = daylightOffset(m_zone, date, timeOfDay);
    RAISED(0) return;
    m_dstOffset = dst;
    timeOfDay += dst;
    // The date is recomputed only when daylight saving crosses midnight: 23:30 plus an hour is
    // 24:30, so the date moves to the next day and the time wraps to 0:30, which packTime requires
    // to be within one day.
    if (timeOfDay < 0 || timeOfDay >= kMillisPerDay) {
        computeFields(saturatingAdd(local, dst));
        timeOfDay = jmath::floorMod(timeOfDay, kMillisPerDay);
    }
    m_timeFields = packTime(timeOfDay);
    m_fieldsComputed = true;
}
