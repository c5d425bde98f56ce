/*
 * Repaints the whole table in one pass or not at all. The entry point passes the background's
 * graphics to a gate that reads two dirty flags, then lays down the layout and draws stock, waste
 * and triangle over it. Highlights are worked out afresh for each card from the pick, hint and
 * tutorial fields, so a change to one of those shows only once a flag is set.
 */
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Pyramid.h"
#include "game/table/TableParts.h"
#include "game/table/TableSprites.h"

#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Pyramid's table, painted into the background image when it has changed and under every new
// header: the stock's next card (or its empty place), the waste's top card, the triangle row
// by row. The first pick and the shown hint's cards are highlighted. Painting changes no
// state of the game.

namespace pyramid {
namespace {

constexpr std::int32_t kEmptyPlaceFrame = 6;

bool hintNames(std::int32_t zone, std::int32_t position, std::int32_t row)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return false;
    // Stock and waste match by zone alone, since their hint places carry -1 for position and row;
    // a triangle card must match all three.
    const bool from = f.cGame_s_hintFromZone == zone &&
                      (zone != kTriangle ||
                       (f.cGame_s_hintFromPile == position && f.cGame_s_hintFromCard == row));
    const bool to =
        f.cGame_s_hintToZone == zone &&
        (zone != kTriangle || (f.cGame_s_hintToPile == position && f.cGame_s_hintToCard == row));
    return from || to;
}

bool lit(std::int32_t p, std::int32_t r)
{
    const StaticFields& f = statics();
    // The markers -1 and -2 never equal a position, which starts at 0, so no triangle card lights
    // for an empty or waste pick.
    const bool picked = f.cGame_s_firstPickPile == p && f.cGame_s_firstPickCard == r;
    return r == f.cGame_s_tutorialRow || picked || hintNames(kTriangle, p, r);
}

void paintStock(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& f = statics();
    if (f.cGame_s_stockCount > 0) {
        CardTable::drawCard(g, stockTop(), kStockX, kPlaceY, hintNames(kStock, -1, -1), true);
    } else if (mayRecycle()) {
        CardTable::drawPickFrame(g, kStockX, kPlaceY);
    } else if (ASpriteEx* places = spriteInSlot(table_sprites::kPlaces)) {
        places->paintFrame(g, kEmptyPlaceFrame, kStockX, kPlaceY, 0);
    }
}

void paintWaste(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& f = statics();
    // During a recycle the waste keeps its count until the hand is done, so its top card is hidden
    // here by the action.
    if (f.cGame_s_wasteCount == 0 || f.cGame_s_handAction == kActionRecycle) return;
    const bool picked = f.cGame_s_firstPickPile == kWastePick;
    CardTable::drawCard(g, wasteTop(), kWasteX, kPlaceY, picked || hintNames(kWaste, -1, -1), true);
}

void paintTriangle(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    for (std::int32_t r = 0; r < kRows; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) {
            const std::int32_t c = cardAt(p, r);
            if (!card::present(c)) continue;
            f.cGame_s_paintCard = r;
            f.cGame_s_paintPile = p;
            // Each row starts half a step further left: position 2 of row 4 lands at x 372 + 120 -
            // 120 = 372, y 122 + 96 = 218. Rows are 24 apart and cards 86 high, so painting
            // downwards lets each row overlap the one above.
            CardTable::drawCard(g, c, kTriangleX + kPositionStep * p - kPositionStep / 2 * r,
                                kTriangleY + kRowStep * r, lit(p, r), true);
        }
    }
    f.cGame_s_paintPile = -1;
}

}  // namespace
}  // namespace pyramid

void CardTable::paintPyramid(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    // A null target returns with both flags untouched, so the repaint stays due.
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    f.cGame_s_paintPile = -1;
    pyramid::paintStock(g);
    pyramid::paintWaste(g);
    pyramid::paintTriangle(g);
    f.cGame_s_stateChanged = false;
}

void paintPyramidTable() { cGame::paintPyramid(statics().cGame_s_backgroundG); }
