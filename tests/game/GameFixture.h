#pragma once

#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "game/core/GameClasses.h"
#include "game/core/GameParts.h"
#include "game/core/Marlquin.h"
#include "game/core/cGame.h"
#include "runtime/HostSeams.h"
#include "tests/engine/EngineFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the recording handlers of a state table saw, one entry a call: "STATE PHASE" for a
// phase handler ("0 0": state 0, init), "background STATE", "frame STATE", "overlay STATE".
inline std::vector<std::string> s_calls;

inline void recordPhase()
{
    const StaticFields& f = statics();
    s_calls.push_back(std::to_string(f.cGame_s_state) + " " + std::to_string(f.cGame_s_phase));
}
inline void recordBackground()
{
    s_calls.push_back("background " + std::to_string(statics().cGame_s_state));
}
inline void recordFrame() { s_calls.push_back("frame " + std::to_string(statics().cGame_s_state)); }
inline void recordOverlay()
{
    s_calls.push_back("overlay " + std::to_string(statics().cGame_s_state));
}

// A state table whose every state records each phase and paint it runs, and no other part.
inline GameParts recordingParts()
{
    GameParts parts;
    for (StateParts& state : parts.states) {
        state = {.init = &recordPhase,
                 .run = &recordPhase,
                 .leave = &recordPhase,
                 .background = &recordBackground,
                 .frame = &recordFrame,
                 .overlay = &recordOverlay};
    }
    return parts;
}

// A started runtime with the game's class initialisers, a clock that the test moves, an event
// pump that moves it by the wait asked for (and then runs onPump), free memory the test sets,
// and resources served from memory (EngineTest).
class GameTest : public EngineTest {
protected:
    GameTest() { m_initialisers.game = &initGameClasses; }

    void SetUp() override
    {
        s_calls.clear();
        setHostTickSource([this] { return m_now; });
        setHostEventPump([this](std::int32_t delayMs) { pump(delayMs); });
        setFreeMemorySource([this] { return m_freeMemory; });
        EngineTest::SetUp();
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        installGameParts(nullptr);
        setApplicationFactory(nullptr);
        setHostTickSource({});
        setHostEventPump({});
        setFreeMemorySource({});
    }

    // What the runtime root does at start-up: a 480 x 800 screen image with its Graphics, the
    // application object, its properties, and its startApp, which makes and starts the game:
    // STATE_SPLASH, phase 0, the frame loop not yet running.
    cGame* startGame()
    {
        application().setScreenImage(javax_microedition_lcdui_Image::createImage(480, 800));
        setApplicationFactory(&Marlquin::create);
        application().startApp();
        return statics().Marlquin_s_game;
    }

    // One frame body on the screen's Graphics, as the host's paint cycle runs it.
    void frame() { cGame::runFrame(application().m_screenGraphics); }

    // The screen image's pixel at (x, y), 0xAARRGGBB.
    std::uint32_t screenPixel(std::int32_t x, std::int32_t y)
    {
        IntArray* pixel = newIntArray(1);
        application().m_screenImage->getRGB(pixel, 0, 1, x, y, 1, 1);
        return static_cast<std::uint32_t>(pixel->data()[0]);
    }

    void pump(std::int32_t delayMs)
    {
        m_pumps.push_back(delayMs);
        if (delayMs > 0) m_now += static_cast<std::uint32_t>(delayMs);
        if (m_onPump) m_onPump();
    }

    std::uint32_t m_now = 1000;
    std::int64_t m_freeMemory = std::int64_t{1} << 30;
    std::vector<std::int32_t> m_pumps;  // the wait of every pump, in order
    std::function<void()> m_onPump;     // runs inside every pump, after the clock moved
};
