/*
 * Repaints the table only when cGame_s_stateChanged or cGame_s_headerDirty is set; otherwise the
 * call returns at once. The layout goes down first, then the foundations, beds and bouquet on top
 * of it. Before a bed or the bouquet is drawn, its pile number is stored in cGame_s_paintPile, and
 * the strip also stores each card's index in cGame_s_paintCard. The shared hint fields choose the
 * highlighted cards.
 */
#include "engine/ASprite.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"
#include "game/table/TableParts.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Flower garden's table, painted into the background image when it has changed and under
// every new header: the foundations, the six beds and the bouquet as a strip of card corners
// at the right, opened by a gap below the card under the cursor.

namespace flower {
namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kCornerWidth = 30;
constexpr std::int32_t kCornerHeight = 20;
constexpr std::int32_t kLastHeight = 80;

// Zone, pile and index must all match at the same end of the hint, so a source pile paired with
// the target's index does not count.
bool hintNames(std::int32_t zone, std::int32_t pile, std::int32_t index)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return false;
    return (f.cGame_s_hintFromZone == zone && f.cGame_s_hintFromPile == pile &&
            f.cGame_s_hintFromCard == index) ||
           (f.cGame_s_hintToZone == zone && f.cGame_s_hintToPile == pile &&
            f.cGame_s_hintToCard == index);
}

// The source is tested first, so when both ends of the hint lie in this bed only the source card's
// index is returned; -1 means no highlight.
std::int32_t highlightOf(std::int32_t bed)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return -1;
    if (f.cGame_s_hintFromZone == kBedZone && f.cGame_s_hintFromPile == bed) {
        return f.cGame_s_hintFromCard;
    }
    if (f.cGame_s_hintToZone == kBedZone && f.cGame_s_hintToPile == bed) {
        return f.cGame_s_hintToCard;
    }
    return -1;
}

void paintBed(Graphics* g, std::int32_t bed)
{
    StaticFields& f = statics();
    f.cGame_s_paintPile = bed;
    const std::int32_t x = kBedX + kBedWidth * bed;
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    const bool hintTarget =
        f.cGame_s_hintShown && f.cGame_s_hintToZone == kBedZone && f.cGame_s_hintToPile == bed;
    // An empty bed has no card to highlight, so a hint that targets it is shown by a frame on its
    // place.
    if (hintTarget && bedEmpty(bed) && places != nullptr) {
        places->paintFrame(g, 5, x, kBedY, 0);
    }
    const std::int32_t mode = f.cGame_s_zone != kBedZone || bed != f.cGame_s_cursorPile ? 1 : 0;
    CardTable::drawColumn(g, bed, x, kBedY, kStep, maxOpen(bed), mode, highlightOf(bed));
}

}  // namespace
}  // namespace flower

void CardTable::paintFlowerGarden(javax_microedition_lcdui_Graphics* g)
{
    using namespace flower;
    StaticFields& f = statics();
    if (g == nullptr || (!f.cGame_s_stateChanged && !f.cGame_s_headerDirty)) return;
    cGame::paintLayout(g, cGame::LAYOUT_TABLE, 0, 0);
    // Raised here, not cleared, so clearing cGame_s_stateChanged below does not by itself stop the
    // next repaint.
    f.cGame_s_headerDirty = true;
    drawFoundations(g, kFoundationX, kFoundationY, kBedWidth, false);
    for (std::int32_t i = 0; i < kBeds; ++i) paintBed(g, i);
    f.cGame_s_paintPile = kBouquet;
    paintSidePileFlowerGarden(g, kBouquet, tablePile(kBouquet), kStripX, kStripY,
                              f.cGame_s_bouquetCursor, -1, false);
    f.cGame_s_stateChanged = false;
}

// The step index and the flag are the callers' (-1 and false: the plain strip).
void CardTable::paintSidePileFlowerGarden(javax_microedition_lcdui_Graphics* g,
                                          std::int32_t pileIndex, const ByteArray* pile,
                                          std::int32_t x, std::int32_t y, std::int32_t gapIndex,
                                          std::int32_t, bool)
{
    using namespace flower;
    if (g == nullptr) return;
    StaticFields& f = statics();
    const std::int32_t step = pileStep(pile, -1);
    const std::int32_t n = countFaceUpLeading(pile);
    for (std::int32_t i = 0; i < n; ++i) {
        f.cGame_s_paintCard = i;
        const bool lit = hintNames(kBedZone, pileIndex, i);
        drawCardClipped(g, slotOf(pile, i), x, y, lit, kCornerWidth,
                        i == n - 1 ? kLastHeight : kCornerHeight);
        // The gap is added after the card is drawn, so only later cards move: with gapIndex 1,
        // card 2 lies 2 * step + kStripGap below the first. A gapIndex of -1 opens none.
        y += step + (i == gapIndex ? kStripGap : 0);
    }
}

void paintFlowerGardenTable() { cGame::paintFlowerGarden(statics().cGame_s_backgroundG); }
