/*
 * Draws single cards and the large preview from the sprite slots. A face passes from drawCard,
 * which works out the visible size, to drawCardClipped, which clips to that size and lays the face
 * over a blank card. The deck style picks the frames, and s_paintPile and s_paintCard must already
 * name the place being drawn, since they decide whether it is lit as a tutorial spot. A sprite
 * that is null is skipped.
 */
#include "game/core/SpriteSlots.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kStrip[] = {25, 21};  // the visible top of a covered card, by style
constexpr std::int32_t kPreviewY = 385;
constexpr std::int32_t kPreviewPlate = 54;
constexpr std::int32_t kPickFrame = 4;

// Any value but 1 counts as style 0, so the result can index kStrip directly.
std::int32_t deckStyle() { return statics().cGame_s_deckStyle == 1 ? 1 : 0; }

// The place being painted is one of the tutorial's two spots, shown while no hint is.
bool onTutorialSpot()
{
    const StaticFields& f = statics();
    if (!f.cGame_s_tutorialActive || f.cGame_s_hintShown) return false;
    const std::int32_t pile = f.cGame_s_paintPile;
    const std::int32_t card = f.cGame_s_paintCard;
    return (pile == f.cGame_s_tutorialSpotPileA && card == f.cGame_s_tutorialSpotCardA) ||
           (pile == f.cGame_s_tutorialSpotPileB && card == f.cGame_s_tutorialSpotCardB);
}

// Palette 1 is the highlight where the sprite has it.
void selectPalette(ASpriteEx* sprite, bool highlight)
{
    // Set on every draw, not only for a lit card: the sprite keeps its palette, and the next card
    // would otherwise come out highlighted too.
    if (sprite != nullptr) sprite->m_currentPalette = highlight && sprite->m_paletteCount > 1;
}

std::int32_t faceFrame(std::int32_t c)
{
    if (card::rank(c) == card::kJoker) return card::suit(c) < 2 ? 104 : 105;
    // Each style has 52 faces in suits of 13: rank 4 of suit 2 in style 1 is 4 + 26 + 52 = 82. The
    // jokers above, 104 and 105, follow both sets and serve either style.
    return card::rank(c) + 13 * card::suit(c) + 52 * deckStyle();
}

void saveClip(Graphics* g)
{
    // There is one saved clip, so each save needs its restore before the next save, or the outer
    // clip is lost.
    StaticFields& f = statics();
    f.cGame_s_savedClipX = g->getClipX();
    f.cGame_s_savedClipY = g->getClipY();
    f.cGame_s_savedClipW = g->getClipWidth();
    f.cGame_s_savedClipH = g->getClipHeight();
}

void restoreClip(Graphics* g)
{
    const StaticFields& f = statics();
    g->setClip(f.cGame_s_savedClipX, f.cGame_s_savedClipY, f.cGame_s_savedClipW,
               f.cGame_s_savedClipH);
}

}  // namespace

void CardTable::drawCard(Graphics* g, std::int32_t c, std::int32_t x, std::int32_t y,
                         bool highlight, bool whole)
{
    const ASpriteEx* blanks = spriteInSlot(table_sprites::kBlanks);
    const std::int32_t style = deckStyle();
    const std::int32_t w = blanks != nullptr ? blanks->getFrameWidth(style) : 0;
    // A covered card keeps its full width but only the strip's height. Without the blanks sprite
    // the size is 0, so the clip hides the face as well.
    const std::int32_t h = blanks == nullptr ? 0
                           : whole           ? blanks->getFrameHeight(style)
                                             : kStrip[style];
    drawCardClipped(g, c, x, y, highlight, w, h);
}

void CardTable::drawCardClipped(Graphics* g, std::int32_t c, std::int32_t x, std::int32_t y,
                                bool highlight, std::int32_t w, std::int32_t h)
{
    if (g == nullptr) return;
    ASpriteEx* blanks = spriteInSlot(table_sprites::kBlanks);
    ASpriteEx* faces = spriteInSlot(table_sprites::kFaces);
    const bool lit = highlight || onTutorialSpot();
    selectPalette(blanks, lit);
    selectPalette(faces, lit);
    const std::int32_t style = deckStyle();
    saveClip(g);
    g->setClip(x, y, w, h);
    if (blanks != nullptr) blanks->paintFrame(g, style, x, y, 0);
    if (faces != nullptr) faces->paintFrame(g, faceFrame(c), x, y, 0);
    restoreClip(g);
}

void CardTable::drawCardBack(Graphics* g, std::int32_t x, std::int32_t y, bool last)
{
    if (g == nullptr) return;
    const std::int32_t style = deckStyle();
    ASpriteEx* backs = spriteInSlot(table_sprites::kBacks);
    // Style 1 with last false gives 10 + 2 + 1 = 13.
    if (backs != nullptr) backs->paintFrame(g, 10 + 2 * style + (last ? 0 : 1), x, y, 0);
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    // A back marks a tutorial spot with a frame laid over it, 5 or 12 by style, where a face
    // changes palette.
    if (places != nullptr && onTutorialSpot()) places->paintFrame(g, 7 * style + 5, x, y, 0);
}

void CardTable::drawPickFrame(Graphics* g, std::int32_t x, std::int32_t y)
{
    ASpriteEx* places = spriteInSlot(table_sprites::kPlaces);
    if (g != nullptr && places != nullptr) places->paintFrame(g, kPickFrame, x, y, 0);
}

void CardTable::paintCardPreview(Graphics* g)
{
    ASpriteEx* preview = spriteInSlot(table_sprites::kPreview);
    if (g == nullptr || preview == nullptr) return;
    const StaticFields& f = statics();
    preview->paintFrame(g, kPreviewPlate, f.cGame_s_previewX, kPreviewY, 0);
    preview->paintFrame(g, f.cGame_s_previewFrame, f.cGame_s_previewX, kPreviewY, 0);
}
