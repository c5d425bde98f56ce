#pragma once

#include "device/host/AppHost.h"
#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Canvas.h"
#include "device/lcdui/Display.h"
#include "device/lcdui/Graphics.h"
#include "device/platform/WindowMessages.h"
#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/MIDlet.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Runnable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// What the test canvas was told, in order ("keyPressed 53", "pointerPressed 380 700").
struct CanvasLog {
    std::vector<std::string> calls;
    int paints = 0;
    int destroyed = 0;
    int framesToRun = 0;      // frames the runnable part presents before notifyDestroyed
    bool raiseOnKey = false;  // keyPressed leaves an exception pending
    // When set (and kept alive by the test), paint ends by turning this 800 x 480 frame onto
    // the whole screen, as the game presents its frame.
    javax_microedition_lcdui_Image* turnedFrame = nullptr;
};
inline CanvasLog s_canvasLog;

// The colours the test canvas paints: the upper half red, the lower half blue, and a green
// 10 x 20 block at (5, 7), so every turn and every offset shows.
inline constexpr std::int32_t kCanvasRed = 0xFF0000;
inline constexpr std::int32_t kCanvasBlue = 0x0000FF;
inline constexpr std::int32_t kCanvasGreen = 0x00FF00;

class TestCanvas final : public javax_microedition_lcdui_Canvas, public java_lang_Runnable {
public:
    void keyPressed(std::int32_t keyCode) override
    {
        record("keyPressed", keyCode);
        if (s_canvasLog.raiseOnKey) throwNew(ClassId::java_lang_IllegalStateException);
    }
    void keyReleased(std::int32_t keyCode) override { record("keyReleased", keyCode); }
    void pointerPressed(std::int32_t x, std::int32_t y) override { record("pointerPressed", x, y); }
    void pointerReleased(std::int32_t x, std::int32_t y) override
    {
        record("pointerReleased", x, y);
    }
    void showNotify() override { s_canvasLog.calls.push_back("showNotify"); }
    void hideNotify() override { s_canvasLog.calls.push_back("hideNotify"); }

    void paint(javax_microedition_lcdui_Graphics* g) override
    {
        ++s_canvasLog.paints;
        g->setColor(kCanvasRed);
        g->fillRect(0, 0, 480, 400);
        g->setColor(kCanvasBlue);
        g->fillRect(0, 400, 480, 400);
        g->setColor(kCanvasGreen);
        g->fillRect(5, 7, 10, 20);
        if (s_canvasLog.turnedFrame != nullptr) {
            g->drawRegion(s_canvasLog.turnedFrame, 0, 0, 800, 480,
                          javax_microedition_lcdui_Graphics::TRANS_ROT90, 0, 0, 0);
        }
        g->translate(100, 100);  // left behind on purpose: the next cycle must undo it
    }

    void run() override
    {
        for (int frame = 0; frame < s_canvasLog.framesToRun; ++frame) serviceRepaints();
        Application::getInstance()->m_midlet->notifyDestroyed();
    }

    void* castInterface(std::int32_t classIndex) override
    {
        if (classIndex != index(ClassId::java_lang_Runnable)) return nullptr;
        return static_cast<java_lang_Runnable*>(this);
    }

private:
    static void record(const char* call, std::int32_t a)
    {
        s_canvasLog.calls.push_back(std::string(call) + " " + std::to_string(a));
    }
    static void record(const char* call, std::int32_t a, std::int32_t b)
    {
        s_canvasLog.calls.push_back(std::string(call) + " " + std::to_string(a) + " " +
                                    std::to_string(b));
    }
};

// The application object of the host tests: makes the test canvas current.
class TestMidlet final : public javax_microedition_midlet_MIDlet {
public:
    TestMidlet() : javax_microedition_midlet_MIDlet(ClassId::Marlquin)
    {
        StaticClass::setReferenceOffsets(this, {&m_properties, &m_canvas});
    }

    void startApp() override
    {
        m_canvas = newObject<TestCanvas>();
        javax_microedition_lcdui_Display::getDisplay(this)->setCurrent(m_canvas);
    }
    void pauseApp() override {}
    void destroyApp(bool unconditional) override
    {
        s_canvasLog.destroyed += unconditional ? 1 : 100;
    }

    static javax_microedition_midlet_MIDlet* make() { return newObject<TestMidlet>(); }

    TestCanvas* m_canvas = nullptr;
};

// A host started on the dummy video driver with the test application, its opening events
// (activation, orientation) already pumped.
class HostTest : public testing::Test {
protected:
    void SetUp() override
    {
        s_canvasLog = CanvasLog{};
        setApplicationFactory(TestMidlet::make);
        ASSERT_TRUE(m_host.init());
        m_host.pumpEvents(0);
    }

    void TearDown() override { setApplicationFactory(nullptr); }

    void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

    void pushButton(std::uint8_t type, std::uint16_t x, std::uint16_t y)
    {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        pushEvent(event);
    }

    AppHost m_host;
};
