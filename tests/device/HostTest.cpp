/*
 * Checks the host layer from desktop input to window pixels. Plain tests call the key, volume and
 * turning functions directly, while HostTest cases feed SDL events or window messages to a running
 * host, pump it, and compare what the test canvas logged or what the surfaces hold. The log
 * s_canvasLog is shared and SetUp resets it before the host starts, so it already holds
 * "showNotify" when a test body begins; tests that need an empty list clear it first. Nothing
 * posted takes effect until pumpEvents runs, and each pump delivers at most one key message, so
 * the number of pumps matters.
 */
#include "tests/device/HostFixture.h"
#include "tests/device/Screenshot.h"

#include "device/host/KeyMap.h"
#include "device/host/VolumeKeys.h"
#include "device/lcdui/Image.h"
#include "device/platform/TurnedDisplay.h"
#include "device/platform/VirtualKeys.h"
#include "device/platform/WaveOutVolume.h"

#include <SDL/SDL.h>

#include <filesystem>
#include <fstream>

namespace {

using Calls = std::vector<std::string>;

TEST(HostKeyMap, MapsEveryHandsetKeyAndPassesTheRest)
{
    struct Case {
        std::int32_t virtualKey;
        std::int32_t keyCode;
    };
    // Keypad codes 96 to 105 become the characters '0' to '9', so 101 gives '5' (53), and the
    // arrows, Return, 112 and 113 become negative codes. A code without a mapping passes
    // unchanged, as 65 and 27 do, and 48 stays 48, which is already '0'.
    constexpr Case kCases[] = {
        {13, -5},  {37, -3},  {38, -1},   {39, -4},   {40, -2}, {96, '0'},  {101, '5'}, {105, '9'},
        {112, -6}, {113, -7}, {119, '*'}, {120, '#'}, {65, 65}, {117, 117}, {27, 27},   {48, 48},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(AppHost::mapKey(c.virtualKey), c.keyCode) << c.virtualKey;
    }
}

TEST(HostKeyMap, DesktopKeysGiveHandsetVirtualKeys)
{
    struct Case {
        SDLKey sym;
        std::int32_t virtualKey;
    };
    // This is the step before mapKey: Escape and Backspace both give 113, which mapKey then turns
    // into -7. F3 and F4 give no key at all, although F1 and F2 give 112 and 113, because
    // continuing the run would produce 114 and 115, two of the codes that hide the game on
    // release.
    constexpr Case kCases[] = {
        {SDLK_RETURN, 13},      {SDLK_LEFT, 37},          {SDLK_UP, 38},
        {SDLK_RIGHT, 39},       {SDLK_DOWN, 40},          {SDLK_0, 48},
        {SDLK_7, 55},           {SDLK_KP0, 96},           {SDLK_KP9, 105},
        {SDLK_F1, 112},         {SDLK_F2, 113},           {SDLK_F8, 119},
        {SDLK_F9, 120},         {SDLK_ESCAPE, 113},       {SDLK_BACKSPACE, 113},
        {SDLK_a, 65},           {SDLK_F3, vk::kNone},     {SDLK_F4, vk::kNone},
        {SDLK_HOME, vk::kNone}, {SDLK_LSHIFT, vk::kNone},
    };
    for (const Case& c : kCases) EXPECT_EQ(virtualKeyOf(c.sym), c.virtualKey) << c.sym;
}

TEST(HostKeyMap, NoDesktopKeyReachesTheDeviceKeySymbols)
{
    // These are the symbols of slash, 0, f, F3, F4 and right super, which handleKeyEvent takes as
    // a request to hide the game. Scancode 0x2F has that effect even with another symbol, so
    // handsetKeySym has to blank both fields.
    for (int sym : {47, 48, 102, 284, 285, 312}) {
        SDL_keysym keysym{};
        keysym.sym = static_cast<SDLKey>(sym);
        keysym.scancode = 0x2F;
        const SDL_keysym handset = handsetKeySym(keysym);
        EXPECT_EQ(handset.sym, SDLK_UNKNOWN) << sym;
        EXPECT_EQ(handset.scancode, 0) << sym;
    }
}

// A window deeper than the portrait (a desktop of 24 or 32 bits) receives the portrait turned
// with its colours mapped into the window's format; a window of another shape gets nothing.
TEST(HostDisplay, DeepWindowsReceiveThePortraitTurnedInTheirOwnColours)
{
    SDL_Surface* portrait =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 480, 800, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* window =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_Surface* odd = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_TRUE(portrait != nullptr && window != nullptr && odd != nullptr);
    auto* pixels = static_cast<std::uint16_t*>(portrait->pixels);
    // The pitch counts bytes and may include padding, so rows are stepped by pitch / 2 sixteen-bit
    // pixels and not by the width of 480.
    const int row = portrait->pitch / 2;
    pixels[0] = 0xF800;                // red at the portrait's top-left
    pixels[479] = 0x07E0;              // green at its top-right
    pixels[799 * row + 479] = 0x001F;  // blue at its bottom-right
    pixels[400 * row + 100] = 0xFFFF;  // white inside

    ASSERT_TRUE(display::turn(portrait, window));
    // The row offset is added while the pointer still counts bytes, since pitch is in bytes; only
    // then is the row read as 32-bit pixels.
    const auto windowPixel = [window](int x, int y) {
        const auto* line = static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch;
        return reinterpret_cast<const std::uint32_t*>(line)[x];
    };
    // Portrait (x, y) lands at window (y, 479 - x), so red at (0, 0) is found at (0, 479) and blue
    // at (479, 799) at (799, 0). Full 5-bit and 6-bit channels must widen to a full 0xFF: 0xF800
    // becomes 0xFF0000, not 0xF80000.
    EXPECT_EQ(windowPixel(0, 479), 0xFF0000u);
    EXPECT_EQ(windowPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(windowPixel(799, 0), 0x0000FFu);
    EXPECT_EQ(windowPixel(400, 479 - 100), 0xFFFFFFu);
    // This is portrait (0, 1), which was never written, so it shows that the red pixel did not
    // spill into its neighbour.
    EXPECT_EQ(windowPixel(1, 479), 0u);
    // The refused surface has the same size and colour masks as the accepted one; only its depth
    // of 24 bits differs.
    EXPECT_FALSE(display::turn(portrait, odd));

    SDL_FreeSurface(odd);
    SDL_FreeSurface(window);
    SDL_FreeSurface(portrait);
    display::close();
}

TEST(HostVolume, ChannelWordsStepAndStopAtTheEnds)
{
    // A step is 0x1999, about a tenth of the range. 0xE664 + 0x1999 is 0xFFFD and is kept, but
    // from 0xE665 on the result is the full 0xFFFF, although the plain sum 0xFFFE would still fit.
    EXPECT_EQ(raisedChannel(0xE664), 0xFFFDu);
    EXPECT_EQ(raisedChannel(0xE665), 0xFFFFu);
    EXPECT_EQ(loweredChannel(0x199A), 1u);
    EXPECT_EQ(loweredChannel(0x1999), 0u);
    // The two 16-bit halves move independently, with no carry or borrow between them: the high
    // half stops at 0xFFFF while the low one goes from 0 to 0x1999.
    EXPECT_EQ(raisedVolume(0xE665'0000), 0xFFFF'1999u);
    EXPECT_EQ(loweredVolume(0x199A'1999), 0x0001'0000u);
}

TEST(HostDisplay, WindowPixelsShowThePortraitSurfaceTurned)
{
    // The window's top-left corner shows the portrait's top-right corner, its bottom-left the
    // portrait's top-left.
    EXPECT_EQ(display::portraitPixelAt(0, 0, 480).x, 479);
    // The inverse of the turn is x = 479 - window y and y = window x, which gives (479, 0) for the
    // window's origin.
    EXPECT_EQ(display::portraitPixelAt(0, 0, 480).y, 0);
    EXPECT_EQ(display::portraitPixelAt(0, 479, 480).x, 0);
    EXPECT_EQ(display::portraitPixelAt(799, 0, 480).y, 799);
}

TEST_F(HostTest, OpensTurnedAndActive)
{
    EXPECT_EQ(m_host.m_displayOrientation, display::kOrientation270);
    EXPECT_EQ(m_host.m_active, 1);
    // The game is shown exactly once while the host opens, even though SetUp has already pumped
    // both the activation and the orientation event.
    EXPECT_EQ(s_canvasLog.calls, Calls{"showNotify"});
    SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->w, 800);
    EXPECT_EQ(window->h, 480);
    EXPECT_FALSE(m_host.postOrientationEvent(800, 480));  // the same orientation again
}

// A turned tap reaches the game as the portrait pixel the window shows at that point, so that
// after the game's own inverse a window point is the frame point drawn there.
TEST_F(HostTest, TapsAreTurnedByTheDisplayOrientation)
{
    // Checked at compile time, and it supplies the x expected below: 479 - 100 = 379, with the
    // window's x of 700 becoming y.
    static_assert(display::portraitPixelAt(700, 100, 480).x == 379);
    pushButton(SDL_MOUSEBUTTONDOWN, 700, 100);
    m_host.pumpEvents(0);
    // The press has to be pumped before the orientation changes, because coordinates are turned
    // when the event is handled. Upright, the release passes through as 700 100, not even limited
    // to the portrait's width of 480.
    m_host.m_displayOrientation = display::kOrientationUpright;
    pushButton(SDL_MOUSEBUTTONUP, 700, 100);
    m_host.pumpEvents(0);
    EXPECT_EQ(s_canvasLog.calls,
              (Calls{"showNotify", "pointerPressed 379 700", "pointerReleased 700 100"}));
}

TEST_F(HostTest, EachPumpTakesOneKeyMessage)
{
    WindowMessageQueue& queue = WindowMessageQueue::instance();
    queue.post({WindowMessageType::Char, '5'});
    queue.post({WindowMessageType::KeyDown, 101});
    queue.post({WindowMessageType::KeyUp, 101});
    // Drops the "showNotify" left by SetUp, so that the list can be expected to be empty after the
    // character message.
    s_canvasLog.calls.clear();
    m_host.pumpEvents(0);
    EXPECT_TRUE(s_canvasLog.calls.empty());  // the character message goes without effect
    m_host.pumpEvents(0);
    EXPECT_EQ(s_canvasLog.calls, Calls{"keyPressed 53"});
    m_host.pumpEvents(0);
    EXPECT_EQ(s_canvasLog.calls, (Calls{"keyPressed 53", "keyReleased 53"}));
}

TEST_F(HostTest, DesktopKeyEventsBecomeKeyMessages)
{
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    pushEvent(event);
    event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    pushEvent(event);
    s_canvasLog.calls.clear();
    // Two key messages need two pumps; the third gives anything unexpected a chance to show up in
    // the exact comparison.
    for (int pump = 0; pump < 3; ++pump) m_host.pumpEvents(0);
    EXPECT_EQ(s_canvasLog.calls, (Calls{"keyPressed -7", "keyReleased -7"}));
}

TEST_F(HostTest, ReleasingAnEndKeyHidesTheGame)
{
    for (std::int32_t virtualKey : {16, 27, 36, 91, 92, 115, 191, 114}) {
        s_canvasLog.calls.clear();
        // None of these codes is remapped, so the canvas sees the raw number. The hide follows
        // keyReleased within the same pump, and it is sent on every round although no showNotify
        // comes between them.
        WindowMessageQueue::instance().post({WindowMessageType::KeyDown, virtualKey});
        WindowMessageQueue::instance().post({WindowMessageType::KeyUp, virtualKey});
        m_host.pumpEvents(0);
        m_host.pumpEvents(0);
        const std::string code = std::to_string(virtualKey);
        EXPECT_EQ(s_canvasLog.calls,
                  (Calls{"keyPressed " + code, "keyReleased " + code, "hideNotify"}));
    }
}

TEST_F(HostTest, DeviceKeySymbolsHideTheGameOnKeyDownOnly)
{
    struct Case {
        std::uint8_t type;
        int sym;
        std::uint8_t scancode;
        bool hides;
    };
    // Either field is enough: the rows with SDLK_x hide only through scancode 0x30 or 0x2F, and
    // the last row, with neither, does nothing.
    constexpr Case kCases[] = {
        {SDL_KEYDOWN, SDLK_SLASH, 0, true},  {SDL_KEYDOWN, SDLK_0, 0, true},
        {SDL_KEYDOWN, SDLK_f, 0, true},      {SDL_KEYDOWN, SDLK_F4, 0, true},
        {SDL_KEYDOWN, SDLK_RSUPER, 0, true}, {SDL_KEYDOWN, SDLK_F3, 0, true},
        {SDL_KEYDOWN, SDLK_x, 0x30, true},   {SDL_KEYDOWN, SDLK_x, 0x2F, true},
        {SDL_KEYUP, SDLK_SLASH, 0, false},   {SDL_KEYDOWN, SDLK_x, 0, false},
    };
    for (const Case& c : kCases) {
        s_canvasLog.calls.clear();
        SDL_keysym keysym{};
        keysym.sym = static_cast<SDLKey>(c.sym);
        keysym.scancode = c.scancode;
        // Called directly because the desktop path blanks these symbols first. The exact list also
        // shows that no keyPressed accompanies the hide.
        m_host.handleKeyEvent(c.type, keysym);
        EXPECT_EQ(s_canvasLog.calls, c.hides ? Calls{"hideNotify"} : Calls{}) << c.sym;
    }
}

TEST_F(HostTest, VolumeKeysChangeTheWaveOutVolumeOnRelease)
{
    // The low half sits just where a raise hits the top. Raising gives 0x3332 and 0xFFFF; lowering
    // then gives 0x1999 and 0xE666, so the low half does not return to 0xE665 once it has been
    // clamped. The canvas still receives both releases.
    waveout::setVolume(0x1999'E665);
    WindowMessageQueue::instance().post({WindowMessageType::KeyUp, 117});
    m_host.pumpEvents(0);
    EXPECT_EQ(waveout::volume(), 0x3332'FFFFu);
    WindowMessageQueue::instance().post({WindowMessageType::KeyUp, 118});
    m_host.pumpEvents(0);
    EXPECT_EQ(waveout::volume(), 0x1999'E666u);
    EXPECT_EQ(s_canvasLog.calls, (Calls{"showNotify", "keyReleased 117", "keyReleased 118"}));
    // The volume does not belong to the host object, so it is put back to full for whatever runs
    // next.
    waveout::setVolume(0xFFFFFFFF);
}

TEST_F(HostTest, AnExceptionEscapingTheGameEndsAtTheHost)
{
    // The exception is left pending, not thrown as a C++ exception, so keyPressed returns normally
    // and the host has to look for it after the call. It must clear it and print the callback's
    // name with the exception's class.
    s_canvasLog.raiseOnKey = true;
    WindowMessageQueue::instance().post({WindowMessageType::KeyDown, 13});
    testing::internal::CaptureStdout();
    m_host.pumpEvents(0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_NE(log.find("keyPressed: uncaught java_lang_IllegalStateException"), std::string::npos)
        << log;
}

TEST_F(HostTest, LosingTheFocusHidesTheGame)
{
    SDL_Event event{};
    // The zeroed event leaves gain at 0, which means focus lost; state says which kind. Unlike key
    // messages, both events are taken by a single pump.
    event.active.type = SDL_ACTIVEEVENT;
    event.active.state = SDL_APPMOUSEFOCUS;  // not the input focus: no change
    pushEvent(event);
    event.active.state = SDL_APPINPUTFOCUS;
    pushEvent(event);
    m_host.pumpEvents(0);
    EXPECT_EQ(m_host.m_active, 0);
    EXPECT_EQ(s_canvasLog.calls, (Calls{"showNotify", "hideNotify"}));
}

// The screen pixel of an RGB colour in the back buffer's RGB565.
std::uint16_t rgb565(std::int32_t rgb)
{
    // Each channel is shifted so that its top bits fall on its 565 field, then masked: 0xFF0000
    // gives 0xF800, 0x00FF00 gives 0x07E0 and 0x0000FF gives 0x001F.
    return static_cast<std::uint16_t>((rgb >> 8 & 0xF800) | (rgb >> 5 & 0x07E0) |
                                      (rgb >> 3 & 0x1F));
}

// Valid only for surfaces with 16-bit pixels, and it checks no bounds, so callers must keep x and
// y inside the surface.
std::uint16_t pixelAt(const SDL_Surface* surface, int x, int y)
{
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint16_t*>(row)[x];
}

TEST_F(HostTest, AFlushedFrameReachesTheBackBufferAndTheTurnedWindow)
{
    auto* canvas = static_cast<TestCanvas*>(Application::getInstance()->m_currentDisplayable);
    // The second frame must undo the translation the first left behind.
    for (int frame = 0; frame < 2; ++frame) canvas->serviceRepaints();
    const SDL_Surface* back = m_host.m_backBuffer;
    struct Probe {
        int x;
        int y;
        std::int32_t rgb;
    };
    // The green block covers x 5 to 14 and y 7 to 26, so (14, 26) is its last pixel and (15, 26)
    // is already red. A leftover translation of (100, 100) would show green at (105, 107) and red
    // at (479, 450).
    constexpr Probe kProbes[] = {
        {0, 0, kCanvasRed},      {479, 399, kCanvasRed}, {0, 400, kCanvasBlue},
        {479, 799, kCanvasBlue}, {5, 7, kCanvasGreen},   {14, 26, kCanvasGreen},
        {15, 26, kCanvasRed},    {4, 7, kCanvasRed},     {105, 107, kCanvasRed},
        {479, 450, kCanvasBlue},
    };
    SDL_Surface* window = SDL_GetVideoSurface();
    for (const Probe& p : kProbes) {
        EXPECT_EQ(pixelAt(back, p.x, p.y), rgb565(p.rgb)) << p.x << "," << p.y;
        // Portrait (x, y) shows at window (y, 479 - x).
        EXPECT_EQ(pixelAt(window, p.y, 479 - p.x), rgb565(p.rgb)) << p.x << "," << p.y;
    }
    const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) / "host-frame.png";
    ASSERT_TRUE(writeScreenshot(window, shot.string()));
    std::ifstream file(shot, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the comparison
    // from the second byte.
    char signature[4] = {};
    file.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

std::vector<SDL_Rect> s_sentRects;
int s_updates = 0;

// Stands in for the window update and copies the rectangles, since the array belongs to the
// caller. Each call replaces the previous list, so s_updates is what reveals more than one call.
void recordUpdate(SDL_Surface*, int count, SDL_Rect* rects)
{
    ++s_updates;
    s_sentRects.assign(rects, rects + count);
}

// A frame the canvas turns onto the whole screen reaches the window upright, first whole, then
// only where it changed, and not at all when it did not.
TEST_F(HostTest, AFrameTurnedOntoTheScreenTravelsOnlyWhereItChanged)
{
    Application* application = Application::getInstance();
    auto* frame = javax_microedition_lcdui_Image::createImage(800, 480);
    // Borrows a static reference field to keep the frame alive: collections happen while frames
    // are painted, and the pointer in s_canvasLog does not protect it. The cast is there only
    // because the field has another type.
    application->m_staticClass->m_fields.java_lang_Runtime_s_instance =
        reinterpret_cast<java_lang_Runtime*>(frame);
    // Neighbouring pixels get different values, so a shifted or mirrored frame would not match at
    // the end. The loop runs over rowPixels, which may be wider than 800.
    for (int i = 0; i < frame->rowPixels() * 480; ++i) {
        frame->pixels()[i] = static_cast<std::uint16_t>(i * 7);
    }
    s_canvasLog.turnedFrame = frame;
    display::setWindowUpdate(&recordUpdate);
    auto* canvas = static_cast<TestCanvas*>(application->m_currentDisplayable);
    struct Step {
        int changedX;  // -1: no change
        int updates;
        int x, y, w, h;
    };
    // The canvas puts frame (x, y) at portrait (479 - y, x) and the window turn brings it back to
    // (x, y). The pixel changed at (700, 10) therefore passes through portrait (469, 700) and must
    // be sent as a 1 x 1 rectangle at (700, 10).
    constexpr Step kSteps[] = {
        {-1, 1, 0, 0, 800, 480}, {-1, 0, 0, 0, 0, 0}, {700, 1, 700, 10, 1, 1}, {-1, 0, 0, 0, 0, 0}};
    for (const Step& step : kSteps) {
        if (step.changedX >= 0) frame->pixels()[10 * frame->rowPixels() + step.changedX] = 0xFFFF;
        s_updates = 0;
        s_sentRects.clear();
        canvas->serviceRepaints();
        ASSERT_EQ(s_updates, step.updates) << step.changedX;
        if (step.updates == 0) continue;
        ASSERT_EQ(s_sentRects.size(), 1u);
        const SDL_Rect& r = s_sentRects[0];
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
                  std::vector<int>({step.x, step.y, step.w, step.h}));
    }
    // Removes the hook so that later updates no longer go to recordUpdate.
    display::setWindowUpdate(nullptr);
    s_canvasLog.turnedFrame = nullptr;
    const SDL_Surface* window = SDL_GetVideoSurface();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{700, 10}, std::pair{799, 479}}) {
        EXPECT_EQ(pixelAt(window, x, y), frame->pixels()[y * frame->rowPixels() + x])
            << x << "," << y;
    }
}

TEST_F(HostTest, EverySecondPaintedFrameCollects)
{
    auto* canvas = static_cast<TestCanvas*>(Application::getInstance()->m_currentDisplayable);
    std::vector<int> counts;
    for (int frame = 0; frame < 4; ++frame) {
        canvas->serviceRepaints();
        counts.push_back(Application::getInstance()->m_paintCount);
    }
    // The counter goes back to 0 on every second frame. It starts at 1 because opening the host
    // paints nothing, which the total of 4 paints confirms.
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(s_canvasLog.paints, 4);
}

TEST_F(HostTest, NotifyDestroyedEndsTheLoopAndTheHostDestroysTheApplication)
{
    s_canvasLog.framesToRun = 3;
    m_host.run();
    EXPECT_EQ(s_canvasLog.paints, 3);
    // destroyApp adds 1 for an unconditional call and 100 for a conditional one, so 1 means
    // exactly one unconditional call.
    EXPECT_EQ(s_canvasLog.destroyed, 1);
    EXPECT_EQ(m_host.m_application, nullptr);
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(HostQuit, AQuitEventEndsTheProcessWithStatusZero)
{
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork of the current one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The codes tell the outcomes apart: 3 means init failed, 4 means run returned, and 0 can only
    // come from the process ending inside run.
    EXPECT_EXIT(
        {
            AppHost host;
            if (!host.init()) std::exit(3);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            host.run();
            std::exit(4);
        },
        testing::ExitedWithCode(0), "");
}

TEST(HostDisplayables, EveryDisplayShowsTheOneCurrentDisplayable)
{
    AppHost host;
    ASSERT_TRUE(host.init());
    auto* first = javax_microedition_lcdui_Display::getDisplay(nullptr);
    auto* second = javax_microedition_lcdui_Display::getDisplay(nullptr);
    // Each call gives a separate display object, so the current displayable has to live in the
    // Application and not in the display.
    EXPECT_NE(first, second);
    auto* canvas = newObject<TestCanvas>();
    first->setCurrent(canvas);
    EXPECT_EQ(Application::getInstance()->m_currentDisplayable, canvas);
    second->setCurrent(canvas);
    EXPECT_EQ(Application::getInstance()->m_currentDisplayable, canvas);
    // The canvas reports the portrait size, although the window itself is 800 x 480.
    EXPECT_EQ(canvas->getWidth(), 480);
    EXPECT_EQ(canvas->getHeight(), 800);
}

}  // namespace
