/*
 * Times display::turn from a fixed portrait surface into a window-sized one at two pixel depths,
 * with a plain copy as the yardstick. Both turning benchmarks go through turnInto, which makes the
 * surfaces before the timed loop and frees them after it, so only the turn is measured. Throughput
 * counts the window's bytes, so the 32-bit figure compares directly with the memcpy of 800 x 480 x
 * 4 = 1,536,000 bytes.
 */
#include "device/platform/TurnedDisplay.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// Presenting a frame: the 480 x 800 portrait surface turned into the 800 x 480 window, for a
// window of the portrait's 16 bits and for one of a 32-bit desktop, beside a memcpy of the
// window's bytes.

namespace {

SDL_Surface* portraitSurface()
{
    SDL_Surface* portrait =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 480, 800, 16, 0xF800, 0x07E0, 0x001F, 0);
    auto* pixels = static_cast<std::uint16_t*>(portrait->pixels);
    // pitch / 2 is the row length in 16-bit pixels, so the fill includes any padding at the row
    // ends.
    for (int i = 0; i < portrait->pitch / 2 * portrait->h; ++i) {
        // The product wraps at 32 bits and its upper half is kept, which scatters neighbouring
        // values: i = 1 gives 0x9E37, i = 2 gives 0x3C6E.
        pixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
    }
    return portrait;
}

void turnInto(benchmark::State& state, int bits, Uint32 r, Uint32 g, Uint32 b)
{
    SDL_Surface* portrait = portraitSurface();
    SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, bits, r, g, b, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(display::turn(portrait, window));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * window->pitch * window->h);
    SDL_FreeSurface(window);
    SDL_FreeSurface(portrait);
    display::close();
}

void BM_TurnInto16BitWindow(benchmark::State& state)
{
    turnInto(state, 16, 0xF800, 0x07E0, 0x001F);
}
BENCHMARK(BM_TurnInto16BitWindow);

void BM_TurnInto32BitWindow(benchmark::State& state)
{
    turnInto(state, 32, 0x00FF0000, 0x0000FF00, 0x000000FF);
}
BENCHMARK(BM_TurnInto32BitWindow);

void BM_MemcpyOf32BitWindow(benchmark::State& state)
{
    std::vector<std::uint8_t> from(800 * 480 * 4, 7);
    std::vector<std::uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size()));
}
BENCHMARK(BM_MemcpyOf32BitWindow);

}  // namespace
