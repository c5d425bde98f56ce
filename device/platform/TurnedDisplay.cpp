/*
 * Puts the host's pictures into a landscape SDL window by two routes. setVideoMode opens the
 * window and hands out a portrait surface, which flip turns a quarter and sends whole; showFrame
 * copies changed rectangles of an already landscape frame without turning them. Both lock the
 * window, draw, unlock, and only then call s_windowUpdate, since SDL wants no update of a locked
 * surface. They share one table of window colours, built on first need and dropped by close along
 * with the portrait.
 */
#include "device/platform/TurnedDisplay.h"

#include "device/lcdui/Image.h"
#include "device/lcdui/RegionCopy.h"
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
    // The masks the table was built for: windowColours compares them with the window's to tell
    // whether the pixels still fit.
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
    // Read before SDL_SetVideoMode, the first time this describes the desktop's own format. A
    // 24-bit desktop also gives 32, because the drawing below writes pixels of 2 or 4 bytes and
    // not of 3.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const bool deepDesktop =
        info != nullptr && info->vfmt != nullptr && info->vfmt->BitsPerPixel >= 24;
    return deepDesktop ? 32 : bitsPerPixel;
}

// The returned pointer lasts until a window with other masks is asked about or close runs, so
// callers fetch it for each drawing and don't keep it.
const std::uint32_t* windowColours(const SDL_PixelFormat* window)
{
    WindowColours& colours = s_windowColours;
    if (!colours.pixels.empty() && colours.rmask == window->Rmask &&
        colours.gmask == window->Gmask && colours.bmask == window->Bmask) {
        return colours.pixels.data();
    }
    colours = {window->Rmask, window->Gmask, window->Bmask, std::vector<std::uint32_t>(0x10000)};
    for (std::uint32_t p = 0; p < 0x10000; ++p) {
        // Each field is stretched to 0..255, rounding down: 0x8410 holds red 16, green 32 and blue
        // 16, which become 131, 129 and 131. Full fields (31, 63, 31) reach exactly 255, so white
        // stays white.
        const auto r = static_cast<Uint8>((p >> 11) * 255 / 31);
        const auto g = static_cast<Uint8>((p >> 5 & 0x3F) * 255 / 63);
        const auto b = static_cast<Uint8>((p & 0x1F) * 255 / 31);
        colours.pixels[p] = SDL_MapRGB(const_cast<SDL_PixelFormat*>(window), r, g, b);
    }
    return colours.pixels.data();
}

// Window row y holds portrait column width - 1 - y, read from the top row down; Out is the
// window's pixel type, and convert turns a portrait pixel into it. The turn goes one square
// tile at a time, so the portrait rows a tile reads stay in the cache while its window rows
// are written.
template <class Out, class Convert>
void turnTile(const SDL_Surface* portrait, SDL_Surface* window, int y0, int x0, int rows,
              int columns, Convert convert)
{
    const auto* source = static_cast<const std::uint8_t*>(portrait->pixels);
    auto* target = static_cast<std::uint8_t*>(window->pixels);
    for (int y = y0; y < y0 + rows; ++y) {
        auto* out = reinterpret_cast<Out*>(target + y * window->pitch);
        // The column is fixed for a whole window row, and x then walks down the portrait by its
        // pitch. With a portrait 480 wide, window row 0 reads column 479 and window row 479 reads
        // column 0.
        const std::uint8_t* column = source + (portrait->w - 1 - y) * 2;
        for (int x = x0; x < x0 + columns; ++x) {
            std::uint16_t pixel;
            std::memcpy(&pixel, column + x * portrait->pitch, 2);
            out[x] = convert(pixel);
        }
    }
}

// Both extents are cut to the smaller surface, so neither is read or written past its edge. A 480
// x 800 portrait gives 15 by 25 full tiles; for other sizes the last tile of a row or column is
// just narrower.
template <class Out, class Convert>
void turnInto(const SDL_Surface* portrait, SDL_Surface* window, Convert convert)
{
    constexpr int kTile = 32;
    const int rows = std::min(window->h, portrait->w);
    const int columns = std::min(window->w, portrait->h);
    for (int y0 = 0; y0 < rows; y0 += kTile) {
        for (int x0 = 0; x0 < columns; x0 += kTile) {
            turnTile<Out>(portrait, window, y0, x0, std::min(kTile, rows - y0),
                          std::min(kTile, columns - x0), convert);
        }
    }
}

// The portrait's columns as window rows, for a window of the portrait's pixels: portrait
// pixel (px, py) shows at window point (py, width - 1 - px).
RegionCopy windowTurn(const SDL_Surface* portrait, SDL_Surface* window)
{
    const int rows = std::min(window->h, portrait->w);
    const int columns = std::min(window->w, portrait->h);
    const int windowRow = window->pitch / 2;
    // Starts at the lowest portrait column that still fits, which belongs in the last window row
    // used. From there the next pixel of a portrait row goes one window row up, and the next
    // portrait row one pixel right. For 480 columns, column 0 lands in row 479 and column 479 in
    // row 0; in a window of 400 rows the copy starts at column 80, which lands in row 399.
    return {.source = static_cast<const std::uint16_t*>(portrait->pixels) + (portrait->w - rows),
            .sourceRowPixels = portrait->pitch / 2,
            .destination = static_cast<std::uint16_t*>(window->pixels) + (rows - 1) * windowRow,
            .pixelStep = -windowRow,
            .rowStep = 1,
            .width = rows,
            .height = columns};
}

// Two bytes a pixel are not enough to go by: a 5-5-5 window has them too, and its masks tell it
// apart.
bool sameMasks(const SDL_PixelFormat* window, Uint32 rmask, Uint32 gmask, Uint32 bmask)
{
    return window->BytesPerPixel == 2 && window->Rmask == rmask && window->Gmask == gmask &&
           window->Bmask == bmask;
}

// Copies the rectangle of the landscape frame to the same place in the window.
template <class Out, class Convert>
void copyRect(const std::uint16_t* frame, int rowPixels, SDL_Surface* window, const SDL_Rect& rect,
              Convert convert)
{
    // There is no clipping here: the rectangle must lie inside both the frame and the window. The
    // window's pitch counts bytes while rowPixels counts pixels, hence the different pointer
    // types.
    auto* target = static_cast<std::uint8_t*>(window->pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* out = reinterpret_cast<Out*>(target + y * window->pitch);
        const std::uint16_t* in = frame + static_cast<std::ptrdiff_t>(y) * rowPixels;
        for (int x = rect.x; x < rect.x + rect.w; ++x) out[x] = convert(in[x]);
    }
}

void sendToScreen(SDL_Surface* window, int count, SDL_Rect* rects)
{
    SDL_UpdateRects(window, count, rects);
}
WindowUpdate s_windowUpdate = &sendToScreen;

}  // namespace

SDL_Surface* setVideoMode(int width, int height, int bitsPerPixel, std::uint32_t flags)
{
    // Frees the former portrait first, so a pointer from an earlier call is dead even if this call
    // fails.
    close();
    std::uint32_t windowFlags = flags & ~static_cast<std::uint32_t>(SDL_FULLSCREEN);
    if (fullScreenAsked()) windowFlags |= SDL_FULLSCREEN;
    // Height and width change places: a request for 480 x 800 opens a window of 800 x 480.
    SDL_Surface* window = SDL_SetVideoMode(height, width, windowBitsFor(bitsPerPixel), windowFlags);
    if (window == nullptr) {
        logLine("SDL_SetVideoMode %dx%d: %s", height, width, SDL_GetError());
        return nullptr;
    }
    SDL_EnableUNICODE(1);
    activation::postOpening();
    const SDL_PixelFormat* format = window->format;
    // At the depth asked for, the portrait takes the window's masks, so that a 16-bit pair meets
    // turn's plain copy. Otherwise it is RGB565, the layout by which the colour table is indexed.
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
    const SDL_PixelFormat* from = portrait->format;
    // Equal layouts need no colour mapping, so the pixels are moved as they are, without building
    // the table.
    if (sameMasks(format, from->Rmask, from->Gmask, from->Bmask)) {
        copyRegion(windowTurn(portrait, window), kPixelRgb565);
        return true;
    }
    if (format->BytesPerPixel != 4) return false;
    const std::uint32_t* colours = windowColours(format);
    turnInto<std::uint32_t>(portrait, window, [colours](std::uint16_t p) { return colours[p]; });
    return true;
}

bool drawFrame(const std::uint16_t* frame, int rowPixels, const SDL_Rect* rects, int count,
               SDL_Surface* window)
{
    const SDL_PixelFormat* format = window->format;
    // The frame has no format of its own to ask, so the window is compared with the fixed RGB565
    // masks. An unsuitable window is refused before the first rectangle, so a false result leaves
    // it untouched.
    const bool same = sameMasks(format, kRed565, kGreen565, kBlue565);
    if (!same && format->BytesPerPixel != 4) return false;
    const std::uint32_t* colours = same ? nullptr : windowColours(format);
    for (int i = 0; i < count; ++i) {
        if (same) {
            copyRect<std::uint16_t>(frame, rowPixels, window, rects[i],
                                    [](std::uint16_t p) { return p; });
        } else {
            copyRect<std::uint32_t>(frame, rowPixels, window, rects[i],
                                    [colours](std::uint16_t p) { return colours[p]; });
        }
    }
    return true;
}

bool flip(SDL_Surface* portrait)
{
    // The window is asked of SDL each time and not kept, so a call before any video mode simply
    // returns false.
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr || portrait == nullptr) return false;
    if (SDL_LockSurface(window) != 0) return false;
    const bool turned = turn(portrait, window);
    SDL_UnlockSurface(window);
    if (!turned) return false;
    SDL_Rect whole{0, 0, static_cast<Uint16>(window->w), static_cast<Uint16>(window->h)};
    s_windowUpdate(window, 1, &whole);
    return true;
}

bool showFrame(const std::uint16_t* frame, int width, int height, std::vector<SDL_Rect>& rects)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr || frame == nullptr || width > window->w || height > window->h) {
        return false;
    }
    // Tested after the window and size checks: an empty list still gives false when the frame
    // could not have been shown.
    if (rects.empty()) return true;
    if (SDL_LockSurface(window) != 0) return false;
    const bool drawn =
        drawFrame(frame, width, rects.data(), static_cast<int>(rects.size()), window);
    SDL_UnlockSurface(window);
    if (drawn) s_windowUpdate(window, static_cast<int>(rects.size()), rects.data());
    return drawn;
}

void setWindowUpdate(WindowUpdate update)
{
    s_windowUpdate = update != nullptr ? update : &sendToScreen;
}

std::uint32_t orientation() { return kOrientation270; }

std::uintptr_t windowHandle()
{
    // SDL_GetWMInfo reads the version field to learn which structure layout the caller uses, so it
    // must be filled in first. The x11 member of the union is meaningful only under the X11
    // subsystem.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<std::uintptr_t>(info.info.x11.window);
}

bool isForeground() { return activation::hasInputFocus(); }

void iconify() { SDL_WM_IconifyWindow(); }

// Clearing the pointer makes a repeated call harmless, as when setVideoMode calls this before any
// surface exists.
void close()
{
    if (s_portrait != nullptr) SDL_FreeSurface(s_portrait);
    s_portrait = nullptr;
    s_windowColours = {};
}

}  // namespace display
