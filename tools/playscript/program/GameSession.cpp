/*
 * Runs one script against the game inside this process. runGame installs the host hooks, then
 * starts the runtime, then hands both to startAndRun, which starts the game and its Runner. The
 * locals are destroyed in reverse order, so the runtime closes while the hooks still work. One
 * clock variable in runGame is shared by reference between the tick source, the event pump and the
 * Runner.
 */
#include "tools/playscript/program/GameSession.h"

#include "device/io/BootArchive.h"
#include "device/io/ResourceOpener.h"
#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Image.h"
#include "engine/TesselConfig.h"
#include "game/core/GameClasses.h"
#include "game/core/Marlquin.h"
#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"

#include <iostream>
#include <memory>

namespace playscript {

namespace {

constexpr std::uint32_t kStartTick = 1000;
constexpr std::int64_t kFreeMemory = std::int64_t{1} << 30;

// The seams, the class initialisers and the application factory, for the session's lifetime.
class HostSetup {
public:
    explicit HostSetup(std::uint32_t& clock)
    {
        setHostTickSource([&clock] { return clock; });
        setHostEventPump([&clock](std::int32_t delayMs) {
            // Zero and negative waits are skipped, since a delay of -1 cast to unsigned would move
            // the clock back by one.
            if (delayMs > 0) clock += static_cast<std::uint32_t>(delayMs);
        });
        setFreeMemorySource([] { return kFreeMemory; });
        installResourceArchive();
        setClassInitialisers(
            {.configuration = &TesselConfig::staticInit, .game = &initGameClasses});
        setApplicationFactory(&Marlquin::create);
    }
    // The tick source and the pump hold a reference to runGame's clock, so they must be cleared
    // before that variable goes.
    ~HostSetup()
    {
        setApplicationFactory(nullptr);
        setClassInitialisers({});
        setResourceOpener({});
        setFreeMemorySource({});
        setHostEventPump({});
        setHostTickSource({});
    }
    HostSetup(const HostSetup&) = delete;
    HostSetup& operator=(const HostSetup&) = delete;
};

// The runtime root, closed on destruction when it started.
class RuntimeRoot {
public:
    RuntimeRoot()
    {
        // Registered before init, so that code running inside init can already find the instance.
        Application::setInstance(m_application.get());
        m_started = m_application->init();
    }
    ~RuntimeRoot()
    {
        if (m_started) m_application->close();
        // The pointer is cleared before m_application frees the object, because members are
        // destroyed after this body ends.
        Application::setInstance(nullptr);
    }
    RuntimeRoot(const RuntimeRoot&) = delete;
    RuntimeRoot& operator=(const RuntimeRoot&) = delete;

    bool started() const { return m_started; }
    Application& application() { return *m_application; }

private:
    // Zero-filled, as the runtime expects its root record.
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    bool m_started = false;
};

Outcome refused(const Script& script, const std::string& fault)
{
    const std::int32_t line = script.commands.empty() ? 1 : script.commands.front().line;
    return {kBadInput, script.name + ":" + std::to_string(line) + ": " + fault};
}

// What the host does at start-up once the runtime runs: the screen image, then the game.
Outcome startAndRun(Application& application, const Script& script, std::uint32_t& clock,
                    const std::string& outFolder)
{
    const std::string fault = bootarchive::bootArchiveFault();
    if (!fault.empty()) return refused(script, fault);
    auto* screen = javax_microedition_lcdui_Image::createImage(480, 800);
    if (screen == nullptr) return refused(script, "no screen image");
    application.setScreenImage(screen);
    application.startApp();
    // startApp hands back no result here, so the static game pointer is what tells whether a game
    // exists.
    if (statics().Marlquin_s_game == nullptr) return refused(script, "the game did not start");
    Runner runner(clock, outFolder, std::cout);
    return runner.run(script);
}

}  // namespace

Outcome runGame(const Script& script, const std::string& outFolder)
{
    std::uint32_t clock = kStartTick;
    HostSetup host(clock);
    RuntimeRoot runtime;
    // Returning here still runs both destructors, but close is skipped because init did not
    // succeed.
    if (!runtime.started()) return refused(script, "the game's runtime does not start");
    return startAndRun(runtime.application(), script, clock, outFolder);
}

}  // namespace playscript
