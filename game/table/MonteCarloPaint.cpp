#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/MonteCarlo.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Monte Carlo's table, painted into the background image when it has changed, and under every
// new header: the stock with its count while it holds cards, and the grid's cards, lit when
// hinted or, without a hint, when first picked.

namespace montecarlo {
namespace {

bool lit(std::int32_t c, std::int32_t r)
{
    const StaticFields& f = statics();
    if (f.cGame_s_hintShown) {
        return (f.cGame_s_hintFromPile == c && f.cGame_s_hintFromCard == r) ||
               (f.cGame_s_hintToPile == c && f.cGame_s_hintToCard == r);
    }
    return f.cGame_s_firstPickPile == c && f.cGame_s_firstPickCard == r;
}

}  // namespace
}  // namespace montecarlo

void CardTable::paintMonteCarlo(javax_microedition_lcdui_Graphics* g)
{
    using namespace montecarlo;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    if (f.cGame_s_stockCount > 0) drawStock(g, kStockX, kStockY, 1);
    for (std::int32_t c = 0; c < kSize; ++c) {
        for (std::int32_t r = 0; r < kSize; ++r) {
            const std::int32_t card = cardAt(c, r);
            if (!card::present(card)) continue;
            f.cGame_s_paintPile = c;
            f.cGame_s_paintCard = r;
            drawCard(g, card, kGridX + kCellWidth * c, kGridY + kCellHeight * r, lit(c, r), true);
        }
    }
    f.cGame_s_paintPile = -1;
    f.cGame_s_stateChanged = false;
}

void paintMonteCarloTable() { cGame::paintMonteCarlo(statics().cGame_s_backgroundG); }
