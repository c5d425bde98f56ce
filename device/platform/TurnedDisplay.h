#pragma once

#include <SDL/SDL_video.h>

#include <cstdint>
#include <vector>

// The handset's display as the desktop shows it: a driver turned 270 degrees. The host asks
// for a 480 x 800 portrait video mode and gets a surface of that size; presenting it turns
// it into the 800 x 480 landscape window, so the game's landscape frame (drawn turned into
// the portrait surface) stands upright. The orientation reads kOrientation270, and the host's
// own turning makes window points equal frame points. A frame still landscape (the one the
// screen image keeps) is shown as it is instead, by the rectangles that changed. On a desktop
// deeper than 16 bits the window takes the desktop's depth and presenting maps the RGB565
// colours into it.
//
// Main thread only. Under the video layer's dummy driver the same code runs without a window.
namespace display {

inline constexpr std::uint32_t kOrientationUpright = 0;
inline constexpr std::uint32_t kOrientation270 = 4;
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 480;

// The video mode call of the host: opens the landscape window (full screen only when the
// player asked for it with CARDORIA_FULLSCREEN=1, whatever flags say) and returns the
// portrait surface of width x height, or null when the window or the surface failed. The
// surface belongs to the display: close frees it.
SDL_Surface* setVideoMode(int width, int height, int bitsPerPixel, std::uint32_t flags);

// Shows the portrait surface turned in the window, all of it. False when nothing could be
// shown.
bool flip(SDL_Surface* portrait);

// Shows the rectangles of a landscape RGB565 frame of width x height (width pixels a row) in
// the window, each at its own place: frame point (X, Y) at window point (X, Y), as the portrait
// turned onto the screen and then into the window would show it. Only those rectangles travel
// to the screen, and with none nothing at all: no lock, no request. The rectangles lie inside
// the frame. False, showing nothing, when the frame is larger than the window or the window's
// format is neither the frame's nor 4 bytes a pixel.
bool showFrame(const std::uint16_t* frame, int width, int height, std::vector<SDL_Rect>& rects);
// showFrame's drawing alone, into any window surface (locked or needing no lock).
bool drawFrame(const std::uint16_t* frame, int rowPixels, const SDL_Rect* rects, int count,
               SDL_Surface* window);

// The one way window pixels travel to the screen (SDL_UpdateRects): flip and showFrame call it
// on the main thread, inside the host's present, once the rectangles are drawn in the window.
// A test installs its own to see what travels; it may only look. Null restores the default.
using WindowUpdate = void (*)(SDL_Surface* window, int count, SDL_Rect* rects);
void setWindowUpdate(WindowUpdate update);

// Turns the 16-bit portrait into window (locked or needing no lock), mapping its RGB565
// colours when the window has another format; a window of 2 bytes a pixel must have the
// portrait's masks, else of 4. False, drawing nothing, for any other pair.
bool turn(const SDL_Surface* portrait, SDL_Surface* window);

// The window pixel (x, y) shows the portrait pixel returned here: the surface is turned a
// quarter clockwise into the window.
struct Point {
    int x;
    int y;
};
constexpr Point portraitPixelAt(int windowX, int windowY, int portraitWidth)
{
    return {portraitWidth - 1 - windowY, windowX};
}

// The display orientation code as the handset's settings report it.
std::uint32_t orientation();

// The native window, read from the video layer's window-manager information; 0 when there
// is none (the dummy driver).
std::uintptr_t windowHandle();

// Whether the host window is the one in front: it has the input focus.
bool isForeground();

void iconify();

// Frees the portrait surface; the window closes with the video layer.
void close();

}  // namespace display
