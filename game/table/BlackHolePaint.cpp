#include "game/core/cGame.h"
#include "game/table/BlackHole.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"

// Black hole's table, painted into the background image when it has changed and under every
// new header: the hole's card in the middle, the 17 fans round it.

namespace blackhole {
namespace {

std::int32_t highlightOf(std::int32_t cell)
{
    const StaticFields& f = statics();
    return f.cGame_s_hintShown && f.cGame_s_hintFromPile == cell ? f.cGame_s_hintFromCard : -1;
}

}  // namespace
}  // namespace blackhole

void CardTable::paintBlackHole(javax_microedition_lcdui_Graphics* g)
{
    using namespace blackhole;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    drawCard(g, f.cGame_s_baseCard, kHoleX, kHoleY, false, true);
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        f.cGame_s_paintPile = cell;
        drawColumn(g, cell, kCellX + kCellWidth * (cell % kColumns),
                   kCellY + kCellHeight * (cell / kColumns), kStep, kFanCards, 0,
                   highlightOf(cell));
    }
    f.cGame_s_paintPile = -1;
    f.cGame_s_stateChanged = false;
}

void paintBlackHoleTable() { cGame::paintBlackHole(statics().cGame_s_backgroundG); }
