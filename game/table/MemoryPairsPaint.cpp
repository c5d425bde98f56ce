#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/MemoryPairs.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"

// Memory pairs' grid, painted into the background image when it has changed and under every
// new header (the clock's seconds): each card face up or as its back. It places nothing.

void CardTable::paintMemoryPairs(javax_microedition_lcdui_Graphics* g)
{
    using namespace memorypairs;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    for (std::int32_t column = 0; column < kSize; ++column) {
        for (std::int32_t row = 0; row < kSize; ++row) {
            const std::int32_t c = cardAt(column, row);
            const std::int32_t x = kGridX + kCellWidth * column;
            const std::int32_t y = kGridY + kCellHeight * row;
            f.cGame_s_paintPile = column;
            f.cGame_s_paintCard = row;
            if (card::faceUp(c)) {
                drawCard(g, c, x, y, false, true);
            } else if (card::present(c)) {
                drawCardBack(g, x, y, true);
            }
        }
    }
    f.cGame_s_paintPile = -1;
    f.cGame_s_stateChanged = false;
}

void paintMemoryPairsTable() { cGame::paintMemoryPairs(statics().cGame_s_backgroundG); }
