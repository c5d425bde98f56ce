#pragma once

#include <array>
#include <cstdint>

// The key codes the game receives for the handset's virtual-key codes: MIDP codes for the
// navigation keys, the soft keys, '*' and '#', and the characters '0'..'9' for the keypad
// digits. Every code the table does not list passes unchanged.
struct KeyMapEntry {
    std::int32_t virtualKey;
    std::int32_t keyCode;
};

inline constexpr std::int32_t kKeyFire = -5;
inline constexpr std::int32_t kKeyUp = -1;
inline constexpr std::int32_t kKeyDown = -2;
inline constexpr std::int32_t kKeyLeft = -3;
inline constexpr std::int32_t kKeyRight = -4;
inline constexpr std::int32_t kKeyLeftSoft = -6;
inline constexpr std::int32_t kKeyRightSoft = -7;

inline constexpr std::array<KeyMapEntry, 19> kKeyMap = {{
    {13, kKeyFire},       // VK_RETURN
    {37, kKeyLeft},       // VK_LEFT
    {38, kKeyUp},         // VK_UP
    {39, kKeyRight},      // VK_RIGHT
    {40, kKeyDown},       // VK_DOWN
    {96, '0'},  {97, '1'},  {98, '2'},  {99, '3'},  {100, '4'},   // VK_NUMPAD0..4
    {101, '5'}, {102, '6'}, {103, '7'}, {104, '8'}, {105, '9'},   // VK_NUMPAD5..9
    {112, kKeyLeftSoft},  // VK_F1
    {113, kKeyRightSoft}, // VK_F2
    {119, '*'},           // VK_F8
    {120, '#'},           // VK_F9
}};

constexpr std::int32_t mapVirtualKey(std::int32_t virtualKey)
{
    for (const KeyMapEntry& entry : kKeyMap) {
        if (entry.virtualKey == virtualKey) return entry.keyCode;
    }
    return virtualKey;
}
