#include "game/progress/Progress.h"

#include "game/core/GameParts.h"
#include "game/progress/RecordBuffer.h"
#include "runtime/ClassTable.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/Throwable.h"

#include <array>

// The reset of all saved data. Every step runs whatever an earlier one met, so one store that
// cannot be written (a folder in its place, a full disk) leaves every other store reset; the
// result says whether all of them were.

namespace {

constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayBytes = 15;
constexpr std::int32_t kFlagsStore = 51;
constexpr std::int32_t kScriptStore = 52;  // + "0".."13", one a variant
constexpr std::int32_t kScriptCount = 14;
constexpr std::int32_t kTodayStore = 119;
constexpr std::int32_t kHistoryStore = 121;

void writeFirstPlayFlags()
{
    ByteArray* flags = statics().cGame_s_firstPlayFlags;
    if (flags == nullptr) return;
    RecordBuffer::writeRecordStore(getStringConstant(kFirstPlayStore), flags, 0, kFirstPlayBytes);
}

void emptyBothSavedGames() { Progress::clearSavedGame(false); }

struct Write {
    const char* what;
    void (*write)();
};

constexpr std::array<Write, 5> kWrites = {{
    {"statistics", &Progress::saveStatistics},
    {"settings", &Progress::saveSettings},
    {"career records", &Progress::saveCareerRecords},
    {"first-play flags", &writeFirstPlayFlags},
    {"saved games", &emptyBothSavedGames},
}};

bool written(const Write& step)
{
    const std::int32_t failedBefore = RecordBuffer::failedStoreWrites();
    step.write();
    if (RecordBuffer::failedStoreWrites() == failedBefore) return true;
    logLine("reset: the %s were not written", step.what);
    return false;
}

// A store that does not exist is as empty as a cleared one.
bool cleared(String* name)
{
    RecordBuffer::clearRecordStore(name);
    java_lang_Throwable* thrown = clearPendingException();
    if (thrown == nullptr) return true;
    if (instanceOf(thrown, static_cast<std::int32_t>(
                               ClassId::javax_microedition_rms_RecordStoreNotFoundException))) {
        return true;
    }
    logLine("reset: store %s was not cleared", logTextOf(name).c_str());
    return false;
}

String* scriptStoreName(std::int32_t variant)
{
    StringBuffer* name = newObject<StringBuffer>(getStringConstant(kScriptStore));
    if (name == nullptr) return nullptr;
    name->append(variant);
    return name->toString();
}

// Cleared with their flags: a script keeps its tests' "met" marks, and a challenge met before
// the reset could never be met again.
bool scriptsCleared()
{
    bool all = true;
    for (std::int32_t variant = 0; variant < kScriptCount; ++variant) {
        String* name = scriptStoreName(variant);
        all = name != nullptr && cleared(name) && all;
    }
    return all;
}

}  // namespace

bool Progress::resetAllData()
{
    defaultStatistics();
    defaultSettings();
    resetProgressRecords();
    statics().cGame_s_firstPlayFlags = newByteArray(kFirstPlayBytes);
    bool all = statics().cGame_s_firstPlayFlags != nullptr;
    for (const Write& step : kWrites) all = written(step) && all;
    all = cleared(getStringConstant(kFlagsStore)) && all;
    all = scriptsCleared() && all;
    all = resetDiary() && all;
    return cleared(getStringConstant(kHistoryStore)) && all;
}

bool Progress::resetDiary()
{
    const bool todayCleared = cleared(getStringConstant(kTodayStore));
    const std::int32_t failedBefore = RecordBuffer::failedStoreWrites();
    if (gameParts().rollDiaryDay != nullptr) gameParts().rollDiaryDay();
    if (RecordBuffer::failedStoreWrites() == failedBefore) return todayCleared;
    logLine("reset: the diary's fresh day was not written");
    return false;
}
