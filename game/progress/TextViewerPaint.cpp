/*
 * Measures a text viewer page and paints it as a scrolled window on ruled lines. layoutTextPage
 * must run after the page's content or kind changes: it wraps the text and leaves the lines,
 * height, greatest scroll and thumb length in the statics. Each repaint then only reads those
 * values and the current scroll. Rules, text and the list layouts are all shifted by the same
 * scroll, which keeps them aligned.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/progress/TextViewerParts.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

namespace {

using namespace viewer;
using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kListHeightElement = 20;
constexpr std::int32_t kPageColour = 0x2A0E45;
constexpr std::int32_t kRuleColour = 0xA397BA;
constexpr std::int32_t kTrackColour = 0x1E0833;
constexpr std::int32_t kThumbColour = 0xC9C1DE;
constexpr std::int32_t kThumbInset = 8;
// The text's top within its ruled band, so that the letters stand on the rule, and its margin
// on either side.
constexpr std::int32_t kTextDrop = 4;
constexpr std::int32_t kTextMargin = 10;
constexpr std::int32_t kArrowY = 90;
constexpr std::int32_t kPreviousArrowX = 140;
constexpr std::int32_t kNextArrowX = 660;

StaticFields& f() { return statics(); }

struct Box {
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

// loadLayoutElement leaves its result in the shared cGame_s_elem fields, so the box is copied out
// before another load overwrites them.
Box textArea()
{
    const StaticFields& s = f();
    cGame::loadLayoutElement(cGame::LAYOUT_TEXT_AREA, kAreaElement);
    return {s.cGame_s_elemX, s.cGame_s_elemY, s.cGame_s_elemW, s.cGame_s_elemH};
}

// The font steps a line down by one rule.
ASpriteEx* pageFont()
{
    ASpriteEx* font = spriteInSlot(kFontSlot);
    // A font 20 high gets a spacing of 12, which makes 32. One higher than the rule step gets 0,
    // never a negative spacing.
    if (font != nullptr) font->m_lineSpacing = std::max(kRuleStep - font->m_fontHeight, 0);
    return font;
}

// The page's wrapped lines, copied out of the font's shared table; their count.
std::int32_t wrapPage(std::int32_t width)
{
    StaticFields& s = f();
    // Cleared first, so that every early return leaves no lines and paintText draws nothing.
    s.cGame_s_textLines = nullptr;
    ASpriteEx* font = pageFont();
    if (font == nullptr || s.cGame_s_textPage == nullptr) return 0;
    const ShortArray* table = font->wrapText(s.cGame_s_textPage, width);
    if (table == nullptr || table->m_length < 1) return 0;
    // Entry 0 is the line count and each line takes two entries after it. The count is held to
    // what the table can contain: a length of 101 allows at most 50 lines.
    const std::int32_t lines =
        std::clamp<std::int32_t>(table->data()[0], 0, (table->m_length - 1) / 2);
    ShortArray* copy = newShortArray(1 + 2 * lines);
    if (copy == nullptr) return 0;
    arraycopy(const_cast<ShortArray*>(table), 0, copy, 0, copy->m_length);
    copy->data()[0] = static_cast<std::int16_t>(lines);
    s.cGame_s_textLines = copy;
    return lines;
}

void paintRules(Graphics* g, const Box& area, std::int32_t scroll)
{
    g->setColor(kRuleColour);
    // Each rule is the last pixel row of its 32 high band. At scroll 40 the first one lies 31 - 8
    // = 23 below the area's top, the next at 55.
    for (std::int32_t y = area.y + kRuleStep - 1 - scroll % kRuleStep; y < area.y + area.h;
         y += kRuleStep) {
        g->fillRect(area.x, y, area.w, 1);
    }
}

void paintText(Graphics* g, const Box& area, std::int32_t scroll)
{
    const StaticFields& s = f();
    ASpriteEx* font = pageFont();
    if (font == nullptr || s.cGame_s_textLines == nullptr) return;
    const std::int32_t first = scroll / kRuleStep;
    // The two extra lines cover bands cut at the top and the bottom. An area 210 high at scroll 31
    // shows parts of bands 0 to 7, which is 210 / 32 + 2 = 8 lines.
    const std::int32_t count = area.h / kRuleStep + 2;
    // At scroll 40 the first line is 1 and starts at -40 + 32 + 4 = -4 from the area's top; the
    // clip cuts off what sticks out.
    const std::int32_t y = area.y - scroll + first * kRuleStep + kTextDrop;
    if (font->m_paletteCount > 0) font->m_currentPalette = 0;
    font->drawPageLines(g, s.cGame_s_textPage, s.cGame_s_textLines, area.x + kTextMargin, y, first,
                        count, Graphics::TOP | Graphics::LEFT);
}

void paintScrollBar(Graphics* g)
{
    const StaticFields& s = f();
    cGame::fillRectColor(g, kTrackColour, kBarX, kAreaY, kBarWidth, kBarLength);
    // The thumb travels over the track less its own length, so it touches the bottom at the
    // greatest scroll. With a thumb of 105, a scroll of 105 out of 210 puts it 105 * 105 / 210 =
    // 52 below the top.
    const std::int32_t room = kBarLength - s.cGame_s_textThumb;
    const std::int32_t top =
        s.cGame_s_textMaxScroll > 0
            ? kAreaY + room * s.cGame_s_textPageScroll / s.cGame_s_textMaxScroll
            : kAreaY;
    cGame::fillRectColor(g, kThumbColour, kBarX + kThumbInset, top, kBarWidth - 2 * kThumbInset,
                         s.cGame_s_textThumb);
}

void paintPage(Graphics* g)
{
    const StaticFields& s = f();
    const Box area = textArea();
    const std::int32_t scroll = s.cGame_s_textPageScroll;
    // Must precede the drawing below, since lines and layout elements scrolled halfway out would
    // otherwise paint over the surroundings.
    g->setClip(area.x, area.y, area.w, area.h);
    cGame::fillRectColor(g, kPageColour, area.x, area.y, area.w, area.h);
    paintRules(g, area, scroll);
    paintText(g, area, scroll);
    if (s.cGame_s_textPageKind == cGame::kStatisticsPage) {
        cGame::paintLayout(g, cGame::LAYOUT_STATISTICS, area.x, area.y - scroll);
    } else if (s.cGame_s_textPageKind == cGame::kChallengeList) {
        cGame::paintLayout(g, cGame::LAYOUT_CHALLENGES, area.x, area.y - scroll);
    }
    // The bar stands beside the text area, so the clip has to be widened before it is drawn.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    paintScrollBar(g);
}

}  // namespace

void TextPages::layoutTextPage()
{
    StaticFields& s = f();
    s.cGame_s_textPageScroll = 0;
    const Box area = textArea();
    // The margin comes off both sides here, while paintText adds only the left one.
    const std::int32_t lines = wrapPage(area.w - 2 * kTextMargin);
    if (s.cGame_s_textPageKind == kChallengeList) {
        // This load overwrites the element fields, which is why the area was copied into a Box
        // before it.
        cGame::loadLayoutElement(LAYOUT_CHALLENGES, kListHeightElement);
        s.cGame_s_textHeight = s.cGame_s_elemH;
    } else {
        s.cGame_s_textHeight = lines * kRuleStep;
    }
    s.cGame_s_textMaxScroll = std::max(s.cGame_s_textHeight - area.h, 0);
    // A page of 20 lines is 640 high: in an area of 210 it scrolls by up to 430 and gets a thumb
    // of 210 * 210 / 640 = 68. A page that fits the bar's length gets a full thumb.
    s.cGame_s_textThumb =
        s.cGame_s_textHeight > kBarLength ? kBarLength * area.h / s.cGame_s_textHeight : kBarLength;
    s.cGame_s_backgroundDirty = true;
}

// The layout once per entry into the state; the page and its scroll bar in every repaint.
void TextPages::paintTextViewer(Graphics* g)
{
    StaticFields& s = f();
    // Returning before the flag is looked at leaves the layout still due for the next call with a
    // graphics object.
    if (g == nullptr) return;
    if (!s.cGame_s_textViewerDrawn) {
        cGame::paintPlainBackground(g);
        cGame::paintLayout(g, LAYOUT_TEXT_VIEWER, 0, 0);
        s.cGame_s_textViewerDrawn = true;
    }
    paintPage(g);
}

void TextPages::paintTextViewerArrows(Graphics* g)
{
    const StaticFields& s = f();
    if (g == nullptr || !kindSteps(s.cGame_s_textPageKind)) return;
    // The arrows lie outside the text area, so they can't rely on a clip left by earlier drawing.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintLeftRightArrows(kPreviousArrowX, kArrowY, s.cGame_s_prevPagePressed, kNextArrowX,
                                kArrowY, s.cGame_s_nextPagePressed);
}
