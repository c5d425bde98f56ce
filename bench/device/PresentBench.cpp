#include "device/host/AppHost.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/ScreenFrame.h"
#include "device/platform/TurnedDisplay.h"
#include "runtime/Application.h"
#include "runtime/StaticClass.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// The game's turned copy of its 800 x 480 frame onto the 480 x 800 screen image as the program
// runs it (the screen image attached, so the copy is kept landscape), for a frame equal to the
// last and for one that changed everywhere, beside BM_MemcpyFrame800x480; and a whole present
// of a frame equal to the last: that copy and the host's present into the window of the video
// layer's dummy driver, beside the same frame presented whole.

namespace {

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

// A started runtime with the frame, the attached screen image and its Graphics as roots, and
// the display's window open on the dummy driver.
class Screen {
public:
    Screen()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        display::setVideoMode(480, 800, 16, 0);
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_roots = newObjectArray(3);
        m_application->m_staticClass->m_fields.java_lang_Runtime_s_instance =
            reinterpret_cast<java_lang_Runtime*>(m_roots);
        frame = Image::createImage(800, 480);
        screen = Image::createImage(480, 800);
        graphics = screen->getGraphics();
        m_roots->data()[0] = frame;
        m_roots->data()[1] = screen;
        m_roots->data()[2] = graphics;
        paint(0);
        ScreenFrame::instance().attach(screen);
    }
    ~Screen()
    {
        ScreenFrame::instance().attach(nullptr);
        m_application->close();
        Application::setInstance(nullptr);
        display::close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void paint(std::uint32_t seed)
    {
        std::uint16_t* pixels = frame->pixels();
        for (int i = 0; i < frame->rowPixels() * 480; ++i) {
            pixels[i] = static_cast<std::uint16_t>((i + seed) * 2654435761u >> 16);
        }
    }

    void turnFrame()
    {
        graphics->drawRegion(frame, 0, 0, 800, 480, Graphics::TRANS_ROT90, 0, 0, 0);
    }

    Image* frame = nullptr;
    Image* screen = nullptr;
    Graphics* graphics = nullptr;

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    ObjectArray* m_roots = nullptr;
};

// Arg 0: the frame equal to the last; 1: every pixel changed (two frames taking turns).
void BM_KeptTurnedFrame800x480(benchmark::State& state)
{
    Screen scene;
    scene.turnFrame();
    const bool changing = state.range(0) != 0;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            scene.paint(seed ^= 1);
            state.ResumeTiming();
        }
        scene.turnFrame();
        ScreenFrame::instance().takeChanges();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 480 * 2);
}
BENCHMARK(BM_KeptTurnedFrame800x480)->Arg(0)->Arg(1);

// The copy and the present of a frame equal to the last: nothing reaches the window.
void BM_PresentUnchangedFrame(benchmark::State& state)
{
    Screen scene;
    scene.turnFrame();
    AppHost::presentKeptFrame();
    for (auto _ : state) {
        scene.turnFrame();
        benchmark::DoNotOptimize(AppHost::presentKeptFrame());
    }
    state.SetBytesProcessed(state.iterations() * 800 * 480 * 2);
}
BENCHMARK(BM_PresentUnchangedFrame);

// The same frame presented whole, as without a kept frame: turned onto the screen, turned
// into the window and sent.
void BM_PresentWholeFrame(benchmark::State& state)
{
    Screen scene;
    ScreenFrame::instance().attach(nullptr);
    SDL_Surface* portrait =
        SDL_CreateRGBSurfaceFrom(scene.screen->pixels(), 480, 800, 16,
                                 scene.screen->rowPixels() * 2, 0xF800, 0x07E0, 0x001F, 0);
    for (auto _ : state) {
        scene.turnFrame();
        benchmark::DoNotOptimize(display::flip(portrait));
    }
    state.SetBytesProcessed(state.iterations() * 800 * 480 * 2);
    SDL_FreeSurface(portrait);
}
BENCHMARK(BM_PresentWholeFrame);

}  // namespace
