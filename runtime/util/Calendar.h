#pragma once

#include "runtime/Object.h"

#include <cstdint>

class java_util_TimeZone;

// The calendar of the class library: Gregorian from 15 October 1582, Julian before it,
// computed through Julian day numbers, in the calendar's zone.
//
// The fields and the time are two views that are brought into agreement only when needed:
// `set` changes a field and marks both the time and the day of week stale; reading
// DAY_OF_WEEK, or `equals`, computes the time from the fields and (for DAY_OF_WEEK) the
// fields again from the time, which normalises them (a 31 February reads as 2 or 3 March).
//
// Packed fields:
//   m_timeFields  bits 0-9 millisecond, 10-15 second, 16-21 minute, 22 and up hour of day
//   m_dateFields  bits 0-4 day of month, 5-8 month (0 = January; 12..15 carry into the
//                 year when the time is computed), 9 and up the year (signed)
class java_util_Calendar : public Object {
public:
    // Field numbers of get and set.
    static constexpr std::int32_t kYear = 1;
    static constexpr std::int32_t kMonth = 2;
    static constexpr std::int32_t kDate = 5;
    static constexpr std::int32_t kDayOfWeek = 7;
    static constexpr std::int32_t kAmPm = 9;
    static constexpr std::int32_t kHour = 10;
    static constexpr std::int32_t kHourOfDay = 11;
    static constexpr std::int32_t kMinute = 12;
    static constexpr std::int32_t kSecond = 13;
    static constexpr std::int32_t kMillisecond = 14;

    // A calendar at time (ms since 1970 UTC) in zone, which must not be null. Makes the
    // shared day tables when they are missing: a calendar works only once they exist.
    java_util_Calendar(std::int64_t time, java_util_TimeZone* zone);

    // The one shared calendar: made on the first call with the wall-clock time and the
    // default zone, then returned unchanged (its time is not renewed, and what callers set
    // in it stays). Null when it or its tables could not be made.
    static java_util_Calendar* getInstance();

    // Same object; else another calendar whose time, after both are brought up to date,
    // is the same, in an equal zone.
    bool equals(Object* other) override;  // slot 1
    // Local ms since 1970 -> the date fields and the day of week.
    virtual void computeFields(std::int64_t local);  // slot 6
    // The Julian day of the date fields with year in place of theirs, in the Gregorian or
    // the Julian calendar.
    virtual std::int64_t julianDay(bool gregorian, std::int32_t year);  // slot 7

    // Any field number other than those above raises java_lang_ArrayIndexOutOfBoundsException
    // and changes nothing.
    std::int32_t get(std::int32_t field);
    void set(std::int32_t field, std::int32_t value);

    std::int32_t m_timeFields = 0;
    std::int32_t m_dateFields = 0;
    std::int32_t m_dayOfWeek = 0;  // 1 = Sunday .. 7; 0: not computed since the last set
    std::int32_t m_dstOffset = 0;  // ms, found by the last computation
    bool m_fieldsComputed = false;
    std::int64_t m_time = 0;   // ms since 1970 UTC
    bool m_timeValid = false;  // m_time agrees with the fields
    java_util_TimeZone* m_zone = nullptr;
    std::int32_t m_pendingHour = -1;  // from set(HOUR), not yet combined with AM_PM
    std::int32_t m_pendingAmPm = -1;  // from set(AM_PM), not yet combined with HOUR

private:
    std::int32_t hourOfDay() const;
    void setHourOfDay(std::int32_t hour);
    void setHour(std::int32_t value);
    void setAmPm(std::int32_t value);
    std::int32_t dayOfWeek();
    // Brings m_time up to date with the fields; false when that raised.
    bool updateTime();
    // Local ms of the fields, with year in place of theirs, in the given calendar.
    std::int64_t localMillis(bool gregorian, std::int32_t year);
    void computeTime();
    void computeFieldsFromTime();
};
