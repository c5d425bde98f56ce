#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Golf's table, painted into the background image when it has changed and under every new
// header: the stock with its count at its left, the waste card beside it, the seven columns.

namespace golf {
namespace {

std::int32_t highlightOf(std::int32_t i)
{
    const StaticFields& f = statics();
    return f.cGame_s_hintShown && f.cGame_s_hintFromPile == i ? f.cGame_s_hintFromCard : -1;
}

}  // namespace
}  // namespace golf

void CardTable::paintGolf(javax_microedition_lcdui_Graphics* g)
{
    using namespace golf;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    f.cGame_s_paintPile = -1;
    drawCard(g, f.cGame_s_baseCard, kWasteX, kRowY, false, true);
    if (f.cGame_s_stockCount > 0) drawStock(g, kStockX, kRowY, 1);
    for (std::int32_t i = 0; i < kColumns; ++i) {
        f.cGame_s_paintPile = i;
        drawColumn(g, i, kColumnX + kColumnWidth * i, kColumnY, kStep, kPaintOpen, 1,
                   highlightOf(i));
    }
    f.cGame_s_stateChanged = false;
}
