#include "game/core/Play.h"
#include "game/frontend/LayoutWalk.h"
#include "game/frontend/ScreenLayout.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <array>

// A text box's icons stand where their markers stand in its wrapped, drawn lines: the line
// that holds a marker is found in the line table, its top is where drawPageLines drew it, and
// the marker's x is the line's anchored left plus the advance of the characters before it.

using namespace layout;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

struct MarkerIcon {
    std::int32_t constant;
    std::int32_t frame;
};
constexpr std::array<MarkerIcon, 5> kMarkerIcons = {
    {{175, 0}, {172, 4}, {171, 2}, {173, 20}, {174, 21}}};
constexpr std::int32_t kNewline = 10;

std::int32_t entry(const ShortArray* lines, std::int32_t i)
{
    return lines->inBounds(i) ? lines->data()[i] : 0;
}

// at moved back by size for the anchor bit whole, by half of it for the anchor bit half: the
// rule of the font's own line drawing.
std::int32_t anchoredBack(std::int32_t at, std::int32_t size, std::int32_t anchor,
                          std::int32_t whole, std::int32_t half)
{
    if ((anchor & whole) != 0) return at - size;
    return (anchor & half) != 0 ? at - (size >> 1) : at;
}

// The number of lines drawPageLines draws for the box.
std::int32_t drawnCount(const ScreenLayout::DrawnLines& box)
{
    if (box.lines == nullptr || box.lines->m_length < 1 || box.first < 0) return 0;
    const std::int32_t total =
        std::clamp<std::int32_t>(entry(box.lines, 0), 0, (box.lines->m_length - 1) / 2);
    return std::max(0, std::min(box.count == -1 ? total : box.count, total - box.first));
}

std::int32_t lineHeight(const ASprite* font) { return font->m_fontHeight + font->m_lineSpacing; }

// The top of drawn line d (0 = the box's first line drawn).
std::int32_t lineTop(const ScreenLayout::DrawnLines& box, const ASprite* font, std::int32_t d)
{
    const std::int32_t n = drawnCount(box);
    const std::int32_t first =
        anchoredBack(box.y, lineHeight(font) * (n - 1), box.anchor, kAnchorBottom, kAnchorVCenter);
    return anchoredBack(first, font->m_fontHeight, box.anchor, kAnchorBottom, kAnchorVCenter) +
           d * lineHeight(font);
}

std::int32_t lineStart(const String* text, const ShortArray* lines, std::int32_t j)
{
    if (j == 0) return 0;
    const std::int32_t previousEnd = entry(lines, 2 * j - 1);
    const bool newline =
        previousEnd >= 0 && previousEnd < text->length() && text->chars()[previousEnd] == kNewline;
    return previousEnd + (newline ? 1 : 0);
}

// The drawn line holding unit at, or -1.
std::int32_t drawnLineOf(const String* text, const ScreenLayout::DrawnLines& box, std::int32_t at)
{
    const std::int32_t last = box.first + drawnCount(box);
    for (std::int32_t j = box.first; j < last; ++j) {
        if (at >= lineStart(text, box.lines, j) && at < entry(box.lines, 2 * j + 1)) return j;
    }
    return -1;
}

// The advance of text[start, end): each character's width and spacing, as the font measures.
std::int32_t advanceOf(ASprite* font, String* text, std::int32_t start, std::int32_t end)
{
    StaticFields& f = statics();
    f.ASprite_s_textStart = start;
    f.ASprite_s_textEnd = end;
    font->updateStringSize(text);
    f.ASprite_s_textStart = -1;
    f.ASprite_s_textEnd = -1;
    const std::int32_t width = f.ASprite_s_textWidth;
    return width > 0 ? width + font->m_charSpacing : 0;
}

}  // namespace

void ScreenLayout::paintTextIcon(Graphics* g, String* text, String* marker, ASprite* font,
                                 std::int32_t frame, const DrawnLines& box)
{
    ASprite* icons = statics().cGame_s_textEndSprite;
    if (icons == nullptr || text == nullptr || marker == nullptr || marker->length() == 0) return;
    const std::int32_t at = text->indexOf(marker);
    if (at < 0) return;
    const std::int32_t j = drawnLineOf(text, box, at);
    if (j < 0) return;
    const std::int32_t start = lineStart(text, box.lines, j);
    const std::int32_t before = advanceOf(font, text, start, at);
    const std::int32_t left =
        anchoredBack(box.x, entry(box.lines, 2 * j + 2), box.anchor, kAnchorRight, kAnchorHCenter);
    icons->paintFrame(g, frame, left + 1 + before, lineTop(box, font, j - box.first), 0);
}

namespace layout {

void paintTextIcons(Graphics* g, String* text, ASprite* font, const ScreenLayout::DrawnLines& box)
{
    const std::int32_t n = drawnCount(box);
    if (n == 0 || statics().cGame_s_textEndSprite == nullptr) return;
    const std::int32_t clipX = g->getClipX(), clipY = g->getClipY();
    const std::int32_t clipW = g->getClipWidth(), clipH = g->getClipHeight();
    g->setClip(0, lineTop(box, font, 0), kFrameWidth, n * lineHeight(font));
    for (const MarkerIcon& icon : kMarkerIcons) {
        ScreenLayout::paintTextIcon(g, text, getStringConstant(icon.constant), font, icon.frame,
                                    box);
    }
    g->setClip(clipX, clipY, clipW, clipH);
}

}  // namespace layout
