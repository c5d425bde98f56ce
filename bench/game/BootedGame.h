/*
 * Boots the whole game inside a benchmark process and drives it frame by frame on a clock it
 * controls. Construction installs the host hooks, resources and class initialisers before the
 * application starts, and destruction undoes them. After that, callers steer through the game's
 * shared statics and step frames until a wanted state runs. The Klondike helper builds on this to
 * reach the same deal each time.
 */
#pragma once

#include "device/io/ResourceOpener.h"
#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Image.h"
#include "engine/TesselConfig.h"
#include "game/core/GameClasses.h"
#include "game/core/Marlquin.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The game booted over the default archive the build made, in a fresh installation folder,
// headless, with a clock that moves 33 ms a frame.
inline constexpr std::int32_t kFrameMs = 33;

class BootedGame {
public:
    BootedGame()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "boot-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_home = pattern;
        setenv("CARDORIA_HOME", m_home.c_str(), 1);
        // Both clock hooks capture this, so the object must stay in place; its unique_ptr member
        // and declared destructor rule out copying and moving.
        setHostTickSource([this] { return m_now; });
        // A wait moves the clock without sleeping; a negative wait counts as 0.
        setHostEventPump(
            [this](std::int32_t ms) { m_now += static_cast<std::uint32_t>(std::max(ms, 0)); });
        installResourceArchive();
        setClassInitialisers(
            {.configuration = &TesselConfig::staticInit, .game = &initGameClasses});
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_application->setScreenImage(javax_microedition_lcdui_Image::createImage(480, 800));
        setApplicationFactory(&Marlquin::create);
        m_application->startApp();
        statics().cGame_s_inPaint = false;
    }
    ~BootedGame()
    {
        // Closed while the clock hooks are still installed, since they refer to this object's
        // members.
        m_application->close();
        Application::setInstance(nullptr);
        setApplicationFactory(nullptr);
        setClassInitialisers({});
        setHostTickSource({});
        setHostEventPump({});
        setResourceOpener({});
        std::error_code error;
        std::filesystem::remove_all(m_home, error);
    }

    void frame()
    {
        m_now += kFrameMs;
        cGame::runFrame(m_application->m_screenGraphics);
    }

    // Frames until the state runs.
    void runUntil(std::int32_t state)
    {
        // At least one frame runs even if the state is already reached. After 1000 frames, 33 s of
        // frame time, it gives up silently.
        for (int i = 0; i < 1000; ++i) {
            frame();
            if (statics().cGame_s_state == state && statics().cGame_s_phase == PHASE_RUN) return;
        }
    }

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    std::uint32_t m_now = 1000;
    std::string m_home;
};

// From the sound question, a quick-play Klondike deal of seed 16, played before (no lesson
// offered), at its run phase.
inline void startKlondike(BootedGame& game)
{
    game.runUntil(STATE_DIALOG);
    ByteArray* flags = newByteArray(15);
    flags->data()[0] = 1;
    cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
    StaticFields& f = statics();
    f.cGame_s_firstPlayFlags = nullptr;
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    cGame::startLoading(STATE_KLONDIKE);
    for (int n = 0; n < 2000 && f.cGame_s_nextState != STATE_KLONDIKE; ++n) game.frame();
    // Seeded after loading has named its next state, so random draws made during loading cannot
    // change the deal.
    cGame::setRandomSeed(16);
    game.runUntil(STATE_KLONDIKE);
}
