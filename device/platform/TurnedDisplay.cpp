#include "device/platform/TurnedDisplay.h"

#include "device/platform/Activation.h"
#include "runtime/Log.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

SDL_Surface* s_portrait = nullptr;

bool fullScreenAsked()
{
    const char* setting = std::getenv("CARDORIA_FULLSCREEN");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

// Window row y holds portrait column width - 1 - y, read from the top row down.
void turnInto(const SDL_Surface* portrait, SDL_Surface* window)
{
    const int width = portrait->w;
    const int rows = std::min(window->h, width);
    const int columns = std::min(window->w, portrait->h);
    const auto* source = static_cast<const std::uint8_t*>(portrait->pixels);
    auto* target = static_cast<std::uint8_t*>(window->pixels);
    for (int y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<std::uint16_t*>(target + y * window->pitch);
        const std::uint8_t* column = source + (width - 1 - y) * 2;
        for (int x = 0; x < columns; ++x) {
            std::memcpy(&out[x], column + x * portrait->pitch, 2);
        }
    }
}

}  // namespace

SDL_Surface* setVideoMode(int width, int height, int bitsPerPixel, std::uint32_t flags)
{
    close();
    std::uint32_t windowFlags = flags & ~static_cast<std::uint32_t>(SDL_FULLSCREEN);
    if (fullScreenAsked()) windowFlags |= SDL_FULLSCREEN;
    SDL_Surface* window = SDL_SetVideoMode(height, width, bitsPerPixel, windowFlags);
    if (window == nullptr) {
        logLine("SDL_SetVideoMode %dx%d: %s", height, width, SDL_GetError());
        return nullptr;
    }
    SDL_EnableUNICODE(1);
    activation::postOpening();
    s_portrait = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bitsPerPixel,
                                      window->format->Rmask, window->format->Gmask,
                                      window->format->Bmask, 0);
    return s_portrait;
}

bool flip(SDL_Surface* portrait)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr || portrait == nullptr || window->format->BytesPerPixel != 2 ||
        portrait->format->BytesPerPixel != 2) {
        return false;
    }
    if (SDL_LockSurface(window) != 0) return false;
    turnInto(portrait, window);
    SDL_UnlockSurface(window);
    return SDL_Flip(window) == 0;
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
}

}  // namespace display
