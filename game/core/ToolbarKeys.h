#pragma once

#include "runtime/StaticClass.h"

#include <cstdint>

// The device keys that the touch toolbar's three key buttons send: pressed by the pointer
// release on the button, released by the frame step at the end of that frame.
inline constexpr std::int32_t kToolbarKey1Code = '#';
inline constexpr std::int32_t kToolbarKey2Code = '*';
inline constexpr std::int32_t kToolbarKey3Code = '0';

// The key of the toolbar button under the pointer; 0 for none.
inline std::int32_t toolbarKeyCode()
{
    const StaticFields& f = statics();
    if (f.cGame_s_toolbarButton1) return kToolbarKey1Code;
    if (f.cGame_s_toolbarButton2) return kToolbarKey2Code;
    if (f.cGame_s_toolbarButton3) return kToolbarKey3Code;
    return 0;
}
