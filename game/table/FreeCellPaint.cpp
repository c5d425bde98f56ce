#include "engine/ASprite.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"
#include "game/table/TableParts.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// FreeCell's table, painted into the background image when it has changed, and under every
// new header, which is translucent and would darken over its own last picture: the cells top
// left, the foundations top right, the eight columns below.

namespace freecell {
namespace {

using Graphics = javax_microedition_lcdui_Graphics;

ASpriteEx* places() { return spriteInSlot(table_sprites::kPlaces); }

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

void paintColumn(Graphics* g, std::int32_t i)
{
    StaticFields& f = statics();
    f.cGame_s_paintPile = i;
    const std::int32_t x = kColumnX + kColumnWidth * i;
    const bool hintTarget =
        f.cGame_s_hintShown && f.cGame_s_hintToZone == kTableau && f.cGame_s_hintToPile == i;
    if (hintTarget && columnEmpty(i) && places() != nullptr) {
        places()->paintFrame(g, 7 * f.cGame_s_deckStyle + 5, x, kColumnY, 0);
    }
    const std::int32_t mode = i == f.cGame_s_cursorPile ? 0 : 1;
    CardTable::drawColumn(g, i, x, kColumnY, kStep, openLimit(i), mode, highlightOf(i));
}

}  // namespace
}  // namespace freecell

void CardTable::paintFreeCell(javax_microedition_lcdui_Graphics* g)
{
    using namespace freecell;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_headerDirty = true;
    drawFreeCells(g, kCellX, kRowY, kColumnWidth);
    drawFoundations(g, kFoundationX, kRowY, kColumnWidth, false);
    for (std::int32_t i = 0; i < kColumns; ++i) paintColumn(g, i);
    f.cGame_s_stateChanged = false;
}

void paintFreeCellTable() { cGame::paintFreeCell(statics().cGame_s_backgroundG); }
