#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/SuitPairs.h"

#include "runtime/StaticClass.h"

// Suit pairs' table, painted into the background image when it has changed and under every
// new header: the stock, the last removed card beside it, the four piles.

namespace suitpairs {
namespace {

// A pile's end card is marked when the shown hint names it or it is the first pick.
std::int32_t highlightOf(std::int32_t k)
{
    const StaticFields& f = statics();
    const bool hinted =
        f.cGame_s_hintShown && (f.cGame_s_hintFromPile == k || f.cGame_s_hintToPile == k);
    const bool picked = f.cGame_s_firstPickPile == k;
    return hinted || picked ? lastCardIndex(tablePile(k)) : -1;
}

}  // namespace
}  // namespace suitpairs

void CardTable::paintSuitPairs(javax_microedition_lcdui_Graphics* g)
{
    using namespace suitpairs;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    f.cGame_s_paintPile = -1;
    if (f.cGame_s_stockCount > 0) drawStock(g, kStockX, kStockY, 1);
    if (f.cGame_s_baseCard != 0) drawCard(g, f.cGame_s_baseCard, kRemovedX, kStockY, false, true);
    for (std::int32_t k = 0; k < kPiles; ++k) {
        f.cGame_s_paintPile = k;
        const std::int32_t mode = k == f.cGame_s_cursorPile ? 0 : 1;
        drawColumn(g, k, kPileX + kPileWidth * k, kPileY, kStep, kPileSlots, mode, highlightOf(k));
    }
    f.cGame_s_stateChanged = false;
}

void paintSuitPairsTable() { cGame::paintSuitPairs(statics().cGame_s_backgroundG); }
