#pragma once

#include "game/core/GameParts.h"

// STAND-IN until the tutorial's interpreter exists: a lesson's script ends at once, so the
// offered lesson records the first play and a normal deal follows. The tutorial replaces it.
bool endLessonAtOnce();

constexpr void addLessonStandIn(GameParts& parts) { parts.runTutorialScript = &endLessonAtOnce; }
