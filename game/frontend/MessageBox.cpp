/*
 * Wraps and measures a dialog's text, sizes a black band across the frame from it, then paints the
 * optional title, the rules and the lines from top to bottom. Measuring and drawing share one
 * wrapped line array. The font sprite keeps the spacing and palette set here; the clip ends as the
 * whole frame.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "game/core/SpriteSlots.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kRuleSlot = 33;
constexpr std::int32_t kLineSpacing = 3;
constexpr std::int32_t kWrapWidth = 460;
constexpr std::int32_t kConfirmWrapWidth = 400;
constexpr std::int32_t kTitledMargin = 40;
constexpr std::int32_t kPlainMargin = 20;
constexpr std::int32_t kTitleGap = 10;
constexpr std::int32_t kTextGap = 10;
constexpr std::int32_t kLowerRuleGap = 20;
constexpr std::int32_t kAnchorTopCentre = 17;
// setColor takes the colour opaque: the band is plain black.
constexpr std::int32_t kBandColour = static_cast<std::int32_t>(0xC0000000);

void paintRule(javax_microedition_lcdui_Graphics* g, std::int32_t y)
{
    if (ASpriteEx* rule = spriteInSlot(kRuleSlot)) rule->paintFrame(g, 0, 0, y, 0);
}

}  // namespace

void Dialogs::paintMessageBox(String* text, javax_microedition_lcdui_Graphics* g, std::int32_t x,
                              std::int32_t y, bool withTitle)
{
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font == nullptr || g == nullptr) return;
    font->m_lineSpacing = kLineSpacing;
    const bool confirm = statics().cGame_s_state == STATE_CONFIRM_START;
    ShortArray* lines = font->wrapText(text, confirm ? kConfirmWrapWidth : kWrapWidth);
    // Entry 0 of the wrapped array is the line count; a null or empty array counts as 0 lines.
    const std::int32_t count = lines != nullptr && lines->m_length > 0 ? lines->data()[0] : 0;
    const std::int32_t t = count * kLineSpacing + count * font->m_fontHeight;
    const std::int32_t h = withTitle ? font->m_fontHeight : 0;
    // The margin equals the gaps spent below, 20 plain or 10 + 10 + 20 titled, so the last rule
    // lands on the band's bottom edge. Plain, two lines of height 20 at y 250: t 46, top 207, band
    // end and last rule 273.
    const std::int32_t o = withTitle ? kTitledMargin : kPlainMargin;
    std::int32_t top = y - ((t + h) >> 1) - o;
    // The last rule starts where the band ends; 3 more pixels of clip let it show.
    g->setClip(0, top, kFrameWidth, t + h + o + 3);
    g->setColor(kBandColour);
    g->fillRect(0, top, kFrameWidth, t + h + o);
    if (font->m_paletteCount > 0) font->m_currentPalette = 0;
    if (withTitle) {
        paintRule(g, top);
        top += kTitleGap;
        font->drawString(g, statics().cGame_s_messageTitle, x, top, kAnchorTopCentre, false);
        top += font->m_fontHeight + kTitleGap;
    }
    paintRule(g, top);
    font->drawPageLines(g, text, lines, x, top + kTextGap, 0, -1, kAnchorTopCentre);
    paintRule(g, t + top + kLowerRuleGap);
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
}
