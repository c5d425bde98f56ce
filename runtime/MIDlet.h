#pragma once

#include "runtime/Object.h"

class String;
class java_util_Hashtable;

// The application object's lifecycle, as the runtime root and the host drive it. Its virtual
// slots follow the base six in this order.
class javax_microedition_midlet_MIDlet : public Object {
public:
    virtual void startApp() = 0;                      // slot 6
    virtual void pauseApp() = 0;                      // slot 7
    virtual void destroyApp(bool unconditional) = 0;  // slot 8

    // The device part (device/lcdui/MIDlet.cpp). Main thread only.

    // Fills m_properties from the resource "app.jad"; Application::startApp calls it right
    // after construction, before startApp. Without the resource the table stays empty.
    void loadAppProperties();
    // The value of key in the properties, else a new String "PROPERTY VALUE EMPTY" (null only
    // when there is no room). A null key raises java_lang_NullPointerException.
    String* getAppProperty(String* key);
    // Clears the host's running flag: the main loop ends once the current run returns, and the
    // host's quit then destroys the application. Nothing stops here.
    void notifyDestroyed();

    // The final class registers this field with its own reference fields.
    java_util_Hashtable* m_properties = nullptr;

protected:
    explicit javax_microedition_midlet_MIDlet(ClassId id) : Object(id) {}
    ~javax_microedition_midlet_MIDlet() = default;
};
