#pragma once

#include <SDL/SDL_events.h>
#include <SDL/SDL_video.h>

#include <cstdint>

class Application;

// What AppHost::peekKeyMessage took from the window's queue.
struct KeyMessage {
    static constexpr std::int32_t kNoCode = 0xFFFFFF;
    static constexpr std::int32_t kKeyDown = 0;
    static constexpr std::int32_t kKeyUp = 1;
    static constexpr std::int32_t kNothing = 4;

    std::int32_t virtualKey = kNoCode;
    std::int32_t keyCode = kNoCode;
    std::int32_t kind = kNothing;
};

// The device host: owns the window, the screen surfaces and the main loop, and turns the
// platform's input into calls on the current displayable. Program start builds one on its
// stack; everything here runs on the main thread. The pump also runs inside
// java_lang_Thread::sleep and yield (through the event-pump seam), between two frames.
class AppHost {
public:
    static constexpr std::uint32_t kVideoFlags = 0x80000005;  // full screen, async blit, hw
    static constexpr int kScreenWidth = 480;
    static constexpr int kScreenHeight = 800;
    static constexpr std::uint8_t kOrientationEventType = SDL_USEREVENT + 1;  // 25

    AppHost();
    // Frees the surfaces, closes a runtime that init left open, and gives the runtime's seams
    // back their defaults. Program start ends the process right after.
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    static AppHost* getInstance();

    // Builds the video layer, the runtime, the back buffer, the screen image, the window and
    // the application. False, with a log line, when the video layer, the runtime, the back
    // buffer, the screen image or the video mode cannot be had: the program cannot run. A
    // text-mode video driver that SDL fell back to, and an archive that lacks what the boot
    // reads, are refused with a message box before the window opens.
    [[nodiscard]] bool init();
    // The main loop: pumps and runs the current displayable's runnable part while running is
    // set, then quits.
    void run();
    // One pass of input, then a wait of delayMs. A quit event ends the process from here.
    void pumpEvents(std::int32_t delayMs);
    // Paints the current displayable into the back buffer and presents it; the canvas's
    // serviceRepaints calls it, inside the frame loop's paint phase.
    void flushScreen();
    // Shows the frame the screen image keeps landscape (ScreenFrame) by the rectangles that
    // changed since it was last shown. False when the screen image keeps none, or the window
    // could not take it (then the window counts as showing something else). Part of every
    // present of an active window in front.
    static bool presentKeptFrame();
    // Ends the runtime and gives the shell back its windows.
    void quit();

    static std::int32_t mapKey(std::int32_t virtualKey);
    // Takes at most one key message (down or up, delivered to the game) or character message
    // (dropped); leaves any other message. The mapped code, or KeyMessage::kNoCode.
    std::int32_t peekKeyMessage(KeyMessage& message);
    // The special keys among the video layer's key events (minimise, the talk key).
    void handleKeyEvent(std::uint8_t type, SDL_keysym keysym);
    void showTaskBar();
    bool launchPhone();
    // The orientation watcher: queues one orientation event when the display orientation
    // differs from the one last posted. Called when the window's position or size changed.
    bool postOrientationEvent(std::int32_t width, std::int32_t height);

    // A surface of width x height (rounded up to even) whose masks follow the format code's
    // three decimal digits, the bit counts of red, green and blue (565: RGB565).
    static SDL_Surface* createSurface(std::int32_t format, std::int32_t width, std::int32_t height,
                                      std::int32_t bitsPerPixel);

    Application* m_application = nullptr;      // made by init, closed and freed by quit
    std::uint32_t m_videoFlags = kVideoFlags;  // the display honours full screen on request only
    std::uint8_t m_active = 0;                 // 1 while the window has the input focus
    std::uint8_t m_running = 1;                // cleared by notifyDestroyed and quit
    SDL_Surface* m_screen = nullptr;           // the portrait surface the display turns
    SDL_Surface* m_backBuffer = nullptr;       // 480 x 800 RGB565 under the screen image
    std::uintptr_t m_windowHandle = 0;         // 0 without a window (dummy driver)
    std::uint32_t m_displayOrientation = 0;    // as read at the last orientation event

private:
    bool startVideo();
    bool startRuntime();
    bool archiveServesTheBoot();
    bool createScreen();
    void installSeams();
    void handleEvent(const SDL_Event& event);
    void handleActivation(const SDL_ActiveEvent& event);
    void actOnKeyUp(std::int32_t virtualKey);
    void minimise();
    void releaseApplication();
    void present();
    void show();
    // The point the game receives for a window point: turned when the display is.
    void turnPoint(std::int32_t& x, std::int32_t& y) const;
};
