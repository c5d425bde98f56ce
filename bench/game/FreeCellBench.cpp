#include "bench/game/BootedGame.h"
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

// FreeCell over the default archive, headless: CPU time of one paint of the whole dealt
// table (52 cards in eight columns, the cells and foundations), and of a frame of the
// automatic pass (the run step and its paint) while the pass carries a sorted table's 52
// cards up.

namespace {

// From the sound question, a quick-play FreeCell deal of seed 0, played before (no lesson
// offered), at its run phase after the deal's pass.
void startFreeCell(BootedGame& game)
{
    game.runUntil(STATE_DIALOG);
    ByteArray* flags = newByteArray(15);
    for (std::int8_t& played : flags->elements()) played = 1;
    cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
    StaticFields& f = statics();
    f.cGame_s_firstPlayFlags = nullptr;
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    cGame::startLoading(STATE_FREECELL);
    for (int n = 0; n < 2000 && f.cGame_s_nextState != STATE_FREECELL; ++n) game.frame();
    cGame::setRandomSeed(0);
    game.runUntil(STATE_FREECELL);
    for (int n = 0; n < 2000 && f.cGame_s_commandPending; ++n) game.frame();
}

// Every suit from the King down to the Ace in one column each, the foundations empty, and
// the pass queued: it carries all 52 cards, an Ace first.
void laySortedTable()
{
    StaticFields& f = statics();
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        ByteArray* pile = tablePile(i);
        for (std::int32_t j = 0; j < lengthOf(pile); ++j) putSlot(pile, j, 0);
    }
    for (std::int32_t suit = 0; suit < 4; ++suit) {
        putSlot(tablePile(suit), 0, card::make(card::kKing, suit) | card::kFaceUp);
        for (std::int32_t r = 1; r < 13; ++r) {
            const std::int32_t rank = r == 12 ? card::kAce : card::kKing - r;
            putSlot(tablePile(suit), r, card::make(rank, suit) | card::kFaceUp);
        }
        ByteArray* foundation = foundationPile(suit);
        for (std::int32_t j = 0; j < lengthOf(foundation); ++j) putSlot(foundation, j, 0);
    }
    f.cGame_s_gameWon = false;
    f.cGame_s_autoMoveCount = 1;
    cGame::startFoundationCommand();
}

void BM_FreeCellPaintFullTable(benchmark::State& state)
{
    BootedGame game;
    startFreeCell(game);
    for (auto _ : state) {
        statics().cGame_s_stateChanged = true;
        cGame::paintFreeCell(statics().cGame_s_backgroundG);
    }
}
BENCHMARK(BM_FreeCellPaintFullTable)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_FreeCellAutomaticPassFrame(benchmark::State& state)
{
    BootedGame game;
    startFreeCell(game);
    StaticFields& f = statics();
    laySortedTable();
    std::int32_t passes = 0;
    for (auto _ : state) {
        if (!f.cGame_s_commandPending && f.cGame_s_playPhase == PLAY_INPUT) {
            state.PauseTiming();
            passes += f.cGame_s_gameWon ? 1 : 0;
            laySortedTable();
            state.ResumeTiming();
        }
        cGame::updateFreeCell();
        cGame::advanceHand();
        cGame::paintFreeCell(f.cGame_s_backgroundG);
    }
    state.counters["won passes"] = passes;
}
BENCHMARK(BM_FreeCellAutomaticPassFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
