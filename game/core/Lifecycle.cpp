#include "game/core/Marlquin.h"
#include "game/core/cGame.h"

#include "device/lcdui/Display.h"
#include "device/lcdui/Image.h"
#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/System.h"
#include "runtime/lang/Thread.h"

cGame::cGame(Marlquin* midlet, javax_microedition_lcdui_Display* display)
    : javax_microedition_lcdui_Canvas(ClassId::cGame)
{
    StaticClass::setReferenceOffsets(this, {&m_backBuffer, &m_backBufferG});
    StaticFields& f = statics();
    f.cGame_s_gameThreadState = -1;
    f.cGame_s_inPaint = true;
    f.cGame_s_midlet = midlet;
    f.cGame_s_display = display;
    if (display != nullptr) display->setCurrent(this);
    initKeyMaps();
    const std::int64_t now = java_lang_System::currentTimeMillis();
    f.cGame_s_prevFrameTick = now;
    m_loopTime = now;
    m_firstFrame = true;
    f.cGame_s_state = STATE_SPLASH;
}

void cGame::start()
{
    StaticFields& f = statics();
    if (f.cGame_s_gameThreadState >= 0) return;
    f.cGame_s_canvasWidth = f.TesselConfig_s_defaultScreenWidth;
    f.cGame_s_canvasHeight = f.TesselConfig_s_defaultScreenHeight;
    if (f.TesselConfig_s_useKeyCounters) createTables();
    if (f.TesselConfig_s_useBackBuffer) {
        m_backBuffer = javax_microedition_lcdui_Image::createImage(getWidth(), getHeight());
        if (m_backBuffer != nullptr) m_backBufferG = m_backBuffer->getGraphics();
    }
    setRandomSeed(java_lang_System::currentTimeMillis());
    f.cGame_s_gameThreadState = 0;
    // Starting a thread only logs: the host loop calls the frame loop itself.
    java_lang_Thread* thread = newObject<java_lang_Thread>(static_cast<java_lang_Runnable*>(this));
    if (thread != nullptr) thread->start();
}

void cGame::pause()
{
    if (statics().TesselConfig_s_stopSoundsOnPause) TesselPlayer::stopAllSoundChannels();
    statics().cGame_s_paused = true;
}

// The first frame after the pause measures neither a frame gap nor a delta.
void cGame::resume()
{
    StaticFields& f = statics();
    if (!f.cGame_s_paused) return;
    const std::int64_t now = java_lang_System::currentTimeMillis();
    f.cGame_s_lastFrameLo = now;
    f.cGame_s_prevFrameTick = now;
    m_loopTime = now;
    f.cGame_s_paused = false;
    if (f.cGame_s_display != nullptr) f.cGame_s_display->setCurrent(this);
    f.cGame_s_pauseToggled = true;
    serviceRepaints();
    resetKeys();
}

// The music kept for a restart is never set in this game, so nothing restarts here.
void cGame::showNotify()
{
    resume();
    TesselPlayer::stopAllSoundChannels();
    TesselPlayer::stopAllSoundChannels();
}

// The host may call this between two passes of the frame loop, while a frame is presented:
// it only stops players and sets flags. The stop-all request it leaves makes the next sound
// update stop both channels too.
void cGame::hideNotify()
{
    stopChannelsNow();
    pause();
    stopAll();
}

void cGame::sizeChanged(std::int32_t width, std::int32_t height)
{
    statics().cGame_s_canvasWidth = width;
    statics().cGame_s_canvasHeight = height;
}

void* cGame::castInterface(std::int32_t classIndex)
{
    if (classIndex != index(ClassId::java_lang_Runnable)) return nullptr;
    return static_cast<java_lang_Runnable*>(this);
}
