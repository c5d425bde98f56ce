#include "bench/game/BootedGame.h"

#include <benchmark/benchmark.h>

// The menus over the default archive, headless, 33 ms a frame: CPU time a frame over 1,000
// frames of the main menu (its overlay copies the whole background and paints the list every
// frame) and of the pause menu over a dealt Klondike table (the table picture copied, the
// band and the list painted, then the arrows, every frame).

namespace {

void BM_MainMenuFrame(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    cGame::setState(STATE_MAIN_MENU, false, true);
    game.runUntil(STATE_MAIN_MENU);
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MainMenuFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_PauseMenuFrame(benchmark::State& state)
{
    BootedGame game;
    startKlondike(game);
    cGame::setState(STATE_PAUSE_MENU, false, true);
    game.runUntil(STATE_PAUSE_MENU);
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PauseMenuFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
