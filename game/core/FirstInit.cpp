/*
 * Does the start-up work of the game: texts, statistics, the date, sounds and a storage test. The
 * date and the low-storage flag are left in static fields. The date is read before the optional
 * diary hook runs, so the hook finds today's fields already set.
 */
#include "game/core/GameParts.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/util/Calendar.h"
#include "runtime/util/TimeZone.h"
#include "runtime/util/WallClock.h"

#include <ctime>

namespace {

constexpr std::int32_t kTextPack = 90;
constexpr std::int32_t kSpaceTestStore = 92;
constexpr std::int32_t kSpaceTestBytes = 20000;

// The handset's clock kept local time: the calendar is set to the local wall-clock time, so
// its fields give the player's own date.
std::int64_t localWallClockMillis()
{
    const std::int64_t utc = currentWallClockMillis();
    const std::time_t seconds = static_cast<std::time_t>(utc / 1000);
    std::tm local{};
    // Without a local time the UTC value is used as it is.
    if (localtime_r(&seconds, &local) == nullptr) return utc;
    // The offset is in seconds east of UTC: two hours ahead adds 7,200,000 ms.
    return utc + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

void readToday()
{
    StaticFields& f = statics();
    if (f.cGame_s_calendar == nullptr) {
        java_util_TimeZone* zone = java_util_TimeZone::getDefault();
        // With no time zone or calendar the date fields keep their earlier values.
        if (zone == nullptr) return;
        f.cGame_s_calendar = newObject<java_util_Calendar>(localWallClockMillis(), zone);
        if (f.cGame_s_calendar == nullptr) return;
    }
    java_util_Calendar* calendar = f.cGame_s_calendar;
    f.cGame_s_todayDay = calendar->get(java_util_Calendar::kDate);
    f.cGame_s_todayMonth = calendar->get(java_util_Calendar::kMonth);
    f.cGame_s_todayYear = calendar->get(java_util_Calendar::kYear);
    // Packs day, month and the year's low 8 bits: day 9, month 4, year 2024 gives 0x0904E8. The
    // day is on top, so keys can be compared for equality but do not sort by date.
    f.cGame_s_todayKey =
        (f.cGame_s_todayYear & 0xFF) | f.cGame_s_todayMonth << 8 | f.cGame_s_todayDay << 16;
}

bool readBackWhole(const ByteArray* back)
{
    if (!hasLength(back, kSpaceTestBytes)) return false;
    for (std::int32_t i = 0; i < kSpaceTestBytes; ++i) {
        // The probe is written as allocated, all zeros, so any other byte means it did not come
        // back whole.
        if (back->data()[i] != 0) return false;
    }
    return true;
}

// Storage is low unless the 20,000 bytes come back whole; the test leaves no record behind.
void testStorage()
{
    String* name = getStringConstant(kSpaceTestStore);
    ByteArray* probe = newByteArray(kSpaceTestBytes);
    if (probe != nullptr) cGame::writeRecordStore(name, probe, 0, kSpaceTestBytes);
    ByteArray* back = cGame::readRecordStore(name);
    statics().cGame_s_storageLow = !readBackWhole(back);
    cGame::clearRecordStore(name);
    // An exception left by the storage calls is dropped here, so a failed test only sets the flag
    // and start-up goes on.
    clearPendingException();
}

}  // namespace

void cGame::firstInit()
{
    loadTextPack(getStringConstant(kTextPack), 0);
    loadStatistics();
    readToday();
    if (gameParts().rollDiaryDay != nullptr) gameParts().rollDiaryDay();
    loadSounds();
    testStorage();
}
