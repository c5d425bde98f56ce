#pragma once

#include "tools/playscript/Runner.h"

#include <string>

namespace playscript {

// Starts the game as the program starts it, with the device's resource archive, but without
// a window: a runtime, the 480 x 800 screen image, the application and its game, under a fake
// clock that only the runner moves (from 1000 ms; the pump's waits move it too) and a fixed
// free memory, so a run repeats exactly. Runs the script, then closes the application and the
// runtime. An archive that does not serve the boot, or a runtime that does not start, stops
// before the first command with kBadInput, named at that command's line. The caller has
// recorded the native stack base and set the installation folder.
Outcome runGame(const Script& script, const std::string& outFolder);

}  // namespace playscript
