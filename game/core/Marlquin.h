#pragma once

#include "runtime/MIDlet.h"

// The application object: the runtime root makes it once at start-up and calls startApp,
// which makes the one game object and starts it; at close, destroyApp saves the running game.
// Main thread only.
class Marlquin final : public javax_microedition_midlet_MIDlet {
public:
    Marlquin();

    // The application factory of the device layer (ApplicationClass.h).
    static javax_microedition_midlet_MIDlet* create();

    // The first call makes and starts the game; a later one resumes it.
    void startApp() override;
    // Pauses the game; the device layer never calls it.
    void pauseApp() override;
    // Saves the running game (once a process, and not after a failed frame ended it), stops
    // the frame loop and ends the host loop.
    void destroyApp(bool unconditional) override;
};
