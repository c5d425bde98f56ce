#include "bench/game/BootedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The boot over the default archive the build made, in a fresh installation folder, headless,
// with a clock that moves 33 ms a frame: the first-time initialisation's frame (the texts, the
// 24 players, the storage test), a loading of the table games' list (every frame, and the
// worst), a frame of the sound question, and over the table games' list a frame of "Play
// again?" and the table's chrome (header, softkeys, toolbar) painted once.

namespace {

using Clock = std::chrono::steady_clock;

void BM_FirstInitFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BootedGame>();
        game->runUntil(STATE_LOADING);
        state.ResumeTiming();
        game->frame();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstInitFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LoadTableList(benchmark::State& state)
{
    double frames = 0;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BootedGame>();
        game->runUntil(STATE_DIALOG);
        cGame::startLoading(STATE_KLONDIKE);
        state.ResumeTiming();
        frames = 0;
        while (statics().cGame_s_nextState == STATE_LOADING && frames < 2000) {
            const Clock::time_point start = Clock::now();
            game->frame();
            const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
            worst = std::max(worst, spent.count());
            ++frames;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_LoadTableList)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DialogFrame(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DialogFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The table games' sprites loaded, the game left in state at its run phase.
void loadTables(BootedGame& game, std::int32_t state)
{
    game.runUntil(STATE_DIALOG);
    cGame::startLoading(STATE_KLONDIKE);
    while (statics().cGame_s_nextState == STATE_LOADING) game.frame();
    StaticFields& f = statics();
    f.cGame_s_state = f.cGame_s_nextState = state;
    f.cGame_s_phase = PHASE_RUN;
    f.cGame_s_variant = STATE_KLONDIKE;
}

// The question is wrapped again every frame.
void BM_PlayAgainFrame(benchmark::State& state)
{
    BootedGame game;
    loadTables(game, STATE_KLONDIKE);
    cGame::openDialog(cGame::DIALOG_PLAY_AGAIN);
    game.frame();
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlayAgainFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_TableChrome(benchmark::State& state)
{
    BootedGame game;
    loadTables(game, STATE_KLONDIKE);
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_frameG;
    for (auto _ : state) {
        cGame::paintGameHud(g, true, true);
        cGame::paintSoftkeysAndToolbar(g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableChrome)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
