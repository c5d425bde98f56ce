#pragma once

#include "device/platform/VirtualKeys.h"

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
    {vk::kReturn, kKeyFire}, {vk::kLeft, kKeyLeft},    {vk::kUp, kKeyUp},
    {vk::kRight, kKeyRight}, {vk::kDown, kKeyDown},    {vk::kNumpad0 + 0, '0'},
    {vk::kNumpad0 + 1, '1'}, {vk::kNumpad0 + 2, '2'},  {vk::kNumpad0 + 3, '3'},
    {vk::kNumpad0 + 4, '4'}, {vk::kNumpad0 + 5, '5'},  {vk::kNumpad0 + 6, '6'},
    {vk::kNumpad0 + 7, '7'}, {vk::kNumpad0 + 8, '8'},  {vk::kNumpad0 + 9, '9'},
    {vk::kF1, kKeyLeftSoft}, {vk::kF2, kKeyRightSoft}, {vk::kF8, '*'},
    {vk::kF9, '#'},
}};

constexpr std::int32_t mapVirtualKey(std::int32_t virtualKey)
{
    for (const KeyMapEntry& entry : kKeyMap) {
        if (entry.virtualKey == virtualKey) return entry.keyCode;
    }
    return virtualKey;
}
