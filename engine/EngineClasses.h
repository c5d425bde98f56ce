#pragma once

// The class initialisers of the engine's classes that run at the game's place of the static
// initialisation (after java_lang_Boolean's): the sprites' transform map and text range, the
// animation player's tick length and channel count from the configuration, and the empty
// sound request. Until the game's own list runs them among its classes, the program installs
// this one.
void initEngineClasses();
