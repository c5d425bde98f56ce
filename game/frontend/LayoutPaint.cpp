/*
 * Paints a screen layout by walking its records in order, so later elements cover earlier ones.
 * Each record is read into the shared current-element fields, and its type then picks the painter,
 * which takes its arguments from those fields. A sub-layout element starts the same walk on
 * another layout and hands the shared bytes and position back afterwards. Sprites that are not
 * loaded and text slots or layout ids out of range are reported and skipped, and the walk goes on
 * with the next record.
 */
#include "game/frontend/LayoutWalk.h"
#include "game/frontend/ScreenLayout.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "game/core/cGame.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>
#include <array>

using namespace layout;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

constexpr std::int32_t kNoPalette = -1;
constexpr std::int32_t kNoLayout = -1;
// The translucent fill of STATE_WORLD_VARIANTS: black tiles of alpha 64 over the whole frame.
constexpr std::int32_t kFillTileSide = 48;
constexpr std::int32_t kFillTileAlpha = 64;
constexpr std::int32_t kFillTilesRight = 816;
constexpr std::int32_t kFillTilesBottom = 480;

// The record being painted: where it starts, for the log.
std::int32_t recordOffset() { return statics().cGame_s_layoutPos; }

// The font or sprite of the current element, or null after reporting why it is skipped.
ASprite* elementSprite(std::int32_t layout, std::int32_t at)
{
    const StaticFields& f = statics();
    ASprite* sprite = interfaceSprite(f.cGame_s_elemSprite);
    if (sprite == nullptr) {
        reportLayout(layout,
                     "element %d at offset %d names sprite %d, no loaded interface; skipped",
                     f.cGame_s_elemId, at, f.cGame_s_elemSprite);
    }
    return sprite;
}

// True when the current text element's slot is -1..9; else reports it.
bool textSlotValid(std::int32_t layout, std::int32_t at)
{
    const StaticFields& f = statics();
    if (f.cGame_s_elemTextSlot >= -1 && f.cGame_s_elemTextSlot < kTextSlotCount) return true;
    reportLayout(layout, "element %d at offset %d names text slot %d; skipped", f.cGame_s_elemId,
                 at, f.cGame_s_elemTextSlot);
    return false;
}

// A number outside the sprite's palettes, -1 included, leaves the current one in place. The choice
// stays with the sprite after painting, so an element that names no palette appears in the one
// chosen last.
void choosePalette(ASprite* sprite, std::int32_t palette)
{
    if (palette >= 0 && palette < sprite->m_paletteCount) sprite->m_currentPalette = palette;
}

void chooseTextPalette(ASprite* font)
{
    const StaticFields& f = statics();
    choosePalette(font,
                  f.cGame_s_elemUseAltPalette ? f.cGame_s_elemAltPalette : f.cGame_s_elemPalette);
}

// The layouts being painted, the outermost first; layouts[depth] is the one being read.
struct Nesting {
    std::array<std::int32_t, kMaxSubLayoutDepth + 1> layouts;
    std::int32_t depth;
};

void paintNested(Graphics* g, std::int32_t layout, std::int32_t x0, std::int32_t y0,
                 Nesting& nesting);
void paintSubLayout(Graphics* g, std::int32_t layout, std::int32_t at, Nesting& nesting);

void paintFrameElement(Graphics* g, std::int32_t layout, std::int32_t at, std::int32_t x,
                       std::int32_t y)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_elemVisible) return;
    ASprite* sprite = elementSprite(layout, at);
    if (sprite == nullptr) return;
    if (f.cGame_s_elemPalette != kNoPalette) choosePalette(sprite, f.cGame_s_elemPalette);
    sprite->paintFrame(g, f.cGame_s_elemFrame, x, y, 0);
}

// The font and text of a visible text element; false when nothing is to be drawn.
bool textToDraw(std::int32_t layout, std::int32_t at, ASprite*& font, String*& text)
{
    // Visibility is tested first, so a hidden element is neither drawn nor reported. True means
    // that both font and text are set; a missing font leaves the text null and so gives false.
    if (!statics().cGame_s_elemVisible || !textSlotValid(layout, at)) return false;
    font = elementSprite(layout, at);
    text = font != nullptr ? elementText() : nullptr;
    return text != nullptr;
}

void paintTextElement(Graphics* g, std::int32_t layout, std::int32_t at, std::int32_t x,
                      std::int32_t y)
{
    ASprite* font = nullptr;
    String* text = nullptr;
    if (!textToDraw(layout, at, font, text)) return;
    chooseTextPalette(font);
    const StaticFields& f = statics();
    font->drawStringAnchored(g, text, x, y, f.cGame_s_elemHAnchor | f.cGame_s_elemAnchor);
}

// The box's point for its anchor: its right or centre, its bottom or middle.
std::int32_t anchoredInBox(std::int32_t at, std::int32_t size, std::int32_t anchor,
                           std::int32_t whole, std::int32_t half)
{
    // At 100 with size 200, the far-edge bit gives 300, the centre bit 200 and neither 100. The
    // far edge wins if both are set.
    if ((anchor & whole) != 0) return at + size;
    return (anchor & half) != 0 ? at + size / 2 : at;
}

void paintTextBox(Graphics* g, std::int32_t layout, std::int32_t at, std::int32_t x, std::int32_t y)
{
    ASprite* font = nullptr;
    String* text = nullptr;
    if (!textToDraw(layout, at, font, text)) return;
    const StaticFields& f = statics();
    // The spacing is set before the text is wrapped and drawn, and stays on the font; a negative
    // one keeps whatever the font had.
    if (f.cGame_s_elemLineSpacing >= 0) font->m_lineSpacing = f.cGame_s_elemLineSpacing;
    chooseTextPalette(font);
    const std::int32_t anchor = f.cGame_s_elemHAnchor | f.cGame_s_elemAnchor;
    ShortArray* lines = font->wrapText(text, f.cGame_s_elemW);
    // The first line and the number of lines come from the element; the help page sets them
    // through setFirstLine and fitBody to scroll its text. The icons get the same box as the text,
    // so both work from the same point and the same lines.
    const ScreenLayout::DrawnLines box{
        lines,
        anchoredInBox(x, f.cGame_s_elemW, anchor, kAnchorRight, kAnchorHCenter),
        anchoredInBox(y, f.cGame_s_elemH, anchor, kAnchorBottom, kAnchorVCenter),
        f.cGame_s_elemParamC,
        f.cGame_s_elemParamD,
        anchor};
    font->drawPageLines(g, text, lines, box.x, box.y, box.first, box.count, anchor);
    paintTextIcons(g, text, font, box);
}

javax_microedition_lcdui_Image* fillTile()
{
    StaticFields& f = statics();
    // The tile is made on first need and kept; if making it gives null, the next call tries again.
    if (f.cGame_s_fillTileImage == nullptr) {
        f.cGame_s_fillTileImage =
            cGame::makeTranslucent(kFillTileSide, kFillTileSide, 0, kFillTileAlpha);
    }
    return f.cGame_s_fillTileImage;
}

void paintFill(Graphics* g, std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    if (!f.cGame_s_elemVisible) return;
    if (f.cGame_s_state != STATE_WORLD_VARIANTS) {
        return ScreenLayout::fillRectColor(g, f.cGame_s_elemColor1, x, y, f.cGame_s_elemW,
                                           f.cGame_s_elemH);
    }
    // In this state the element's own place, size and colour are ignored: 17 by 10 tiles cover 816
    // by 480. They must not overlap, as translucent black laid twice would be darker.
    javax_microedition_lcdui_Image* tile = fillTile();
    if (tile == nullptr) return;
    for (std::int32_t ty = 0; ty < kFillTilesBottom; ty += kFillTileSide) {
        for (std::int32_t tx = 0; tx < kFillTilesRight; tx += kFillTileSide) {
            g->drawImage(tile, tx, ty, Graphics::TOP | Graphics::LEFT);
        }
    }
}

void paintRect(Graphics* g, std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    if (f.cGame_s_elemVisible) {
        ScreenLayout::fillRectColor(g, f.cGame_s_elemColor1, x, y, f.cGame_s_elemW,
                                    f.cGame_s_elemH);
    }
}

void paintElement(Graphics* g, std::int32_t layout, std::int32_t at, std::int32_t x, std::int32_t y,
                  Nesting& nesting)
{
    switch (statics().cGame_s_elemType) {
    case LAYOUT_ELEM_FRAME: return paintFrameElement(g, layout, at, x, y);
    case LAYOUT_ELEM_TEXT: return paintTextElement(g, layout, at, x, y);
    case LAYOUT_ELEM_TEXT_BOX: return paintTextBox(g, layout, at, x, y);
    case LAYOUT_ELEM_FILL: return paintFill(g, x, y);
    // Nothing is drawn; only the shared field is cleared, and the flag in the layout's bytes stays
    // as it was.
    case LAYOUT_ELEM_ANIM: statics().cGame_s_elemVisible = false; return;
    case LAYOUT_ELEM_RECT: return paintRect(g, x, y);
    case LAYOUT_ELEM_SUBLAYOUT: return paintSubLayout(g, layout, at, nesting);
    default: return;
    }
}

// Only entries up to depth are searched, since those beyond it may be left from branches already
// finished. The same layout may therefore appear twice side by side, but not inside itself.
bool beingPainted(const Nesting& nesting, std::int32_t layout)
{
    const auto end = nesting.layouts.begin() + nesting.depth + 1;
    return std::find(nesting.layouts.begin(), end, layout) != end;
}

// A sub-layout that leads back to a layout being painted, or lies deeper than 8 below the
// layout painted, is skipped: painting it would never end, or would grow without bound.
void paintSubLayout(Graphics* g, std::int32_t layout, std::int32_t at, Nesting& nesting)
{
    StaticFields& f = statics();
    const std::int32_t nested = f.cGame_s_elemParamB;
    const std::int32_t id = f.cGame_s_elemId;
    if (!f.cGame_s_elemVisible || nested == kNoLayout) return;
    if (nested < 0 || nested >= kLayoutCount) {
        return reportLayout(layout, "element %d at offset %d names layout %d; skipped", id, at,
                            nested);
    }
    if (beingPainted(nesting, nested)) {
        return reportLayout(layout, "element %d at offset %d leads back to layout %d; skipped", id,
                            at, nested);
    }
    // This also keeps the index below within the array: at depth 8 the next entry would be a tenth
    // of nine.
    if (nesting.depth >= kMaxSubLayoutDepth) {
        return reportLayout(layout, "element %d at offset %d nests layouts deeper than %d; skipped",
                            id, at, kMaxSubLayoutDepth);
    }
    // The position already stands after this whole record, so the parent goes on with the next
    // one. Both must be saved, as the nested walk selects its own layout and moves the position.
    ByteArray* parent = f.cGame_s_layout;
    const std::int32_t resume = f.cGame_s_layoutPos;
    nesting.layouts[static_cast<std::size_t>(++nesting.depth)] = nested;
    paintNested(g, nested, f.cGame_s_elemX, f.cGame_s_elemY, nesting);
    --nesting.depth;
    statics().cGame_s_layout = parent;
    statics().cGame_s_layoutPos = resume;
}

// Records are read whole before anything is drawn, so a nested paint, which moves the shared
// layout and position, is entered only between records; the parent's are restored after it.
void paintNested(Graphics* g, std::int32_t layout, std::int32_t x0, std::int32_t y0,
                 Nesting& nesting)
{
    if (g == nullptr || !selectLayout(layout)) return;
    StaticFields& f = statics();
    while (recordAhead(layout)) {
        const std::int32_t at = recordOffset();
        ScreenLayout::layoutReadElement(0);
        // Part 0 is the head that all records share; the values are asked for by type plus one, so
        // a text of type 3 is part 4.
        ScreenLayout::layoutReadElement(f.cGame_s_elemType + 1);
        paintElement(g, layout, at, x0 + f.cGame_s_elemX, y0 + f.cGame_s_elemY, nesting);
    }
}

}  // namespace

void ScreenLayout::paintLayout(Graphics* g, std::int32_t layout, std::int32_t x, std::int32_t y)
{
    // The remaining entries start as 0, which is itself a layout id; the search stops at depth, so
    // they are not mistaken for layout 0 being painted.
    Nesting nesting{{layout}, 0};
    paintNested(g, layout, x, y, nesting);
}

void ScreenLayout::fillRectColor(Graphics* g, std::int32_t colour, std::int32_t x, std::int32_t y,
                                 std::int32_t w, std::int32_t h)
{
    g->setColor(colour);
    g->fillRect(x, y, w, h);
}
