#include "bench/game/BootedGame.h"
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

// Klondike over the default archive, headless, 33 ms a frame: CPU time a frame over 1,000
// frames of a dealt table left alone (the header repaints once a second), the same with the
// whole table repainted every frame (table, header, hand, figure, softkeys and toolbar), a
// frame of the win animation, whose foundations fall into the background, and a frame while
// fireworks run (the whole table repainted under them every frame).

namespace {

void BM_KlondikeFrameUnchanged(benchmark::State& state)
{
    BootedGame game;
    startKlondike(game);
    for (auto _ : state) game.frame();
}
BENCHMARK(BM_KlondikeFrameUnchanged)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_KlondikeFrameRepaint(benchmark::State& state)
{
    BootedGame game;
    startKlondike(game);
    for (auto _ : state) {
        statics().cGame_s_stateChanged = true;
        game.frame();
    }
}
BENCHMARK(BM_KlondikeFrameRepaint)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void fillFoundations()
{
    for (std::int32_t s = 0; s < 4; ++s) {
        ByteArray* pile = static_cast<ByteArray*>(statics().cGame_s_foundations->data()[s]);
        pile->data()[0] = static_cast<std::int8_t>(card::make(card::kAce, s) | card::kFaceUp);
        for (std::int32_t r = 0; r < 12; ++r) {
            pile->data()[r + 1] = static_cast<std::int8_t>(card::make(r, s) | card::kFaceUp);
        }
    }
}

// Each iteration a frame of the animation; a finished animation starts again unmeasured.
void BM_WinAnimationFrame(benchmark::State& state)
{
    BootedGame game;
    startKlondike(game);
    fillFoundations();
    for (auto _ : state) {
        if (statics().cGame_s_state != STATE_WIN_ANIMATION) {
            state.PauseTiming();
            cGame::setState(STATE_WIN_ANIMATION, false, true);
            game.frame();
            state.ResumeTiming();
        }
        game.frame();
    }
}
BENCHMARK(BM_WinAnimationFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Each iteration a frame of the fireworks; once they end they start again unmeasured.
void BM_FireworksFrame(benchmark::State& state)
{
    BootedGame game;
    startKlondike(game);
    for (auto _ : state) {
        if (!statics().cGame_s_celebrationOn) {
            state.PauseTiming();
            cGame::startFireworks(5000);
            state.ResumeTiming();
        }
        game.frame();
    }
}
BENCHMARK(BM_FireworksFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
