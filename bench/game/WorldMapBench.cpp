#include "bench/game/BootedGame.h"
#include "game/core/Play.h"

#include <benchmark/benchmark.h>

// The career's world map over the default archive, headless, 33 ms a frame: CPU time a frame
// over 1,000 frames with the cursor ring always gliding (a release of the right side arrow
// whenever it rests), so the lower half is repainted on each step and the side arrows and the
// ring every frame.

namespace {

void BM_WorldMapFrameGliding(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    cGame::startLoading(STATE_WORLD_MAP);
    game.runUntil(STATE_WORLD_MAP);
    for (auto _ : state) {
        if (!f.cGame_s_mapCursorMoving) f.cGame_s_touchRightArrow = true;
        game.frame();
    }
}
BENCHMARK(BM_WorldMapFrameGliding)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
