#include "runtime/util/TimeZone.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <string>

namespace {

constexpr std::int32_t kIllegalMonthConstant = 180;
constexpr std::int32_t kOffsetIdPrefixConstant = 181;
constexpr std::int32_t kOffsetIdSeparatorConstant = 57;
constexpr std::int32_t kSecondZoneIdConstant = 192;
constexpr std::int32_t kMillisPerDay = 86400000;
constexpr std::int32_t kMillisPerHour = 3600000;
constexpr std::int32_t kMillisPerMinute = 60000;

void appendConstant(std::u16string& text, std::int32_t constant)
{
    if (const String* part = getStringConstant(constant)) {
        text.append(part->chars(), static_cast<std::size_t>(part->length()));
    }
}

// At least two decimal digits.
void appendTwoDigits(std::u16string& text, std::int64_t value)
{
    if (value < 10) text += u'0';
    for (char digit : std::to_string(value)) text += static_cast<char16_t>(digit);
}

void throwIllegalMonth(std::int32_t month)
{
    std::u16string text;
    appendConstant(text, kIllegalMonthConstant);
    for (char digit : std::to_string(month)) text += static_cast<char16_t>(digit);
    String* message = newStringFromUnits(text.data(), static_cast<std::int32_t>(text.size()));
    throwNew(ClassId::java_lang_IllegalArgumentException, message);
}

// A local standard date and time, as getOffset is given it, with the length of its month.
struct LocalTime {
    std::int32_t month;
    std::int32_t day;
    std::int32_t dayOfWeek;
    std::int32_t millis;
    std::int32_t monthLength;
};

bool argumentsAreValid(std::int32_t era, const LocalTime& when)
{
    return era >= 0 && era <= 1 && when.monthLength >= 28 && when.monthLength <= 31 &&
           when.day >= 1 && when.day <= when.monthLength && when.dayOfWeek >= 1 &&
           when.dayOfWeek <= 7 && when.millis >= 0 && when.millis < kMillisPerDay;
}

// The day of week of day of month `day` in the month of when; day may lie outside the month.
std::int64_t weekdayOf(const LocalTime& when, std::int64_t day)
{
    return jmath::floorMod(when.dayOfWeek - 1 + (day - when.day), 7) + 1;
}

// The day of month of the transition in when's month. An n of 0 in the weekday-in-month mode
// counts from the end, like a negative one, and lands past the month's end; an unknown mode
// puts the transition before the first day. 64-bit, so no rule value can overflow it.
std::int64_t transitionDay(const DaylightTransition& rule, const LocalTime& when)
{
    const std::int64_t day = rule.day;
    switch (rule.mode) {
    case kDayOfMonthMode: return day;
    case kWeekdayInMonthMode:
        if (day > 0)
            return 1 + jmath::floorMod(rule.dayOfWeek - weekdayOf(when, 1), 7) + 7 * (day - 1);
        return when.monthLength -
               jmath::floorMod(weekdayOf(when, when.monthLength) - rule.dayOfWeek, 7) +
               7 * (day + 1);
    case kWeekdayOnOrAfterMode:
        return day + jmath::floorMod(rule.dayOfWeek - weekdayOf(when, day), 7);
    case kWeekdayOnOrBeforeMode:
        return day - jmath::floorMod(weekdayOf(when, day) - rule.dayOfWeek, 7);
    default: return 0;
    }
}

// Negative before the transition, 0 at its instant, positive after it, within the year.
std::int64_t compareToTransition(const DaylightTransition& rule, const LocalTime& when)
{
    if (when.month != rule.month) return when.month < rule.month ? -1 : 1;
    const std::int64_t day = transitionDay(rule, when);
    if (when.day != day) return when.day < day ? -1 : 1;
    return static_cast<std::int64_t>(when.millis) - rule.time;
}

bool inDaylightPeriod(const DaylightTransition& start, const DaylightTransition& end,
                      const LocalTime& when)
{
    const bool afterStart = compareToTransition(start, when) >= 0;
    const bool beforeEnd = compareToTransition(end, when) < 0;
    const bool acrossNewYear = start.month > end.month;
    return acrossNewYear ? afterStart || beforeEnd : afterStart && beforeEnd;
}

// Makes the month lengths first, then the named zones, whose constructions then find the
// month lengths and make nothing more. Each table is in its root before the next allocation.
void makeZoneTables()
{
    StaticFields& fields = statics();
    fields.java_util_TimeZoneImpl_s_monthLength = newByteArray(12);
    if (fields.java_util_TimeZoneImpl_s_monthLength == nullptr) return;
    fillByteArray(fields.java_util_TimeZoneImpl_s_monthLength,
                  {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31});
    fields.java_util_TimeZoneImpl_s_zones = newObjectArray(2);
    if (fields.java_util_TimeZoneImpl_s_zones == nullptr) return;
    const std::int32_t ids[] = {kOffsetIdPrefixConstant, kSecondZoneIdConstant};
    for (std::int32_t i = 0; i < 2; ++i) {
        Object* zone = newObject<java_util_TimeZoneImpl>(0, getStringConstant(ids[i]));
        fields.java_util_TimeZoneImpl_s_zones->set(i, zone);
    }
}

}  // namespace

java_util_TimeZone* java_util_TimeZone::getDefault()
{
    StaticFields& fields = statics();
    if (fields.java_util_TimeZone_s_defaultZone == nullptr) {
        fields.java_util_TimeZone_s_defaultZone = newObject<java_util_TimeZoneImpl>();
    }
    return fields.java_util_TimeZone_s_defaultZone;
}

java_util_TimeZoneImpl::java_util_TimeZoneImpl()
    : java_util_TimeZone(ClassId::java_util_TimeZoneImpl)
{
    StaticClass::setReferenceOffsets(this, {&m_id, &m_monthLength});
    attachZoneTables();
}

java_util_TimeZoneImpl::java_util_TimeZoneImpl(std::int32_t rawOffset, String* id)
    : java_util_TimeZone(ClassId::java_util_TimeZoneImpl), m_id(id), m_rawOffset(rawOffset)
{
    StaticClass::setReferenceOffsets(this, {&m_id, &m_monthLength});
    attachZoneTables();
}

void java_util_TimeZoneImpl::attachZoneTables()
{
    if (statics().java_util_TimeZoneImpl_s_monthLength == nullptr) makeZoneTables();
    m_monthLength = statics().java_util_TimeZoneImpl_s_monthLength;
}

std::int32_t java_util_TimeZoneImpl::monthLength(std::int32_t month) const
{
    return m_monthLength != nullptr && m_monthLength->inBounds(month) ? m_monthLength->data()[month]
                                                                      : 0;
}

std::int32_t java_util_TimeZoneImpl::getOffset(std::int32_t era, std::int32_t year,
                                               std::int32_t month, std::int32_t day,
                                               std::int32_t dayOfWeek, std::int32_t millis)
{
    if (month < 0 || month > 11) {
        throwIllegalMonth(month);
        return 0;
    }
    const LocalTime when{month, day, dayOfWeek, millis, monthLength(month)};
    if (!argumentsAreValid(era, when)) {
        throwNew(ClassId::java_lang_IllegalArgumentException);
        return 0;
    }
    const bool inDaylight =
        m_useDaylight && era == 1 && year >= m_startYear && inDaylightPeriod(m_start, m_end, when);
    if (!inDaylight) return m_rawOffset;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_rawOffset) +
                                     static_cast<std::uint32_t>(m_dstSavings));
}

String* java_util_TimeZoneImpl::getID()
{
    if (m_id != nullptr) return m_id;
    const std::int64_t offset = m_rawOffset;
    const std::int64_t magnitude = offset < 0 ? -offset : offset;
    std::u16string text;
    appendConstant(text, kOffsetIdPrefixConstant);
    text += offset < 0 ? u'-' : u'+';
    appendTwoDigits(text, magnitude / kMillisPerHour);
    appendConstant(text, kOffsetIdSeparatorConstant);
    appendTwoDigits(text, magnitude / kMillisPerMinute % 60);
    return newStringFromUnits(text.data(), static_cast<std::int32_t>(text.size()));
}
