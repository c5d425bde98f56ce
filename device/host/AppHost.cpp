#include "device/host/AppHost.h"

#include "device/host/KeyMap.h"
#include "device/host/VideoDriverCheck.h"
#include "device/host/VolumeKeys.h"
#include "device/io/BootArchive.h"
#include "device/lcdui/GameEntries.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/ScreenFrame.h"
#include "device/platform/Activation.h"
#include "device/platform/MessageBox.h"
#include "device/platform/Shell.h"
#include "device/platform/TurnedDisplay.h"
#include "device/platform/VirtualKeys.h"
#include "device/platform/WaveOutVolume.h"
#include "device/platform/WindowMessages.h"
#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/Log.h"
#include "runtime/lang/Runnable.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

AppHost* s_instance = nullptr;
std::uint32_t s_lastPostedOrientation = 0;

constexpr const char* kWindowTitle = "Quorvel - Cardoria";
constexpr std::int32_t kPumpDelayMs = 5;

// Virtual keys whose release minimises the window: Shift, Escape, Home, the Windows keys,
// the end key (F4) and the device key 191.
constexpr std::int32_t kMinimiseKeys[] = {16, 27, 36, 91, 92, 115, 191};
constexpr std::int32_t kTalkKey = 114;  // VK_F3
constexpr std::int32_t kVolumeUpKey = 117;
constexpr std::int32_t kVolumeDownKey = 118;

// Key symbols of the video layer with a device meaning on key down.
constexpr int kMinimiseSymbols[] = {SDLK_SLASH, SDLK_0, SDLK_f, SDLK_F4, SDLK_RSUPER};
constexpr int kTalkSymbol = SDLK_F3;

template <class T, std::size_t n>
constexpr bool contains(const T (&values)[n], T value)
{
    for (T entry : values) {
        if (entry == value) return true;
    }
    return false;
}

}  // namespace

AppHost::AppHost() { s_instance = this; }

AppHost::~AppHost()
{
    releaseApplication();
    display::close();
    m_screen = nullptr;
    if (m_backBuffer != nullptr) SDL_FreeSurface(m_backBuffer);
    m_backBuffer = nullptr;
    setHostTickSource(nullptr);
    setHostEventPump(nullptr);
    WindowMessageQueue::instance().clear();
    s_lastPostedOrientation = 0;
    SDL_Quit();
    if (s_instance == this) s_instance = nullptr;
}

AppHost* AppHost::getInstance() { return s_instance; }

bool AppHost::init()
{
    if (!startVideo() || !startRuntime() || !archiveServesTheBoot() || !createScreen()) {
        return false;
    }
    SDL_WM_SetCaption(kWindowTitle, "");
    m_windowHandle = display::windowHandle();
    postOrientationEvent(display::kWindowWidth, display::kWindowHeight);
    m_application->startApp();
    return true;
}

bool AppHost::startVideo()
{
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == 0;
    if (!started) logLine("ERROR: SDL_Init failed: %s", SDL_GetError());
    char name[32] = "";
    const char* opened = started ? SDL_VideoDriverName(name, sizeof name) : nullptr;
    const std::string fault =
        videoDriverFault(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), opened);
    if (!fault.empty()) messagebox::showFault(fault);
    if (!started || !fault.empty()) return false;
    installSeams();
    return true;
}

bool AppHost::startRuntime()
{
    m_application = new Application();
    Application::setInstance(m_application);
    if (m_application->init()) return true;
    logLine("ERROR: the runtime could not take its heaps");
    return false;
}

// Before the window opens. A runtime without a resource opener (the tests') reads no archive.
bool AppHost::archiveServesTheBoot()
{
    if (!hasResourceOpener()) return true;
    const std::string fault = bootarchive::bootArchiveFault();
    if (fault.empty()) return true;
    messagebox::showFault(fault);
    return false;
}

// The screen image lies over the back buffer's pixels, which never move: the surface is a
// software surface that lives until the host's destructor.
bool AppHost::createScreen()
{
    m_backBuffer = createSurface(565, kScreenWidth, kScreenHeight, 16);
    if (m_backBuffer == nullptr) {
        logLine("ERROR: no back buffer: %s", SDL_GetError());
        return false;
    }
    auto* image = newObject<javax_microedition_lcdui_Image>();
    if (image == nullptr ||
        !image->initExternal(kScreenWidth, kScreenHeight,
                             static_cast<std::uint16_t*>(m_backBuffer->pixels))) {
        logLine("ERROR: no screen image");
        return false;
    }
    m_screen = display::setVideoMode(kScreenWidth, kScreenHeight, 16, m_videoFlags);
    if (m_screen == nullptr) {
        logLine("ERROR: no video mode %dx%d", kScreenWidth, kScreenHeight);
        return false;
    }
    m_application->setScreenImage(image);
    ScreenFrame::instance().attach(image);
    return true;
}

// The tick answers java_lang_System::currentTimeMillis at any point of a frame; the pump
// serves java_lang_Thread::sleep and yield between frames. Both on the main thread; the
// destructor gives both back their defaults.
void AppHost::installSeams()
{
    setHostTickSource([] { return static_cast<std::uint32_t>(SDL_GetTicks()); });
    setHostEventPump([](std::int32_t delayMs) {
        if (AppHost* host = AppHost::getInstance()) host->pumpEvents(delayMs);
    });
}

SDL_Surface* AppHost::createSurface(std::int32_t format, std::int32_t width, std::int32_t height,
                                    std::int32_t bitsPerPixel)
{
    const int red = format / 100 % 10;
    const int green = format / 10 % 10;
    const int blue = format % 10;
    const std::uint32_t redMask = (0xFFu >> (8 - red)) << (green + blue);
    const std::uint32_t greenMask = (0xFFu >> (8 - green)) << blue;
    const std::uint32_t blueMask = 0xFFu >> (8 - blue);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, (width + 1) & ~1, (height + 1) & ~1, bitsPerPixel,
                                redMask, greenMask, blueMask, 0);
}

void AppHost::run()
{
    while (m_running != 0) {
        pumpEvents(kPumpDelayMs);
        if (m_application == nullptr) break;
        java_lang_Runnable* runnable = entries::runnablePart(m_application);
        if (runnable != nullptr) entries::run(runnable);
    }
    quit();
}

void AppHost::pumpEvents(std::int32_t delayMs)
{
    KeyMessage message;
    if (peekKeyMessage(message) != KeyMessage::kNoCode) {
        if (message.kind == KeyMessage::kKeyUp) actOnKeyUp(message.virtualKey);
    } else {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) handleEvent(event);
    }
    if (delayMs > 0) SDL_Delay(static_cast<std::uint32_t>(delayMs));
}

std::int32_t AppHost::peekKeyMessage(KeyMessage& message)
{
    message = KeyMessage{};
    WindowMessageQueue& queue = WindowMessageQueue::instance();
    const auto head = queue.peek();
    if (!head) return KeyMessage::kNoCode;
    queue.removeHead();
    if (head->type == WindowMessageType::Char) return KeyMessage::kNoCode;
    message.virtualKey = head->virtualKey;
    message.keyCode = mapKey(head->virtualKey);
    const bool down = head->type == WindowMessageType::KeyDown;
    message.kind = down ? KeyMessage::kKeyDown : KeyMessage::kKeyUp;
    if (m_application != nullptr) {
        if (down) m_application->keyPressed(message.keyCode);
        else m_application->keyReleased(message.keyCode);
    }
    return message.keyCode;
}

std::int32_t AppHost::mapKey(std::int32_t virtualKey) { return mapVirtualKey(virtualKey); }

// The key has already reached keyReleased with its own code.
void AppHost::actOnKeyUp(std::int32_t virtualKey)
{
    if (contains(kMinimiseKeys, virtualKey)) {
        minimise();
        entries::hideNotify(m_application);
    } else if (virtualKey == kTalkKey) {
        minimise();
        entries::hideNotify(m_application);
        launchPhone();
    } else if (virtualKey == kVolumeUpKey) {
        waveout::setVolume(raisedVolume(waveout::volume()));
    } else if (virtualKey == kVolumeDownKey) {
        waveout::setVolume(loweredVolume(waveout::volume()));
    }
}

void AppHost::handleEvent(const SDL_Event& event)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    switch (event.type) {
    case SDL_ACTIVEEVENT: handleActivation(event.active); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        WindowMessageQueue::instance().postKeyEvent(event.key);
        handleKeyEvent(event.type, handsetKeySym(event.key.keysym));
        break;
    case SDL_MOUSEMOTION:
        x = event.motion.x, y = event.motion.y;
        turnPoint(x, y);
        entries::pointerDragged(m_application, x, y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        x = event.button.x, y = event.button.y;
        turnPoint(x, y);
        if (event.button.state == SDL_PRESSED) entries::pointerPressed(m_application, x, y);
        else entries::pointerReleased(m_application, x, y);
        break;
    case SDL_QUIT:
        // The pump may run inside the game's frame loop, whose frames must not resume over a
        // closed runtime: the process ends here, with the video layer's display mode restored.
        quit();
        SDL_Quit();
        std::exit(0);
    case kOrientationEventType: m_displayOrientation = display::orientation(); break;
    default: break;
    }
}

void AppHost::handleActivation(const SDL_ActiveEvent& event)
{
    const auto gained = activation::inputFocusChange(event);
    if (!gained) return;
    m_active = *gained ? 1 : 0;
    if (!entries::hasCurrentDisplayable(m_application)) return;
    if (*gained) {
        shell::findInputPanelButton();
        entries::showNotify(m_application);
        return;
    }
    minimise();
    entries::hideNotify(m_application);
    showTaskBar();
}

// Video-layer keys never reach keyPressed: the game has its keys from the window's queue.
void AppHost::handleKeyEvent(std::uint8_t type, SDL_keysym keysym)
{
    if (keysym.scancode == 0x2F) keysym.sym = SDLK_SLASH;
    if (keysym.scancode == 0x30) keysym.sym = SDLK_0;
    if (type != SDL_KEYDOWN) return;
    if (contains(kMinimiseSymbols, static_cast<int>(keysym.sym))) {
        minimise();
        entries::hideNotify(m_application);
    } else if (keysym.sym == kTalkSymbol) {
        minimise();
        entries::hideNotify(m_application);
        launchPhone();
    }
}

void AppHost::turnPoint(std::int32_t& x, std::int32_t& y) const
{
    if (m_displayOrientation != display::kOrientation270) return;
    const display::Point shown = display::portraitPixelAt(x, y, kScreenWidth);
    x = shown.x;
    y = shown.y;
}

void AppHost::minimise()
{
    display::iconify();
    shell::findInputPanelButton();
}

void AppHost::showTaskBar() { shell::findTaskBar(); }

bool AppHost::launchPhone() { return shell::launchPhone(); }

void AppHost::flushScreen()
{
    if (m_application == nullptr || m_backBuffer == nullptr || m_screen == nullptr) return;
    m_application->paintCycle();
    present();
}

// Active but behind another window: the game is told it is hidden, on every frame, in
// place of a flip that would draw over the window in front.
void AppHost::present()
{
    if (m_active == 0) return;
    if (display::isForeground() || m_windowHandle == 0) {
        show();
        return;
    }
    entries::hideNotify(m_application);
}

// A frame the screen image keeps landscape travels as it is, only what changed; whatever else
// the screen image holds goes through the portrait surface, turned whole. The screen image's
// pixels are asked for first, so the back buffer under it holds them.
void AppHost::show()
{
    if (presentKeptFrame()) return;
    if (m_application->m_screenImage != nullptr) m_application->m_screenImage->pixels();
    SDL_Rect source{0, 0, static_cast<Uint16>(m_backBuffer->w),
                    static_cast<Uint16>(m_backBuffer->h)};
    SDL_Rect target{0, 0, static_cast<Uint16>(m_screen->w), static_cast<Uint16>(m_screen->h)};
    SDL_UpperBlit(m_backBuffer, &source, m_screen, &target);
    display::flip(m_screen);
    ScreenFrame::instance().windowShowsOther();
}

bool AppHost::presentKeptFrame()
{
    ScreenFrame& frame = ScreenFrame::instance();
    if (!frame.holding()) return false;
    std::vector<SDL_Rect> rects;
    for (const ScreenFrame::Rect& r : frame.takeChanges()) {
        rects.push_back({static_cast<Sint16>(r.x), static_cast<Sint16>(r.y),
                         static_cast<Uint16>(r.w), static_cast<Uint16>(r.h)});
    }
    if (display::showFrame(frame.pixels(), frame.width(), frame.height(), rects)) return true;
    frame.windowShowsOther();
    return false;
}

void AppHost::quit()
{
    m_running = 0;
    releaseApplication();
    display::iconify();
    // The shell's windows are shown again when there are any; a desktop has none.
    if (shell::findTaskBar()) shell::findInputPanelButton();
}

void AppHost::releaseApplication()
{
    if (m_application == nullptr) return;
    ScreenFrame::instance().attach(nullptr);
    m_application->close();
    Application::setInstance(nullptr);
    delete m_application;
    m_application = nullptr;
}

bool AppHost::postOrientationEvent(std::int32_t width, std::int32_t height)
{
    const std::uint32_t orientation = display::orientation();
    if (SDL_GetVideoSurface() == nullptr || orientation == s_lastPostedOrientation) return false;
    s_lastPostedOrientation = orientation;
    SDL_Event pending[32];
    SDL_PeepEvents(pending, 32, SDL_GETEVENT, SDL_EVENTMASK(kOrientationEventType));
    if (SDL_EventState(kOrientationEventType, SDL_QUERY) != SDL_ENABLE) return false;
    SDL_Event event{};
    event.user.type = kOrientationEventType;
    event.user.code = static_cast<int>(orientation);
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(width));
    event.user.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(height));
    const SDL_EventFilter filter = SDL_GetEventFilter();
    if (filter != nullptr && filter(&event) == 0) return false;
    return SDL_PushEvent(&event) == 0;
}
