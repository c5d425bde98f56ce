/*
 * Keeps no state: the very first call already answers true.
 */
#include "game/frontend/LessonStandIn.h"

bool endLessonAtOnce() { return true; }
