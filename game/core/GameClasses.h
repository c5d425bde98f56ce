#pragma once

// The class initialisers of the game's classes, in their fixed order, at the game's place of
// the static initialisation (after java_lang_Boolean's): the game's tables and start values,
// the sprites' transform map and text range, the world boxes, and the animation player's tick
// and channel count. The program installs it with TesselConfig::staticInit.
void initGameClasses();
