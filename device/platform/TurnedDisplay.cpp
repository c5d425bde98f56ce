#include "device/platform/TurnedDisplay.h"

#include "device/platform/Activation.h"
#include "runtime/Log.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace display {

namespace {

SDL_Surface* s_portrait = nullptr;

bool fullScreenAsked()
{
    const char* setting = std::getenv("CARDORIA_FULLSCREEN");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

// The window's pixel of each RGB565 portrait pixel, for a window of the masks kept here.
struct WindowColours {
    Uint32 rmask = 0;
    Uint32 gmask = 0;
    Uint32 bmask = 0;
    std::vector<std::uint32_t> pixels;
};
WindowColours s_windowColours;

constexpr std::uint32_t kRed565 = 0xF800;
constexpr std::uint32_t kGreen565 = 0x07E0;
constexpr std::uint32_t kBlue565 = 0x001F;

// A window on a deeper desktop takes the desktop's depth: the video layer would otherwise
// convert every presented frame through a shadow surface, which costs far more than turning
// the colours here.
int windowBitsFor(int bitsPerPixel)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const bool deepDesktop =
        info != nullptr && info->vfmt != nullptr && info->vfmt->BitsPerPixel >= 24;
    return deepDesktop ? 32 : bitsPerPixel;
}

const std::uint32_t* windowColours(const SDL_PixelFormat* window)
{
    WindowColours& colours = s_windowColours;
    if (!colours.pixels.empty() && colours.rmask == window->Rmask &&
        colours.gmask == window->Gmask && colours.bmask == window->Bmask) {
        return colours.pixels.data();
    }
    colours = {window->Rmask, window->Gmask, window->Bmask, std::vector<std::uint32_t>(0x10000)};
    for (std::uint32_t p = 0; p < 0x10000; ++p) {
        const auto r = static_cast<Uint8>((p >> 11) * 255 / 31);
        const auto g = static_cast<Uint8>((p >> 5 & 0x3F) * 255 / 63);
        const auto b = static_cast<Uint8>((p & 0x1F) * 255 / 31);
        colours.pixels[p] = SDL_MapRGB(const_cast<SDL_PixelFormat*>(window), r, g, b);
    }
    return colours.pixels.data();
}

// Window row y holds portrait column width - 1 - y, read from the top row down; Out is the
// window's pixel type, and convert turns a portrait pixel into it.
template <class Out, class Convert>
void turnInto(const SDL_Surface* portrait, SDL_Surface* window, Convert convert)
{
    const int width = portrait->w;
    const int rows = std::min(window->h, width);
    const int columns = std::min(window->w, portrait->h);
    const auto* source = static_cast<const std::uint8_t*>(portrait->pixels);
    auto* target = static_cast<std::uint8_t*>(window->pixels);
    for (int y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<Out*>(target + y * window->pitch);
        const std::uint8_t* column = source + (width - 1 - y) * 2;
        for (int x = 0; x < columns; ++x) {
            std::uint16_t pixel;
            std::memcpy(&pixel, column + x * portrait->pitch, 2);
            out[x] = convert(pixel);
        }
    }
}

}  // namespace

SDL_Surface* setVideoMode(int width, int height, int bitsPerPixel, std::uint32_t flags)
{
    close();
    std::uint32_t windowFlags = flags & ~static_cast<std::uint32_t>(SDL_FULLSCREEN);
    if (fullScreenAsked()) windowFlags |= SDL_FULLSCREEN;
    SDL_Surface* window = SDL_SetVideoMode(height, width, windowBitsFor(bitsPerPixel), windowFlags);
    if (window == nullptr) {
        logLine("SDL_SetVideoMode %dx%d: %s", height, width, SDL_GetError());
        return nullptr;
    }
    SDL_EnableUNICODE(1);
    activation::postOpening();
    const SDL_PixelFormat* format = window->format;
    if (format->BitsPerPixel == bitsPerPixel) {
        s_portrait = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bitsPerPixel, format->Rmask,
                                          format->Gmask, format->Bmask, 0);
    } else {
        s_portrait =
            SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, kRed565, kGreen565, kBlue565, 0);
    }
    return s_portrait;
}

bool turn(const SDL_Surface* portrait, SDL_Surface* window)
{
    if (portrait->format->BytesPerPixel != 2) return false;
    const SDL_PixelFormat* format = window->format;
    const bool same = format->BytesPerPixel == 2 && format->Rmask == portrait->format->Rmask &&
                      format->Gmask == portrait->format->Gmask &&
                      format->Bmask == portrait->format->Bmask;
    if (same) {
        turnInto<std::uint16_t>(portrait, window, [](std::uint16_t p) { return p; });
        return true;
    }
    if (format->BytesPerPixel != 4) return false;
    const std::uint32_t* colours = windowColours(format);
    turnInto<std::uint32_t>(portrait, window, [colours](std::uint16_t p) { return colours[p]; });
    return true;
}

bool flip(SDL_Surface* portrait)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr || portrait == nullptr) return false;
    if (SDL_LockSurface(window) != 0) return false;
    const bool turned = turn(portrait, window);
    SDL_UnlockSurface(window);
    return turned && SDL_Flip(window) == 0;
}

std::uint32_t orientation() { return kOrientation270; }

std::uintptr_t windowHandle()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<std::uintptr_t>(info.info.x11.window);
}

bool isForeground() { return activation::hasInputFocus(); }

void iconify() { SDL_WM_IconifyWindow(); }

void close()
{
    if (s_portrait != nullptr) SDL_FreeSurface(s_portrait);
    s_portrait = nullptr;
    s_windowColours = {};
}

}  // namespace display
