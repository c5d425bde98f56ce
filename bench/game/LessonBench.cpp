#include "bench/game/BootedGame.h"
#include "game/core/Play.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

// A frame of Klondike's lesson over the default archive, headless, 33 ms a frame: the first
// panel with its marker and its scene running, repainted every frame (the table under it,
// the panel, the scene layout, the sequence's step and its objects).

namespace {

void startLesson(BootedGame& game)
{
    game.runUntil(STATE_DIALOG);
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_LEARN;
    cGame::startLoading(STATE_KLONDIKE);
    for (int n = 0; n < 2000 && f.cGame_s_nextState != STATE_KLONDIKE; ++n) game.frame();
    game.runUntil(STATE_KLONDIKE);
    // Past the opening note to the panel, whose scene then runs.
    for (int n = 0; n < 200 && !f.cGame_s_tutorialSceneOn; ++n) {
        if (n % 10 == 0) KeyState::pressKey(cGame::kActionLeftSoftkey);
        game.frame();
        KeyState::releaseKey(cGame::kActionLeftSoftkey);
        game.frame();
    }
}

void BM_LessonPanelFrame(benchmark::State& state)
{
    BootedGame game;
    startLesson(game);
    if (!statics().cGame_s_tutorialSceneOn) state.SkipWithError("the lesson's scene did not start");
    for (auto _ : state) {
        statics().cGame_s_backgroundDirty = true;
        game.frame();
    }
}
BENCHMARK(BM_LessonPanelFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
