#pragma once

#include <cstdint>

// How the game sees its twenty game keys. The key callbacks write a live counter per key
// (cGame_s_keyEventCounters) as events arrive; once a frame updateKeys copies it into the
// frame table (cGame_s_keyCounters), which every question of the frame reads, so a key's
// state holds still for the whole frame. Counter values: 0 up; 1 pressed since the last
// frame; 2..126 held, counting frames; negative: released since the last frame (the negated
// hold count). Keys 18 and 19 are the softkeys: they read as released in the frame after
// their press, however long they are held. Game key 0 collects every unmapped device key.
// cGame's methods of the table; cGame takes them by inheritance.
struct KeyState {
    static constexpr std::int32_t kKeyCount = 20;
    static constexpr std::int32_t kHeldLimit = 126;

    // Makes both tables (at the game's start) and drops them (at the end of its frame loop).
    static void createTables();
    static void dropTables();

    // Once a frame: frame table = live table, then the live counters advance.
    static void updateKeys();
    // Every entry of both tables to 0; nothing without tables.
    static void resetKeys();
    // The event side: a press makes an up or released key pressed (1) and leaves a held one;
    // a release makes a pressed or held key released.
    static void pressKey(std::int32_t key);
    static void releaseKey(std::int32_t key);

    // Questions on the frame table; false (-1) without tables.
    static bool isKeyDown(std::int32_t key);
    static bool isKeyPressed(std::int32_t key);
    // The lowest key held or pressed in this frame, or -1.
    static std::int32_t firstKeyDown();

private:
    // A live value for a key pressed and released before any frame saw it: the next frame
    // still reads it as pressed (1), the one after as released.
    static constexpr std::int8_t kPressedAndReleased = -127;

    static std::int8_t advance(std::int32_t key, std::int8_t live);
    static std::int8_t frameValue(std::int32_t key);
};
