#pragma once

// The cells of the state table that belong to the game core itself (CoreStates.cpp); the
// others come with their screens.

// The init of the text screens (help page, first-run hint, world story, start
// confirmation): the background is repainted.
void markBackgroundDirty();
// STATE_HALF_IMAGE's init: both softkeys none, and a redraw.
void initHalfImage();
// STATE_EXIT's init: the frame loop stops after this frame.
void initExit();
// STATE_MAIN_MENU's background: frame 0 of sprite slot 1.
void paintMenuBackground();
// STATE_WORLD_VARIANTS' overlay: the two side arrows of sprite slot 45.
void paintWorldVariantArrows();
