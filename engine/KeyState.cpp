/*
 * Turns key events into per-frame counters through two byte tables held in the statics. pressKey
 * and releaseKey write the live table alone; updateKeys publishes it to the frame table and then
 * ages it. The queries read the frame table, so an event shows only after the next updateKeys.
 */
#include "engine/KeyState.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kLeftSoftkey = 18;

ByteArray* liveTable() { return statics().cGame_s_keyEventCounters; }
ByteArray* frameTable() { return statics().cGame_s_keyCounters; }

bool hasTables() { return liveTable() != nullptr && frameTable() != nullptr; }

}  // namespace

void KeyState::createTables()
{
    statics().cGame_s_keyEventCounters = newByteArray(kKeyCount);
    statics().cGame_s_keyCounters = newByteArray(kKeyCount);
}

void KeyState::dropTables()
{
    statics().cGame_s_keyEventCounters = nullptr;
    statics().cGame_s_keyCounters = nullptr;
}

void KeyState::updateKeys()
{
    if (!hasTables()) return;
    for (std::int32_t key = 0; key < kKeyCount; ++key) {
        const std::int8_t live = liveTable()->get(key);
        // A tap that began and ended between two updates still shows as one press.
        frameTable()->set(key, live == kPressedAndReleased ? 1 : live);
        liveTable()->set(key, advance(key, live));
    }
}

std::int8_t KeyState::advance(std::int32_t key, std::int8_t live)
{
    if (live == kPressedAndReleased) return -1;
    if (live < 0) return 0;
    // Stopping at 126 keeps a later negation clear of kPressedAndReleased: 127 would negate to
    // -127.
    if (live == 0 || live >= kHeldLimit) return live;
    const auto held = static_cast<std::int8_t>(live + 1);
    // A softkey at 1 becomes -2, so successive frames read 1, -2, 0 even while it stays down.
    return key >= kLeftSoftkey ? static_cast<std::int8_t>(-held) : held;
}

void KeyState::resetKeys()
{
    if (!hasTables()) return;
    for (std::int32_t key = 0; key < kKeyCount; ++key) {
        liveTable()->set(key, 0);
        frameTable()->set(key, 0);
    }
}

void KeyState::pressKey(std::int32_t key)
{
    if (!hasTables()) return;
    if (liveTable()->get(key) <= 0) liveTable()->set(key, 1);
}

void KeyState::releaseKey(std::int32_t key)
{
    if (!hasTables()) return;
    const std::int8_t live = liveTable()->get(key);
    // A live 1 has not reached a frame yet, as updateKeys would have moved it on; plain negation
    // to -1 would lose the press.
    if (live == 1) liveTable()->set(key, kPressedAndReleased);
    else if (live > 0) liveTable()->set(key, static_cast<std::int8_t>(-live));
}

std::int8_t KeyState::frameValue(std::int32_t key)
{
    return hasTables() ? frameTable()->get(key) : 0;
}

bool KeyState::isKeyDown(std::int32_t key) { return frameValue(key) > 0; }

bool KeyState::isKeyPressed(std::int32_t key) { return frameValue(key) == 1; }

std::int32_t KeyState::firstKeyDown()
{
    for (std::int32_t key = 0; key < kKeyCount; ++key) {
        if (isKeyDown(key)) return key;
    }
    return -1;
}
