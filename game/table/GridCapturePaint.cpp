#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/GridCapture.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Grid capture's table, painted into the background image when it has changed and under
// every new header: the stock with its count, the released card on the waste, and the
// cells, an empty one as its frame, a card lit when the shown hint names it or, without a
// hint, when it is the first pick.

namespace gridcapture {
namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kEmptyFrame = 5;

bool lit(std::int32_t cell)
{
    const StaticFields& f = statics();
    if (f.cGame_s_hintShown) return f.cGame_s_hintFromPile == cell || f.cGame_s_hintToPile == cell;
    return f.cGame_s_firstPickPile == cell;
}

void paintCell(Graphics* g, std::int32_t cell)
{
    const std::int32_t x = kGridX + kCellWidth * (cell % kColumns);
    const std::int32_t y = kGridY + kCellHeight * (cell / kColumns);
    const std::int32_t c = cardAt(cell);
    statics().cGame_s_paintPile = cell;
    if (card::present(c)) {
        CardTable::drawCard(g, c, x, y, lit(cell), true);
        return;
    }
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    if (places != nullptr) places->paintFrame(g, kEmptyFrame, x, y, 0);
}

}  // namespace
}  // namespace gridcapture

void CardTable::paintGridCapture(javax_microedition_lcdui_Graphics* g)
{
    using namespace gridcapture;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    f.cGame_s_paintPile = -1;
    f.cGame_s_paintCard = 0;
    if (f.cGame_s_stockCount > 0) drawStock(g, kStockX, kStockY, 1);
    if (f.cGame_s_wasteCount > 0) {
        drawCard(g, slotOf(f.cGame_s_waste, 0), kWasteX, kWasteY, false, true);
    }
    for (std::int32_t cell = 0; cell < kCells; ++cell) paintCell(g, cell);
    f.cGame_s_paintPile = -1;
    f.cGame_s_stateChanged = false;
}

void paintGridCaptureTable() { cGame::paintGridCapture(statics().cGame_s_backgroundG); }
