/*
 * Draws the card rows that lie outside the columns: the foundations' top cards, the cells, and the
 * stock with its count. The two pile rows walk their piles, adding step to x, and draw either a
 * card or an empty place, lit when the hint names it as source or target. Before drawing, they set
 * paintPile and paintCard to a negative marker, so that no column's place is left in them.
 */
#include "game/core/SpriteSlots.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

// The rows beside the tableau: foundations, free cells or reserve, and the stock.

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFoundationZone = 1;
constexpr std::int32_t kCellZone = 4;
constexpr std::int32_t kStockLabel = 46;
// The cells row's place while it is painted: no lesson spot names it.
constexpr std::int32_t kCellsPlace = -4;
// LCDUI's RIGHT (8) plus VCENTER (2), for a label that ends left of the card at half its height.
constexpr std::int32_t kRightVCentre = 10;

std::int32_t deckStyle() { return statics().cGame_s_deckStyle == 1 ? 1 : 0; }

// Frame 5 for deck style 0 and frame 12 for style 1; the styles lie seven frames apart.
std::int32_t plainPlace() { return 7 * deckStyle() + 5; }

// Zone and index must both match, so a hint for cell 2 doesn't light foundation 2.
bool hinted(std::int32_t zone, std::int32_t i)
{
    const StaticFields& f = statics();
    return f.cGame_s_hintShown &&
           ((f.cGame_s_hintFromZone == zone && f.cGame_s_hintFromPile == i) ||
            (f.cGame_s_hintToZone == zone && f.cGame_s_hintToPile == i));
}

void paintPlace(Graphics* g, std::int32_t frame, std::int32_t x, std::int32_t y, bool highlight)
{
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    if (places == nullptr) return;
    places->m_currentPalette = 0;
    places->paintFrame(g, frame, x, y, 0);
    // The plain place goes over the frame just drawn, at the same point, so this must come second.
    if (highlight) places->paintFrame(g, plainPlace(), x, y, 0);
}

// The suit picture of an empty foundation: foundations 4.. (Spider's second set) repeat them.
std::int32_t emptyFoundationFrame(std::int32_t i, bool plainEmpty)
{
    if (plainEmpty) return plainPlace();
    // Foundation 6 in style 1 gives 7 + (6 - 4) = 9, the same frame as foundation 2.
    return 7 * deckStyle() + (i <= 3 ? i : i - 4);
}

}  // namespace

void CardTable::drawFoundations(Graphics* g, std::int32_t x, std::int32_t y, std::int32_t step,
                                bool plainEmpty)
{
    if (g == nullptr) return;
    StaticFields& f = statics();
    f.cGame_s_paintPile = f.cGame_s_paintCard = -5;
    for (std::int32_t i = 0; i < foundationCount(); ++i, x += step) {
        const ByteArray* pile = foundationPile(i);
        const bool lit = hinted(kFoundationZone, i);
        const std::int32_t top = lastCardIndex(pile);
        if (top >= 0) {
            drawCard(g, slotOf(pile, top), x, y, lit, true);
        } else {
            paintPlace(g, emptyFoundationFrame(i, plainEmpty), x, y, lit);
        }
    }
}

void CardTable::drawFreeCells(Graphics* g, std::int32_t x, std::int32_t y, std::int32_t step)
{
    if (g == nullptr) return;
    // A column's place left over from the last paint must not light a cell's card.
    statics().cGame_s_paintPile = statics().cGame_s_paintCard = kCellsPlace;
    const ByteArray* cells = statics().cGame_s_freeCells;
    for (std::int32_t i = 0; i < lengthOf(cells); ++i, x += step) {
        const std::int32_t c = slotOf(cells, i);
        const bool lit = hinted(kCellZone, i);
        if (card::present(c)) {
            drawCard(g, c, x, y, lit, true);
        } else {
            paintPlace(g, plainPlace(), x, y, lit);
        }
    }
}

// labelMode -1 no count, 1 the count right-aligned left of the card, 0 the count at (x, y).
void CardTable::drawStock(Graphics* g, std::int32_t x, std::int32_t y, std::int32_t labelMode)
{
    if (g == nullptr) return;
    ASpriteEx* backs = spriteInSlot(table_sprites::kBacks);
    // Frame 10 for deck style 0, frame 12 for style 1.
    const std::int32_t frame = (deckStyle() + 5) * 2;
    ASpriteEx* font = spriteInSlot(table_sprites::kFont);
    if (labelMode != -1 && font != nullptr) {
        StringBuffer* text = newObject<StringBuffer>(8);
        if (text != nullptr) {
            String* label = getStringConstant(kStockLabel);
            if (label != nullptr) text->append(label);
            text->append(statics().cGame_s_stockCount);
            // Without the backs sprite the height counts as 0, and a label in mode 1 is centred on
            // y itself.
            const std::int32_t h = backs != nullptr ? backs->getFrameHeight(frame) : 0;
            if (labelMode == 1) {
                font->drawString(g, text->toString(), x - 2, y + h / 2, kRightVCentre, true);
            } else {
                font->drawString(g, text->toString(), x, y, 0, true);
            }
        }
    }
    // Kept outside the label's block, so the back is drawn even when there is no font or no count
    // is wanted.
    if (backs != nullptr) backs->paintFrame(g, frame, x, y, 0);
}
