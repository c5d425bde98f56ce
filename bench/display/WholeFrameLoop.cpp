#include "device/lcdui/Image.h"
#include "device/lcdui/RegionCopy.h"
#include "device/platform/TurnedDisplay.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

// The measure beside the game at rest: a frame loop at 30 frames a second that presents
// every frame whole, as a display without change tracking does. Each frame turns an 800 x 480
// frame onto the 480 x 800 back buffer, copies that into the display's portrait surface and
// flips it (turned into the window and sent whole). Runs for the seconds given, 20 by default.

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 480;
constexpr Uint32 kFrameMs = 33;

std::vector<std::uint16_t> patternFrame()
{
    std::vector<std::uint16_t> frame(kFrameWidth * kFrameHeight);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint16_t>(i / kFrameWidth * 97 + i % kFrameWidth * 13);
    }
    return frame;
}

// The game's turned copy: frame point (X, Y) lands on back-buffer point (479 - Y, X).
void turnOnto(const std::vector<std::uint16_t>& frame, SDL_Surface* back)
{
    const int rowPixels = back->pitch / 2;
    auto* pixels = static_cast<std::uint16_t*>(back->pixels);
    const RegionCopy region{.source = frame.data(),
                            .sourceRowPixels = kFrameWidth,
                            .destination = pixels + (kFrameHeight - 1),
                            .pixelStep = rowPixels,
                            .rowStep = -1,
                            .width = kFrameWidth,
                            .height = kFrameHeight};
    copyRegion(region, kPixelRgb565);
}

}  // namespace

int main(int argc, char** argv)
{
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "wholeframes: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* portrait = display::setVideoMode(kFrameHeight, kFrameWidth, 16, 0);
    SDL_Surface* back = SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameHeight, kFrameWidth, 16, 0xF800,
                                             0x07E0, 0x001F, 0);
    if (portrait == nullptr || back == nullptr) {
        std::fprintf(stderr, "wholeframes: no window: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<std::uint16_t> frame = patternFrame();
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
    for (Uint32 next = SDL_GetTicks(); SDL_GetTicks() < end; next += kFrameMs) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {}
        turnOnto(frame, back);
        SDL_BlitSurface(back, nullptr, portrait, nullptr);
        display::flip(portrait);
        const Uint32 now = SDL_GetTicks();
        if (next + kFrameMs > now) SDL_Delay(next + kFrameMs - now);
    }
    SDL_FreeSurface(back);
    display::close();
    SDL_Quit();
    return 0;
}
