#pragma once

#include <string>

// Without a display, SDL 1.2 falls back to a text-mode video driver (aalib, caca): the game
// would then run unseen, never ending, and fill its log with terminal escapes. Only a driver
// named by SDL_VIDEODRIVER may be one (the tests name "dummy").

// The sentence that refuses the video layer, or "" when it may run the game. requested is
// $SDL_VIDEODRIVER, display $DISPLAY (null when unset), opened the driver that SDL_Init
// opened (null when it failed, which logs its own line).
std::string videoDriverFault(const char* requested, const char* display, const char* opened);
