#pragma once

#include "runtime/Object.h"

#include <cstdint>

// Something the display shows. Its size is the screen image's (480 x 800); 0 before the host
// made the screen image.
class javax_microedition_lcdui_Displayable : public Object {
public:
    virtual std::int32_t getWidth();   // slot 6
    virtual std::int32_t getHeight();  // slot 7

protected:
    explicit javax_microedition_lcdui_Displayable(ClassId id) : Object(id) {}
    ~javax_microedition_lcdui_Displayable() = default;
};
