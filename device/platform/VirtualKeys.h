#pragma once

#include <SDL/SDL_keyboard.h>
#include <SDL/SDL_keysym.h>

#include <array>
#include <cstdint>

// The handset's virtual-key codes that the desktop keyboard stands in for. The host maps
// them to the game's key codes (device/host/KeyMap.h).
namespace vk {
inline constexpr std::int32_t kReturn = 13;
inline constexpr std::int32_t kLeft = 37;
inline constexpr std::int32_t kUp = 38;
inline constexpr std::int32_t kRight = 39;
inline constexpr std::int32_t kDown = 40;
inline constexpr std::int32_t kDigit0 = 48;
inline constexpr std::int32_t kLetterA = 65;
inline constexpr std::int32_t kNumpad0 = 96;
inline constexpr std::int32_t kF1 = 112;
inline constexpr std::int32_t kF2 = 113;
inline constexpr std::int32_t kF8 = 119;
inline constexpr std::int32_t kF9 = 120;
inline constexpr std::int32_t kNone = 0;
}  // namespace vk

struct SdlToVirtualKey {
    SDLKey sym;
    std::int32_t virtualKey;
};

// The keys that are not digits or letters. Escape and Backspace give the right soft key, so
// no ordinary desktop key reaches the handset keys that minimise the window (Escape, Home,
// F3, F4, Shift, the Windows keys).
inline constexpr std::array<SdlToVirtualKey, 10> kSdlSpecialKeys = {{
    {SDLK_RETURN, vk::kReturn},
    {SDLK_KP_ENTER, vk::kReturn},
    {SDLK_LEFT, vk::kLeft},
    {SDLK_UP, vk::kUp},
    {SDLK_RIGHT, vk::kRight},
    {SDLK_DOWN, vk::kDown},
    {SDLK_F1, vk::kF1},
    {SDLK_F2, vk::kF2},
    {SDLK_F8, vk::kF8},
    {SDLK_F9, vk::kF9},
}};

// The virtual-key code of a desktop key, vk::kNone for a key the handset does not have.
constexpr std::int32_t virtualKeyOf(SDLKey sym)
{
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE) return vk::kF2;
    if (sym >= SDLK_0 && sym <= SDLK_9) return vk::kDigit0 + (sym - SDLK_0);
    if (sym >= SDLK_KP0 && sym <= SDLK_KP9) return vk::kNumpad0 + (sym - SDLK_KP0);
    if (sym >= SDLK_a && sym <= SDLK_z) return vk::kLetterA + (sym - SDLK_a);
    for (const SdlToVirtualKey& entry : kSdlSpecialKeys) {
        if (entry.sym == sym) return entry.virtualKey;
    }
    return vk::kNone;
}

// The key record the host's special-key handling sees for a desktop key. The symbols and
// scan codes that mean device keys there (minimise, talk) come from ordinary desktop keys
// ('/', '0', 'f', F3, F4, a Windows key, X11 scan codes 0x2F and 0x30): they are cleared,
// so no desktop key minimises the window or starts the phone.
constexpr SDL_keysym handsetKeySym(SDL_keysym keysym)
{
    keysym.scancode = 0;
    switch (static_cast<int>(keysym.sym)) {
    case 47:
    case 48:
    case 102:
    case 284:
    case 285:
    case 312: keysym.sym = SDLK_UNKNOWN; break;
    default: break;
    }
    return keysym;
}
