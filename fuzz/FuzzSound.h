#pragma once

// What the players' fuzz targets share beyond FuzzRuntime.h: a runtime whose wave output
// stays open for the whole run.

#include "FuzzRuntime.h"

#include "device/platform/WaveOut.h"

#include <cstdlib>

// Starts the runtime on SDL's dummy audio driver and opens a device of its own, which keeps
// the output open, so the inputs do not each start it anew.
inline void startSoundRuntime(const void* stackBase)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    startRuntime(stackBase);
    static waveout::Device* s_keeper = nullptr;
    waveout::open(s_keeper, 0, waveout::WaveFormat{}, nullptr, nullptr);
}
