#include "device/host/AppHost.h"
#include "device/lcdui/ScreenFrame.h"
#include "device/platform/TurnedDisplay.h"
#include "tests/game/table/TableDriver.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kSeed = 16;
constexpr int kHeaderHeight = 40;

// What travelled to the screen through the display's seam since the test last looked.
struct Sent {
    int updates = 0;
    std::vector<SDL_Rect> rects;
};
Sent s_sent;

void recordUpdate(SDL_Surface*, int count, SDL_Rect* rects)
{
    ++s_sent.updates;
    s_sent.rects.insert(s_sent.rects.end(), rects, rects + count);
}

std::string describe(const std::vector<SDL_Rect>& rects)
{
    std::string text;
    for (const SDL_Rect& r : rects) {
        text += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                std::to_string(r.h) + ";";
    }
    return text;
}

std::vector<std::uint8_t> surfaceBytes(const SDL_Surface* surface)
{
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = pixels + y * surface->pitch;
        bytes.insert(bytes.end(), row, row + surface->w * surface->format->BytesPerPixel);
    }
    return bytes;
}

// The game's frames presented as the host presents them, into the display's window on the
// video layer's dummy driver, with the screen image attached as the host attaches it.
class WindowFramesTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        TableDriverTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        ASSERT_NE(display::setVideoMode(480, 800, 16, 0), nullptr);
        display::setWindowUpdate(&recordUpdate);
        s_sent = {};
    }
    void TearDown() override
    {
        ScreenFrame::instance().attach(nullptr);
        display::setWindowUpdate(nullptr);
        display::close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TableDriverTest::TearDown();
    }

    void attach() { ScreenFrame::instance().attach(application().m_screenImage); }

    // One frame of the game, then its present; what travelled.
    Sent presentFrame()
    {
        frames(1);
        s_sent = {};
        EXPECT_TRUE(AppHost::presentKeptFrame());
        return s_sent;
    }

    // Frames until one changes the header, where the clock is (the table's hand bobs and its
    // flowers sway meanwhile); what that frame sent. Counts the frames that sent nothing.
    Sent presentUntilTheClockMoves(int& still)
    {
        for (int n = 0; n < 60; ++n) {
            Sent sent = presentFrame();
            if (sent.updates == 0) ++still;
            for (const SDL_Rect& r : sent.rects) {
                if (r.y < kHeaderHeight) return sent;
            }
        }
        ADD_FAILURE() << "the clock did not move";
        return {};
    }

    // The window as the portrait turned whole into it shows the screen image, in a surface of
    // the window's format or of a 32-bit desktop's.
    std::vector<std::uint8_t> turnedPortrait(const SDL_PixelFormat& format)
    {
        javax_microedition_lcdui_Image* screen = application().m_screenImage;
        SDL_Surface* portrait = SDL_CreateRGBSurfaceFrom(
            screen->pixels(), 480, 800, 16, screen->rowPixels() * 2, 0xF800, 0x07E0, 0x001F, 0);
        SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, format.BitsPerPixel,
                                                   format.Rmask, format.Gmask, format.Bmask, 0);
        EXPECT_TRUE(display::turn(portrait, window));
        std::vector<std::uint8_t> bytes = surfaceBytes(window);
        SDL_FreeSurface(window);
        SDL_FreeSurface(portrait);
        return bytes;
    }

    // The kept frame drawn whole into a 32-bit desktop's window.
    static std::vector<std::uint8_t> keptFrameIn32Bits()
    {
        SDL_Surface* window =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        const ScreenFrame& frame = ScreenFrame::instance();
        SDL_Rect whole{0, 0, 800, 480};
        EXPECT_TRUE(display::drawFrame(frame.pixels(), frame.width(), &whole, 1, window));
        std::vector<std::uint8_t> bytes = surfaceBytes(window);
        SDL_FreeSurface(window);
        return bytes;
    }

    // The window shows exactly what the screen image turned whole into it would show, on the
    // window's own format and on a 32-bit one. Reads the screen image, which then builds its
    // portrait.
    void expectWindowAsTurned(const char* frame)
    {
        SCOPED_TRACE(frame);
        const SDL_Surface* window = SDL_GetVideoSurface();
        const std::vector<std::uint8_t> deep = keptFrameIn32Bits();
        SDL_PixelFormat deepFormat{};
        deepFormat.BitsPerPixel = 32;
        deepFormat.Rmask = 0xFF0000;
        deepFormat.Gmask = 0xFF00;
        deepFormat.Bmask = 0xFF;
        EXPECT_TRUE(surfaceBytes(window) == turnedPortrait(*window->format));
        EXPECT_TRUE(deep == turnedPortrait(deepFormat));
    }
};

// A menu-like frame (the sound question), the dealt Klondike table, and the table a second
// later with only its clock changed.
TEST_F(WindowFramesTest, TheWindowShowsTheGamesFramesByteForByteAsTheTurnedPortraitDid)
{
    bootToTheQuestion();
    attach();
    presentFrame();
    expectWindowAsTurned("the sound question");
    startTable(kSeed);
    presentFrame();
    expectWindowAsTurned("the dealt table");
    int still = 0;
    presentUntilTheClockMoves(still);
    expectWindowAsTurned("the table with its clock changed");
}

// A frame equal to the last sends nothing, the clock's second travels as one small rectangle,
// and the first frame, and the first after the window showed something else, travel whole.
TEST_F(WindowFramesTest, OnlyWhatChangedTravelsToTheWindow)
{
    bootToTheQuestion();
    startTable(kSeed);
    attach();
    EXPECT_EQ(describe(presentFrame().rects), "0,0 800x480;");
    int still = 0;
    const Sent clock = presentUntilTheClockMoves(still);
    EXPECT_GT(still, 0) << "no frame at rest";
    EXPECT_EQ(clock.updates, 1);
    int header = 0;
    for (const SDL_Rect& r : clock.rects) {
        if (r.y >= kHeaderHeight) continue;
        ++header;
        EXPECT_TRUE(r.x >= 600 && r.w <= 40 && r.h <= kHeaderHeight) << describe(clock.rects);
    }
    EXPECT_EQ(header, 1) << describe(clock.rects);
    ScreenFrame::instance().windowShowsOther();
    EXPECT_EQ(describe(presentFrame().rects), "0,0 800x480;");
}

}  // namespace
