#include "bench/game/BootedGame.h"
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "runtime/lang/Array.h"

#include <benchmark/benchmark.h>

// A full table repaint into the background image with the default archive's cards: seven
// columns of six backs and eight faces (shortened to six shown), the foundations and the
// stock, as a Klondike-like table paints after a move; CPU time a repaint, beside the core's
// full-frame figure (game_bench BM_DialogFrame and the frame benchmark).

namespace {

void layTable()
{
    StaticFields& f = statics();
    f.cGame_s_piles = newObjectArray(7);
    for (std::int32_t i = 0; i < 7; ++i) {
        ByteArray* pile = newByteArray(18);
        statics().cGame_s_piles->data()[i] = pile;
        for (std::int32_t j = 0; j < 14; ++j) {
            const std::int32_t c = card::make((i + j) % 13, j % 4);
            pile->data()[j] = static_cast<std::int8_t>(j < 6 ? c : c | card::kFaceUp);
        }
    }
    f.cGame_s_foundations = newObjectArray(4);
    for (std::int32_t i = 0; i < 4; ++i) {
        ByteArray* pile = newByteArray(13);
        statics().cGame_s_foundations->data()[i] = pile;
        const std::int32_t ace = card::make(card::kAce, i) | card::kFaceUp;
        if (i < 2) pile->data()[0] = static_cast<std::int8_t>(ace);
    }
    f.cGame_s_deckSize = 52;
    f.cGame_s_deck = newByteArray(52);
    f.cGame_s_stockCount = 24;
    f.cGame_s_cursorPile = 3;
}

void repaint()
{
    StaticFields& f = statics();
    javax_microedition_lcdui_Graphics* g = f.cGame_s_backgroundG;
    cGame::drawFoundations(g, 380, 20, 90, false);
    cGame::drawStock(g, 20, 20, 1);
    for (std::int32_t i = 0; i < 7; ++i) {
        f.cGame_s_paintPile = i;
        cGame::drawColumn(g, i, 109 + 90 * i, 130, 24, 6, i == 3 ? 0 : 1, -1);
    }
}

void BM_TableRepaint(benchmark::State& state)
{
    BootedGame game;
    game.runUntil(STATE_DIALOG);
    cGame::startLoading(STATE_KLONDIKE);
    for (int n = 0; n < 2000 && statics().cGame_s_nextState == STATE_LOADING; ++n) game.frame();
    layTable();
    for (auto _ : state) {
        repaint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableRepaint)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
