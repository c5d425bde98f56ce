#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ByteArray;
class String;

// A time zone: the offset of local time from UTC, and whether and when daylight saving adds
// to it. Every zone the system makes has offset 0 and no daylight saving.
class java_util_TimeZone : public Object {
public:
    // The offset in ms of local time from UTC on the given local standard date and time:
    // era 0 BC or 1 AD, month 0..11, day of month, day of week 1 = Sunday .. 7, millis into
    // the day 0..86399999. Bad arguments raise java_lang_IllegalArgumentException.
    virtual std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month,
                                   std::int32_t day, std::int32_t dayOfWeek,
                                   std::int32_t millis) = 0;  // slot 6
    virtual std::int32_t getRawOffset() = 0;                  // slot 7
    virtual bool useDaylightTime() = 0;                       // slot 8
    virtual String* getID() = 0;                              // slot 9

    // The default zone, made on first use (no ID, raw offset 0, no daylight saving) and kept;
    // null only when there was no room for it.
    static java_util_TimeZone* getDefault();

protected:
    explicit java_util_TimeZone(ClassId id) : Object(id) {}
    ~java_util_TimeZone() = default;
};

// How a transition's day in its month is found from its day and dayOfWeek.
inline constexpr std::int32_t kDayOfMonthMode = 1;         // the day itself
inline constexpr std::int32_t kWeekdayInMonthMode = 2;     // the day-th dayOfWeek; < 0 from the end
inline constexpr std::int32_t kWeekdayOnOrAfterMode = 3;   // the first dayOfWeek on or after day
inline constexpr std::int32_t kWeekdayOnOrBeforeMode = 4;  // the last dayOfWeek on or before day

// One end of the daylight-saving period: at time ms of local standard time on the day that
// mode picks in month (0..11).
struct DaylightTransition {
    std::int32_t month;
    std::int32_t day;
    std::int32_t dayOfWeek;
    std::int32_t time;
    std::int32_t mode;
};

// The zone class. The zone tables (the month lengths and the two named zones) are made by the
// first zone construction and shared by every zone after.
class java_util_TimeZoneImpl final : public java_util_TimeZone {
public:
    static constexpr std::int32_t kDstSavings = 3600000;

    // The default zone.
    java_util_TimeZoneImpl();
    // A named zone; the name is also what getID answers.
    java_util_TimeZoneImpl(std::int32_t rawOffset, String* id);

    // The raw offset, plus m_dstSavings when daylight saving is on, the era is 1, the year
    // has reached m_startYear and the time lies from m_start up to m_end. A start month
    // after the end month is a period across the new year. A month outside 0..11 raises with
    // string constant 180 and the month; any other bad argument, or a month length outside
    // 28..31 in the shared table, with the default message.
    std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month,
                           std::int32_t day, std::int32_t dayOfWeek, std::int32_t millis) override;
    std::int32_t getRawOffset() override { return m_rawOffset; }
    bool useDaylightTime() override { return m_useDaylight; }
    // m_id, or for the default zone string constant 181, the sign, two or more digits of
    // hours, string constant 57 and two digits of minutes of the raw offset.
    String* getID() override;

    String* m_id = nullptr;
    DaylightTransition m_start{};
    DaylightTransition m_end{};
    std::int32_t m_startYear = 0;
    std::int32_t m_rawOffset = 0;
    bool m_useDaylight = false;
    ByteArray* m_monthLength = nullptr;  // the shared table; February has 29 days
    std::int32_t m_dstSavings = kDstSavings;

private:
    // Takes the shared month lengths, making the zone tables first when no zone has yet.
    void attachZoneTables();
    // The length in the shared table of a month 0..11; 0 when the table could not be made.
    std::int32_t monthLength(std::int32_t month) const;
};
