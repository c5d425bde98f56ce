/*
 * Sets one game's first-play flag twice, in the loaded array and in a fresh copy of the stored
 * record, which is then written back whole.
 */
#include "tools/playscript/PlayedBefore.h"

#include "game/core/States.h"
#include "game/core/cGame.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <algorithm>

namespace playscript {

namespace {

constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayLength = 15;

// The stored flags, at least kFirstPlayLength of them.
ByteArray* storedFlags()
{
    ByteArray* stored = cGame::readRecordStore(getStringConstant(kFirstPlayStore));
    // Taking the longer length keeps the copy below within the new array: a 10-byte record gives
    // 15, a 20-byte one 20.
    const std::int32_t length =
        std::max(kFirstPlayLength, stored != nullptr ? stored->m_length : 0);
    ByteArray* flags = newByteArray(length);
    if (flags == nullptr || stored == nullptr) return flags;
    std::copy_n(stored->data(), stored->m_length, flags->data());
    return flags;
}

}  // namespace

bool markPlayedBefore(std::int32_t state)
{
    const std::int32_t variant = state - STATE_VARIANT_FIRST;
    // Null until the game has loaded its flags; the store is updated either way.
    if (ByteArray* loaded = statics().cGame_s_firstPlayFlags) {
        if (loaded->inBounds(variant)) loaded->data()[variant] = 1;
    }
    ByteArray* flags = storedFlags();
    // State 19 gives -1 and stops here, before the store is written.
    if (flags == nullptr || !flags->inBounds(variant)) return false;
    flags->data()[variant] = 1;
    cGame::writeRecordStore(getStringConstant(kFirstPlayStore), flags, 0, flags->m_length);
    return true;
}

}  // namespace playscript
