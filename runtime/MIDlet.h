#pragma once

#include "runtime/Object.h"

// The application object's lifecycle, as the runtime root and the host drive it. Its virtual
// slots follow the base six in this order.
class javax_microedition_midlet_MIDlet : public Object {
public:
    virtual void startApp() = 0;                       // slot 6
    virtual void pauseApp() = 0;                       // slot 7
    virtual void destroyApp(bool unconditional) = 0;   // slot 8

protected:
    explicit javax_microedition_midlet_MIDlet(ClassId id) : Object(id) {}
    ~javax_microedition_midlet_MIDlet() = default;
};
