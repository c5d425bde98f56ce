#include "game/core/Marlquin.h"
#include "game/core/cGame.h"

#include "device/lcdui/Display.h"
#include "device/lcdui/Graphics.h"
#include "runtime/ClassTable.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Runtime.h"
#include "runtime/lang/String.h"
#include "runtime/lang/System.h"
#include "runtime/lang/Thread.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::int32_t kMaxFrameDelta = 1000;

std::int64_t now() { return java_lang_System::currentTimeMillis(); }

// One pass of the frame loop. The sleep pumps the host's events, so input, show and hide
// arrive here, between two frames. A clock that went back moves the start of the pass with
// it, so no pass waits longer than one frame time and 1 ms.
void loopPass(cGame& game)
{
    StaticFields& f = statics();
    if (f.cGame_s_paused) {
        game.m_loopTime = std::min(game.m_loopTime, now());
        java_lang_Thread::yield();
        return;
    }
    game.serviceRepaints();
    cGame::updateSounds();
    const std::int64_t tick = now();
    game.m_loopTime = std::min(game.m_loopTime, tick);
    java_lang_Thread::sleep(
        std::max<std::int64_t>(1, f.cGame_s_frameTime - (tick - game.m_loopTime)));
    game.m_loopTime = now();
}

void endLoop(cGame& game)
{
    StaticFields& f = statics();
    if (f.TesselConfig_s_useKeyCounters) cGame::dropTables();
    if (f.TesselConfig_s_useBackBuffer) {
        game.m_backBuffer = nullptr;
        game.m_backBufferG = nullptr;
    }
    f.cGame_s_packStrings = nullptr;
    if (f.TesselConfig_s_gcAfterRelease) java_lang_System::gc();
    if (!f.TesselConfig_s_keepAppOnExit && f.cGame_s_midlet != nullptr) {
        f.cGame_s_midlet->notifyDestroyed();
    }
}

// More than the limit between two paints (a slow load, a suspended device) pauses and
// resumes the game; the resume paints one frame at once, from inside this one.
void checkFrameGap()
{
    StaticFields& f = statics();
    const std::int64_t tick = now();
    const std::int64_t gap = tick - f.cGame_s_lastPaintTick;
    f.cGame_s_lastPaintTick = tick;
    cGame* game = f.Marlquin_s_game;
    if (gap <= f.TesselConfig_s_frameGapLimit || game == nullptr) return;
    game->pause();
    game->resume();
}

void measureFrame()
{
    StaticFields& f = statics();
    const std::int64_t tick = now();
    f.cGame_s_lastFrameLo = tick;
    if (!f.TesselConfig_s_measureFrameDelta) return;
    const std::int32_t delta = jmath::sub(static_cast<std::int32_t>(tick),
                                          static_cast<std::int32_t>(f.cGame_s_prevFrameTick));
    f.cGame_s_frameDelta = std::clamp(delta, 0, kMaxFrameDelta);
    f.cGame_s_prevFrameTick = tick;
    f.cGame_s_totalTime = jmath::add(f.cGame_s_totalTime, f.cGame_s_frameDelta);
}

void stopTheGame()
{
    statics().cGame_s_gameThreadState = -1;
    statics().cGame_s_frameFailed = true;
}

void stopOnEscaped(java_lang_Throwable* escaped)
{
    const std::int32_t classIndex = escaped->m_classIndex;
    const char* name =
        classIndex >= 0 && classIndex < kClassCount ? kClassTable[classIndex].name : "?";
    logLine("frame failed, the game stops: %s: %s\n%s", name, logTextOf(escaped->m_message).c_str(),
            logTextOf(escaped->m_stackTrace).c_str());
    stopTheGame();
}

void stopOnNative(const char* what)
{
    logLine("frame failed, the game stops: native exception: %s", what);
    stopTheGame();
}

// Whatever escapes the frame step ends the game: a pending exception and a native one alike.
void updateFrameGuarded()
{
    try {
        cGame::updateFrame();
    } catch (const std::exception& failure) {
        stopOnNative(failure.what());
    } catch (...) {
        stopOnNative("of unknown type");
    }
    if (java_lang_Throwable* escaped = clearPendingException()) stopOnEscaped(escaped);
}

// Without a back buffer the frame is painted straight onto the screen's Graphics.
javax_microedition_lcdui_Graphics* paintTarget(javax_microedition_lcdui_Graphics* g)
{
    cGame* game = statics().Marlquin_s_game;
    if (!statics().TesselConfig_s_useBackBuffer || game == nullptr) return g;
    return game->m_backBufferG != nullptr ? game->m_backBufferG : g;
}

void presentBackBuffer(javax_microedition_lcdui_Graphics* g)
{
    cGame* game = statics().Marlquin_s_game;
    if (!statics().TesselConfig_s_useBackBuffer || game == nullptr) return;
    if (game->m_backBuffer == nullptr || game->m_backBufferG == nullptr) return;
    g->drawImage(game->m_backBuffer, 0, 0,
                 javax_microedition_lcdui_Graphics::TOP | javax_microedition_lcdui_Graphics::LEFT);
}

void collectWhenLow()
{
    const std::int32_t limit = statics().TesselConfig_s_lowMemoryLimit;
    java_lang_Runtime* runtime = java_lang_Runtime::getRuntime();
    if (limit > 0 && runtime != nullptr && runtime->freeMemory() < limit) java_lang_System::gc();
}

}  // namespace

void cGame::run()
{
    StaticFields& f = statics();
    if (f.cGame_s_display != nullptr) f.cGame_s_display->setCurrent(this);
    f.cGame_s_inPaint = false;
    while (f.cGame_s_gameThreadState >= 0) loopPass(*this);
    endLoop(*this);
}

void cGame::paint(javax_microedition_lcdui_Graphics* g) { runFrame(g); }

// A paint that arrives while another runs (the resume of the frame-gap rule, a show
// callback) returns at once; the body never returns with s_inPaint still set.
void cGame::runFrame(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    if (f.TesselConfig_s_pauseAfterFrameGap) checkFrameGap();
    if (f.cGame_s_paused || f.cGame_s_inPaint) return;
    f.cGame_s_inPaint = true;
    updateKeys();
    measureFrame();
    f.cGame_s_frameCount = jmath::add(f.cGame_s_frameCount, 1);
    f.cGame_s_frameGraphics = paintTarget(g);
    f.cGame_s_screenGraphics = f.cGame_s_frameGraphics;
    updateFrameGuarded();
    presentBackBuffer(g);
    collectWhenLow();
    f.cGame_s_pauseToggled = false;
    f.cGame_s_inPaint = false;
}
