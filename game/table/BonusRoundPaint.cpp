#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/BonusRound.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"

// The bonus round's table, painted whole into the background image in every frame that
// repaints it (the deal's glide and the swaps move every frame): the stock, the six cells,
// the gliding card, and the two turned cards standing on the frame's bottom edge beside
// each other, an empty place where one is not turned yet. The swap's player is drawn onto
// the frame over it.

namespace bonusround {
namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kDrawnX[] = {250, 285};
constexpr std::int32_t kDrawnY = kFrameHeight - 86;
constexpr std::int32_t kEmptyPlaceFrame = 5;

void paintCells(Graphics* g)
{
    for (std::int32_t column = 0; column < kColumns; ++column) {
        for (std::int32_t row = 0; row < kRows; ++row) {
            const std::int32_t c = cardAt(column, row);
            const std::int32_t x = kGridX + kCellWidth * column;
            const std::int32_t y = kGridY + kCellHeight * row;
            if (card::faceUp(c)) {
                CardTable::drawCard(g, c, x, y, false, true);
            } else if (card::present(c)) {
                CardTable::drawCardBack(g, x, y, true);
            }
        }
    }
}

void paintDrawn(Graphics* g)
{
    const StaticFields& f = statics();
    const std::int32_t drawn[] = {f.cGame_s_drawnCardA, f.cGame_s_drawnCardB};
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    for (std::int32_t i = 0; i < 2; ++i) {
        if (card::present(drawn[i])) {
            CardTable::drawCard(g, drawn[i], kDrawnX[i], kDrawnY, false, true);
        } else if (places != nullptr) {
            places->paintFrame(g, kEmptyPlaceFrame, kDrawnX[i], kDrawnY, 0);
        }
    }
}

bool swapRunning()
{
    const StaticFields& f = statics();
    return f.cGame_s_state == STATE_BONUS_ROUND && f.cGame_s_playPhase == PLAY_DEAL_STEP &&
           (f.cGame_s_shuffleStep == 1 || f.cGame_s_shuffleStep == 3);
}

void paintSwap()
{
    if (TesselPlayer* player = statics().cGame_s_bonusPlayer; player != nullptr && swapRunning()) {
        player->paint();
    }
}

}  // namespace
}  // namespace bonusround

void CardTable::paintBonusRound(javax_microedition_lcdui_Graphics* g)
{
    using namespace bonusround;
    StaticFields& f = statics();
    if (g == nullptr) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    f.cGame_s_paintPile = -1;
    drawStock(g, kStockX, kStockY, -1);
    paintCells(g);
    if (f.cGame_s_state == STATE_BONUS_ROUND && f.cGame_s_playPhase == kDealPhase) {
        drawCardBack(g, f.cGame_s_dealCardX, f.cGame_s_dealCardY, true);
    }
    paintDrawn(g);
    f.cGame_s_stateChanged = false;
}

void paintBonusRoundTable() { cGame::paintBonusRound(statics().cGame_s_backgroundG); }

void paintBonusRoundSwap() { bonusround::paintSwap(); }
