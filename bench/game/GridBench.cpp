#include "bench/game/BootedGame.h"
#include "game/core/Play.h"

#include <benchmark/benchmark.h>

// A career world's grid over the default archive, headless, 33 ms a frame: CPU time a frame
// over 1,000 frames of world 0's grid, which paints itself whole every frame (the world's
// picture, layouts 5 and 6, eight cells, the figure, the side arrows and the softkeys).

namespace {

void BM_WorldGridFrame(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_world = 0;
    f.cGame_s_selectedVariant = 0;
    cGame::startLoading(STATE_WORLD_VARIANTS);
    game.runUntil(STATE_WORLD_VARIANTS);
    for (auto _ : state) game.frame();
}
BENCHMARK(BM_WorldGridFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
