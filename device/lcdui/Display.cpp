/*
 * Hands out Display handles and stores the current displayable in the Application record, which
 * must exist before setCurrent is called.
 */
#include "device/lcdui/Display.h"

#include "runtime/Application.h"

javax_microedition_lcdui_Display* javax_microedition_lcdui_Display::getDisplay(
    javax_microedition_midlet_MIDlet*)
{
    return newObject<javax_microedition_lcdui_Display>();
}

void javax_microedition_lcdui_Display::setCurrent(javax_microedition_lcdui_Displayable* displayable)
{
    Application::getInstance()->m_currentDisplayable = displayable;
}
