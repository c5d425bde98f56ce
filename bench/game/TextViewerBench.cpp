#include "bench/game/BootedGame.h"
#include "runtime/lang/String.h"

#include <benchmark/benchmark.h>

// The text viewer over the default archive, headless, 33 ms a frame: CPU time a frame over
// 1,000 frames of the day page scrolling 6 pixels a frame through a long page (the page
// repainted into the background: its area filled, the ruled lines, the visible lines drawn
// under the area's clip, the scroll bar; then the background copied and the step arrows).

namespace {

// The longest help body (texts 630..650) as the page: many wrapped lines.
String* longPage()
{
    String* longest = nullptr;
    for (std::int32_t id = 630; id <= 650; ++id) {
        String* body = cGame::getString(id);
        if (longest == nullptr || body->length() > longest->length()) longest = body;
    }
    return longest;
}

void BM_TextViewerScrollingFrame(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    StaticFields& f = statics();
    f.cGame_s_textPageKind = cGame::kDayPage;
    cGame::loadDiaryHistory();
    f.cGame_s_shownYear = f.cGame_s_todayYear;
    f.cGame_s_shownMonth = f.cGame_s_todayMonth;
    f.cGame_s_shownDay = f.cGame_s_todayDay;
    cGame::setState(STATE_TEXT_VIEWER, false, true);
    game.runUntil(STATE_TEXT_VIEWER);
    f.cGame_s_textPage = longPage();
    cGame::layoutTextPage();
    for (auto _ : state) {
        f.cGame_s_textPageScroll = (f.cGame_s_textPageScroll + 6) % (f.cGame_s_textMaxScroll + 1);
        f.cGame_s_backgroundDirty = true;
        game.frame();
        benchmark::ClobberMemory();
    }
    state.counters["largest scroll"] = f.cGame_s_textMaxScroll;
}
BENCHMARK(BM_TextViewerScrollingFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
