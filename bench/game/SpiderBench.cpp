#include "bench/game/BootedGame.h"
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

// Spider over the default archive, headless: CPU time of one paint of the whole table with
// every card of the deal on it (the stock dealt out, long columns), and of the lost test after
// a put-down on that table. The stock is empty, so the test searches for a hint; the hint
// counter stands past the last candidate, so the search numbers every candidate before it
// starts over at the first: the longest search that finds one. And one frame's scan of the
// career's nine Spider challenges on that table, none of them met (every career frame's cost).

namespace {

// From the sound question, a quick-play Spider deal of seed 13, played before (no lesson
// offered), at its run phase, with the stock's five rows dealt onto the columns.
void startFullSpider(BootedGame& game)
{
    game.runUntil(STATE_DIALOG);
    ByteArray* flags = newByteArray(15);
    for (std::int8_t& played : flags->elements()) played = 1;
    cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
    StaticFields& f = statics();
    f.cGame_s_firstPlayFlags = nullptr;
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    cGame::startLoading(STATE_SPIDER);
    for (int n = 0; n < 2000 && f.cGame_s_nextState != STATE_SPIDER; ++n) game.frame();
    cGame::setRandomSeed(13);
    game.runUntil(STATE_SPIDER);
    while (f.cGame_s_stockCount > 0) {
        for (std::int32_t i = 0; i < tablePileCount() && f.cGame_s_stockCount > 0; ++i) {
            const std::int32_t c =
                slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
            putSlot(tablePile(i), lastCardIndex(tablePile(i)) + 1, c | card::kFaceUp);
            f.cGame_s_stockCount -= 1;
        }
    }
}

void BM_SpiderPaintFullTable(benchmark::State& state)
{
    BootedGame game;
    startFullSpider(game);
    for (auto _ : state) {
        statics().cGame_s_stateChanged = true;
        cGame::paintSpider(statics().cGame_s_backgroundG);
    }
}
BENCHMARK(BM_SpiderPaintFullTable)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SpiderNoMovesAfterDrop(benchmark::State& state)
{
    BootedGame game;
    startFullSpider(game);
    StaticFields& f = statics();
    for (auto _ : state) {
        f.cGame_s_hintCounter = 1 << 20;
        f.cGame_s_gameLost = false;
        cGame::checkNoMovesSpider();
    }
}
BENCHMARK(BM_SpiderNoMovesAfterDrop)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_SpiderChallengeScan(benchmark::State& state)
{
    BootedGame game;
    startFullSpider(game);
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    cGame::prepareGameStart();
    const std::int32_t notices = f.cGame_s_noticeCount;
    for (auto _ : state) cGame::checkChallenges();
    if (f.cGame_s_noticeCount != notices) state.SkipWithError("a challenge was met");
}
BENCHMARK(BM_SpiderChallengeScan)->Iterations(100000)->Unit(benchmark::kNanosecond);

}  // namespace
