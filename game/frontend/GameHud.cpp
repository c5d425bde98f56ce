/*
 * Paints the strip along the top of the table: a counter of cleared cards on the left and the
 * clock on the right, each switched by its own argument. The counter's total and colour depend on
 * the mode and the game, read from the static fields on every call. Both texts share one font
 * sprite whose palette persists between draws, so each part selects its palette before drawing.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/StringBuffer.h"

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kHeaderSlot = 34;
constexpr std::int32_t kBandFrame = 2;
constexpr std::int32_t kClockPanelFrame = 3;
constexpr std::int32_t kTileSide = 48;
constexpr std::int32_t kTileAlpha = 75;
constexpr std::int32_t kTilesRight = 816;
constexpr std::int32_t kCounterX = 100;
constexpr std::int32_t kTextY = 3;
constexpr std::int32_t kClockX = 700;
constexpr std::int32_t kAnchorTopLeft = 20;
constexpr std::int32_t kAnchorTopRight = 24;
constexpr std::int32_t kCounterSeparator = 114;
constexpr std::int32_t kGolfCards = 35;
constexpr std::int32_t kSuitPairsCards = 48;

// The header's own black tile of alpha 75, made once; STATE_WORLD_VARIANTS's fill keeps its
// alpha-64 tile apart.
void paintTiles(Graphics* g)
{
    StaticFields& f = statics();
    if (f.cGame_s_headerTileImage == nullptr) {
        f.cGame_s_headerTileImage = cGame::makeTranslucent(kTileSide, kTileSide, 0, kTileAlpha);
    }
    // If the image could not be made, the tiles are left out and the next call tries again.
    if (f.cGame_s_headerTileImage == nullptr) return;
    // Draws 17 tiles, at x = 0 to 768, which together reach 816.
    for (std::int32_t x = 0; x < kTilesRight; x += kTileSide) {
        g->drawImage(f.cGame_s_headerTileImage, x, 0, 0);
    }
}

// True when the counter runs against the career target; STATE_MEMORY_PAIRS keeps the deck size as
// its total even in career.
bool careerCount()
{
    const StaticFields& f = statics();
    return f.cGame_s_playMode == PLAY_MODE_CAREER && f.cGame_s_variant != STATE_MEMORY_PAIRS;
}

// In career, below the target 1, on it 0, past it 2; else 0.
std::int32_t counterPalette()
{
    const StaticFields& f = statics();
    if (!careerCount()) return 0;
    // With a target of 20, 19 cleared cards give palette 1, 20 give 0 and 21 give 2.
    if (f.cGame_s_clearedCards < f.cGame_s_careerTarget) return 1;
    return f.cGame_s_clearedCards == f.cGame_s_careerTarget ? 0 : 2;
}

// The career target is tested first, so STATE_GOLF shows it in career and 35 elsewhere.
std::int32_t counterTotal()
{
    const StaticFields& f = statics();
    if (careerCount()) return f.cGame_s_careerTarget;
    if (f.cGame_s_variant == STATE_GOLF) return kGolfCards;
    if (f.cGame_s_variant == STATE_SUIT_PAIRS) return kSuitPairsCards;
    return f.cGame_s_deckSize;
}

// A palette the font lacks is ignored, which leaves the one chosen by the previous draw.
void choosePalette(ASpriteEx* font, std::int32_t palette)
{
    if (palette < font->m_paletteCount) font->m_currentPalette = palette;
}

void paintCounter(Graphics* g, ASpriteEx* font)
{
    StringBuffer* text = newStringBuffer(16);
    if (text == nullptr) return;
    text->append(statics().cGame_s_clearedCards);
    text->append(getStringConstant(kCounterSeparator));
    text->append(counterTotal());
    choosePalette(font, counterPalette());
    font->drawString(g, text->toString(), kCounterX, kTextY, kAnchorTopLeft, false);
}

bool clockShown()
{
    const StaticFields& f = statics();
    return f.cGame_s_playMode != PLAY_MODE_LEARN && !f.cGame_s_tutorialActive;
}

}  // namespace

void Chrome::paintGameHud(Graphics* g, bool withClock, bool withCounter)
{
    ASpriteEx* font = spriteInSlot(kFontSlot);
    ASpriteEx* header = spriteInSlot(kHeaderSlot);
    // Text needs the font, so nothing is painted without it; a missing header sprite costs only
    // the panels behind the texts.
    if (g == nullptr || font == nullptr) return;
    if (withCounter) {
        paintTiles(g);
        if (header != nullptr) header->paintFrame(g, kBandFrame, 0, 0, 0);
        paintCounter(g, font);
    }
    if (withClock && clockShown()) {
        // The counter may have left palette 1 or 2 selected, which would colour the clock too.
        choosePalette(font, 0);
        if (header != nullptr) header->paintFrame(g, kClockPanelFrame, 0, 0, 0);
        // The division drops the remainder: a clock of 59999 is passed on as 59.
        font->drawString(g, cGame::formatTime(statics().cGame_s_clock / 1000), kClockX, kTextY,
                         kAnchorTopRight, false);
    }
}
