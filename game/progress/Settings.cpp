#include "game/progress/Progress.h"

#include "game/progress/RecordBuffer.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kSettingsStore = 150;
// Bytes 0 and 1: the world and slot of a slot reward waiting to be shown, 255 both for none.
constexpr std::int32_t kRewardWorld = 0;
constexpr std::int32_t kRewardSlot = 1;
constexpr std::int32_t kNoReward = -1;  // 255 read signed
constexpr std::int32_t kLastWorld = 5;
constexpr std::int32_t kLastSlot = 7;

// SettingsRecord, byte for byte: the reward's world and slot, the first-run hints of the
// world map, the variant selection and the extras menu, the world stories shown, options 1
// and 2, the count-down clock, and a reserved byte.
constexpr std::array<std::uint8_t, Progress::kSettingsBytes> kDefaults = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};
static_assert(kDefaults.size() == 10);

bool rewardValid(std::int32_t world, std::int32_t slot)
{
    if (world == kNoReward && slot == kNoReward) return true;
    return world >= 0 && world <= kLastWorld && slot >= 0 && slot <= kLastSlot;
}

// A reward naming no world slot would send the variant selection outside its tables.
void checkReward(ByteArray* settings)
{
    std::int8_t* bytes = settings->data();
    if (rewardValid(bytes[kRewardWorld], bytes[kRewardSlot])) return;
    logLine("store settings: reward world %d slot %d is no slot, none kept",
            bytes[kRewardWorld] & 0xFF, bytes[kRewardSlot] & 0xFF);
    bytes[kRewardWorld] = kNoReward;
    bytes[kRewardSlot] = kNoReward;
}

// The stored bytes over the defaults, as many as both hold.
void takeStored(ByteArray* settings, const ByteArray* stored)
{
    if (stored->m_length != Progress::kSettingsBytes) {
        logLine("store settings: record of %d bytes, %d expected; the rest keep their defaults",
                stored->m_length, Progress::kSettingsBytes);
    }
    const std::int32_t count = std::min(stored->m_length, Progress::kSettingsBytes);
    std::copy_n(stored->data(), count, settings->data());
}

}  // namespace

void Progress::defaultSettings()
{
    StaticFields& f = statics();
    f.cGame_s_timedMode = false;
    ByteArray* settings = newByteArray(kSettingsBytes);
    f.cGame_s_settings = settings;
    if (settings == nullptr) return;
    for (std::int32_t i = 0; i < kSettingsBytes; ++i) {
        settings->data()[i] = static_cast<std::int8_t>(kDefaults[static_cast<std::size_t>(i)]);
    }
}

void Progress::loadSettings()
{
    defaultSettings();
    ByteArray* stored = RecordBuffer::readRecordStore(getStringConstant(kSettingsStore));
    ByteArray* settings = statics().cGame_s_settings;
    if (settings == nullptr) return;
    if (stored != nullptr) takeStored(settings, stored);
    checkReward(settings);
    statics().cGame_s_timedMode = settings->data()[kTimedModeByte] != 0;
}

void Progress::saveSettings()
{
    StaticFields& f = statics();
    if (f.cGame_s_settings == nullptr || f.cGame_s_settings->m_length < kSettingsBytes) {
        defaultSettings();
        if (f.cGame_s_settings == nullptr) return;
    }
    f.cGame_s_settings->data()[kTimedModeByte] = f.cGame_s_timedMode ? 1 : 0;
    RecordBuffer::writeRecordStore(getStringConstant(kSettingsStore), f.cGame_s_settings, 0,
                                   kSettingsBytes);
}
