#pragma once

#include "runtime/Object.h"

class javax_microedition_lcdui_Displayable;
class javax_microedition_midlet_MIDlet;

// The handset's display: a handle with no state of its own. The current displayable lives in
// the Application record, so every Display shows the same one.
class javax_microedition_lcdui_Display final : public Object {
public:
    javax_microedition_lcdui_Display() : Object(ClassId::javax_microedition_lcdui_Display) {}

    // A new Display on every call; null when there is no room.
    static javax_microedition_lcdui_Display* getDisplay(javax_microedition_midlet_MIDlet* midlet);

    // Makes displayable current. Nothing else: no showNotify, hideNotify or repaint.
    void setCurrent(javax_microedition_lcdui_Displayable* displayable);
};
