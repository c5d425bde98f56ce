#pragma once

#include "device/lcdui/Displayable.h"

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// The displayable that the game draws itself. The host calls the slots below between frames
// (keys, pointer, show and hide) and inside the paint phase (paint); they do nothing unless
// the game's class overrides them. Pointer coordinates are portrait screen points.
class javax_microedition_lcdui_Canvas : public javax_microedition_lcdui_Displayable {
public:
    virtual void sizeChanged(std::int32_t /*width*/, std::int32_t /*height*/) {}  // slot 8
    virtual void keyPressed(std::int32_t /*keyCode*/) {}                          // slot 9
    virtual void keyReleased(std::int32_t /*keyCode*/) {}                         // slot 10
    virtual void pointerPressed(std::int32_t /*x*/, std::int32_t /*y*/) {}        // slot 11
    virtual void pointerReleased(std::int32_t /*x*/, std::int32_t /*y*/) {}       // slot 12
    virtual void pointerDragged(std::int32_t /*x*/, std::int32_t /*y*/) {}        // slot 13
    virtual void showNotify() {}                                                  // slot 14
    virtual void hideNotify() {}                                                  // slot 15
    virtual void paint(javax_microedition_lcdui_Graphics* graphics) = 0;          // slot 16

    // Paints the frame and presents it before returning (the host's flushScreen). Called by
    // the frame loop on the main thread; allocates and collects inside.
    void serviceRepaints();

protected:
    explicit javax_microedition_lcdui_Canvas(ClassId id = ClassId::javax_microedition_lcdui_Canvas)
        : javax_microedition_lcdui_Displayable(id)
    {
    }
    ~javax_microedition_lcdui_Canvas() = default;
};
