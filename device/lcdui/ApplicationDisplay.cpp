/*
 * Starts the game's application object and paints its frames. paintCycle puts the shared screen
 * graphics into a known state, lets the current canvas paint and runs a collection after every
 * second painted frame. Exceptions that escape loadAppProperties, startApp or paint are drained
 * right after the call, so none is still pending when the next step begins.
 */
#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Canvas.h"
#include "device/lcdui/GameEntries.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/MIDlet.h"
#include "runtime/ObjectManager.h"

namespace {
constexpr std::int32_t kOpaqueWhite = 0xFFFFFF;
// m_paintCount goes to 1, then 2, which triggers the collection and sets it back to 0.
constexpr std::int32_t kFramesPerCollection = 2;
}  // namespace

void Application::setScreenImage(javax_microedition_lcdui_Image* image)
{
    m_screenImage = image;
    logLifecycleLine("m_screenGraphics");
    // A new Graphics starts with no translation and the whole image as its clip, so nothing
    // carries over from an earlier image.
    m_screenGraphics = newObject<javax_microedition_lcdui_Graphics>(image);
}

void Application::startApp()
{
    const ApplicationFactory factory = applicationFactory();
    if (factory == nullptr) {
        logLine("Application::startApp: no application class");
        return;
    }
    m_midlet = factory();
    if (m_midlet == nullptr) return;
    m_midlet->loadAppProperties();
    entries::drainEscaped("app.jad");
    logLifecycleLine("Application::startApp");
    m_midlet->startApp();
    entries::drainEscaped("startApp");
}

void Application::paintCycle()
{
    if (m_screenGraphics == nullptr || m_screenImage == nullptr) return;
    const std::int32_t width = m_screenImage->getWidth();
    const std::int32_t height = m_screenImage->getHeight();
    if (javax_microedition_lcdui_Canvas* canvas = entries::currentCanvas(this)) {
        javax_microedition_lcdui_Graphics* graphics = m_screenGraphics;
        // translate adds to the offset, so adding its negative brings it to 0: 30 + -30. This has
        // to come before setClip, which shifts its rectangle by the translation.
        graphics->translate(-graphics->getTranslateX(), -graphics->getTranslateY());
        graphics->setClip(0, 0, width, height);
        graphics->setColor(kOpaqueWhite);
        canvas->paint(graphics);
        entries::drainEscaped("paint");
        if (++m_paintCount >= kFramesPerCollection) {
            m_objectManager->gc(kCollectPainted);
            m_paintCount = 0;
        }
    }
    m_screenGraphics->setClip(0, 0, width, height);
}

void Application::keyPressed(std::int32_t keyCode) { entries::keyPressed(this, keyCode); }

void Application::keyReleased(std::int32_t keyCode) { entries::keyReleased(this, keyCode); }
