/*
 * Answers size questions from the screen image in the Application record and paints a frame on
 * request. With a host, serviceRepaints leaves the work to flushScreen; without one it calls
 * paintCycle, which paints the current canvas, whether or not that is this object.
 */
#include "device/lcdui/Canvas.h"

#include "device/host/AppHost.h"
#include "device/lcdui/Image.h"
#include "runtime/Application.h"

namespace {

// Null without an Application or before its image is set; the callers turn that into size 0.
javax_microedition_lcdui_Image* screenImage()
{
    Application* application = Application::getInstance();
    return application != nullptr ? application->m_screenImage : nullptr;
}

}  // namespace

std::int32_t javax_microedition_lcdui_Displayable::getWidth()
{
    javax_microedition_lcdui_Image* screen = screenImage();
    return screen != nullptr ? screen->getWidth() : 0;
}

std::int32_t javax_microedition_lcdui_Displayable::getHeight()
{
    javax_microedition_lcdui_Image* screen = screenImage();
    return screen != nullptr ? screen->getHeight() : 0;
}

// Without a host (tests, benchmarks) the frame is painted into the screen image and not
// presented.
void javax_microedition_lcdui_Canvas::serviceRepaints()
{
    if (AppHost* host = AppHost::getInstance()) {
        host->flushScreen();
        return;
    }
    if (Application* application = Application::getInstance()) application->paintCycle();
}
