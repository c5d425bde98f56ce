#include "bench/game/BootedGame.h"
#include "runtime/lang/String.h"

#include <benchmark/benchmark.h>

// The menus over the default archive, headless, 33 ms a frame: CPU time a frame over 1,000
// frames of the main menu (its overlay copies the whole background and paints the list every
// frame) and of the pause menu over a dealt Klondike table (the table picture copied, the
// band and the list painted, then the arrows, every frame), of the credits scrolling (the
// background copied, the lines drawn under their clip, the arrows) and the wrap of the
// longest help body into the help page's box.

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

void BM_CreditsFrame(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    cGame::setState(STATE_CREDITS, false, true);
    game.runUntil(STATE_CREDITS);
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreditsFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The longest body among the rules and the help pages (texts 630..650).
String* longestHelpBody()
{
    String* longest = nullptr;
    for (std::int32_t id = 630; id <= 650; ++id) {
        String* body = cGame::getString(id);
        if (longest == nullptr || body->length() > longest->length()) longest = body;
    }
    return longest;
}

void BM_WrapLongestHelpBody(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    String* body = longestHelpBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cGame::wrapIntoElement(body, cGame::LAYOUT_HELP_PAGE, 2));
    }
}
BENCHMARK(BM_WrapLongestHelpBody)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
