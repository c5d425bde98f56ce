/*
 * Redraws the whole table into a graphics target, but only when the game state has changed or the
 * header is due for painting. The layout goes down first, then the stock, waste, foundations,
 * reserve and piles are drawn over it from the shared static fields. A shown hint lights the cards
 * at both of its ends, and the column under the cursor is drawn in mode 0 instead of 1.
 */
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableParts.h"
#include "game/table/TableSprites.h"
#include "game/table/ThirteenReserve.h"

#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The thirteen-card reserve's table, painted into the background image when it has changed and
// under every new header: the stock and the waste at the top left, the reserve as a column
// beside them, the foundations above the four piles.

namespace thirteen {
namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kEmptyStockFrame = 6;

// True for either end of a shown hint, so source and target light up together; zones left over
// from a hint no longer shown do not count.
bool hintIn(std::int32_t zone)
{
    const StaticFields& f = statics();
    return f.cGame_s_hintShown && (f.cGame_s_hintFromZone == zone || f.cGame_s_hintToZone == zone);
}

void paintStock(Graphics* g)
{
    if (statics().cGame_s_stockCount > 0) {
        CardTable::drawStock(g, kStockX, kRowY, -1);
    } else if (ASpriteEx* places = spriteInSlot(table_sprites::kPlaces)) {
        // The palette is a field of the sprite and outlasts a paint, so it is set before the frame
        // is drawn.
        places->m_currentPalette = 0;
        places->paintFrame(g, kEmptyStockFrame, kStockX, kRowY, 0);
    }
}

void paintWaste(Graphics* g)
{
    if (statics().cGame_s_wasteCount > 0) {
        CardTable::drawCard(g, wasteTop(), kWasteX, kRowY, hintIn(kWaste), true);
    }
}

void paintReserve(Graphics* g)
{
    StaticFields& f = statics();
    f.cGame_s_paintPile = -2;
    // The hint concerns the last card only: with 13 cards that is index 12, while -1 lights none.
    const std::int32_t lit = hintIn(kReserve) ? reserveCount() - 1 : -1;
    CardTable::drawCardColumn(g, f.cGame_s_freeCells, kReserveX, kRowY, kStep, reserveOpen(),
                              f.cGame_s_zone == kReserve ? 0 : 1, lit);
}

// The index of the card to light in pile i. A hint from card 4 of pile 1 to card 6 of pile 3 gives
// 4 for i = 1, 6 for i = 3 and -1 for the other piles.
std::int32_t highlightOf(std::int32_t i)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return -1;
    if (f.cGame_s_hintFromZone == kTableau && f.cGame_s_hintFromPile == i) {
        return f.cGame_s_hintFromCard;
    }
    if (f.cGame_s_hintToZone == kTableau && f.cGame_s_hintToPile == i) return f.cGame_s_hintToCard;
    return -1;
}

void paintPile(Graphics* g, std::int32_t i)
{
    StaticFields& f = statics();
    f.cGame_s_paintPile = i;
    const std::int32_t mode = f.cGame_s_zone == kTableau && i == f.cGame_s_cursorPile ? 0 : 1;
    CardTable::drawColumn(g, i, kPileX + kPileWidth * i, kPileY, kStep, pileOpen(i), mode,
                          highlightOf(i));
}

}  // namespace
}  // namespace thirteen

void paintThirteenReserveTable() { cGame::paintThirteenReserve(statics().cGame_s_backgroundG); }

void CardTable::paintThirteenReserve(javax_microedition_lcdui_Graphics* g)
{
    using namespace thirteen;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    // Stock, waste and foundations are drawn under -1; paintReserve() then sets -2 and paintPile()
    // the pile's own index before drawing.
    f.cGame_s_paintPile = -1;
    paintStock(g);
    paintWaste(g);
    drawFoundations(g, kPileX, kRowY, kPileWidth, false);
    paintReserve(g);
    for (std::int32_t i = 0; i < kPiles; ++i) paintPile(g, i);
    // Cleared only after a full paint: a call with a null g returns above and leaves the change
    // pending.
    f.cGame_s_stateChanged = false;
}
