#pragma once

class javax_microedition_midlet_MIDlet;

// The application class that Application::startApp creates: a function that allocates and
// constructs it (newObject), null when there is no room. The game installs its own before
// the host starts; without one, the program opens its window, shows a black screen and runs
// until the window closes. Main thread only, while the runtime is idle.
using ApplicationFactory = javax_microedition_midlet_MIDlet* (*)();

void setApplicationFactory(ApplicationFactory factory);
ApplicationFactory applicationFactory();
