#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// A column: face-down cards a third of a step apart, face-up cards a step apart; a face-up run
// longer than maxOpen is shortened with a gap card (a blank with a grey line) standing for the
// cards left out, and the card after it half a step lower. Mode 0 (the cursor column) shows
// the run's end, mode 1 its beginning, mode 2 (Yukon's scrolled cursor column) the run with
// s_yukonScroll cards before its last one left out.

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kGapLineColour = 0x878787;
constexpr std::int32_t kGapLine[] = {54, 44};
constexpr std::uint32_t kArrowColour = 0x902004F4;

struct Column {
    const ByteArray* pile;
    std::int32_t x;
    std::int32_t y;
    std::int32_t step;
    std::int32_t highlight;
    std::int32_t count = 0;   // leading cards
    std::int32_t faceUp = 0;  // face-up cards among them
    std::int32_t firstUp = 0;
};

std::int32_t deckStyle() { return statics().cGame_s_deckStyle == 1 ? 1 : 0; }

void paintFace(Graphics* g, Column& c, std::int32_t j, bool whole)
{
    statics().cGame_s_paintCard = j;
    CardTable::drawCard(g, slotOf(c.pile, j), c.x, c.y, j == c.highlight, whole);
    c.y += c.step;
}

void paintGap(Graphics* g, Column& c, std::int32_t j)
{
    statics().cGame_s_paintCard = j;
    ASpriteEx* blanks = spriteInSlot(table_sprites::kBlanks);
    if (blanks != nullptr) {
        blanks->m_currentPalette = 0;
        blanks->paintFrame(g, deckStyle(), c.x, c.y, 0);
    }
    g->setColor(kGapLineColour);
    g->drawLine(c.x + 1, c.y + 3, c.x + kGapLine[deckStyle()], c.y + 3);
    c.y += c.step / 2;
}

void paintBacks(Graphics* g, Column& c)
{
    for (std::int32_t j = 0; j < c.firstUp; ++j) {
        statics().cGame_s_paintCard = j;
        CardTable::drawCardBack(g, c.x, c.y, j == c.count - 1);
        c.y += c.step / 3;
    }
}

// Every card in order, only the last whole.
void paintPlain(Graphics* g, Column& c)
{
    for (std::int32_t j = 0; j < c.count; ++j) {
        const std::int32_t cd = slotOf(c.pile, j);
        if (card::faceUp(cd)) {
            paintFace(g, c, j, j == c.count - 1);
        } else {
            statics().cGame_s_paintCard = j;
            CardTable::drawCardBack(g, c.x, c.y, j == c.count - 1);
            c.y += c.step / 3;
        }
    }
}

// The first face-up card, a gap card for the second, then the last maxOpen - 1.
void paintRunEnd(Graphics* g, Column& c, std::int32_t maxOpen)
{
    const std::int32_t last = c.count - 1;
    paintFace(g, c, c.firstUp, true);
    const std::int32_t tail = last - (maxOpen - 1) + 1;
    if (c.firstUp + 1 < last) {
        const StaticFields& f = statics();
        if (f.cGame_s_state == STATE_YUKON && f.cGame_s_heldCount == 0 &&
            c.faceUp >= 2 * maxOpen - 2) {
            CardTable::paintColumnArrowUp(g);
        }
        paintGap(g, c, c.firstUp + 1);
    }
    for (std::int32_t j = tail > c.firstUp + 1 ? tail : c.firstUp + 1; j <= last; ++j) {
        paintFace(g, c, j, true);
    }
}

// The first maxOpen - 1 face-up cards, a gap card for the next unless it is the last, then
// the last card.
void paintRunStart(Graphics* g, Column& c, std::int32_t maxOpen)
{
    const std::int32_t last = c.count - 1;
    const std::int32_t gap = c.firstUp + maxOpen - 1;
    for (std::int32_t j = c.firstUp; j < gap && j < last; ++j) paintFace(g, c, j, true);
    if (gap < last) paintGap(g, c, gap);
    paintFace(g, c, last, true);
}

// The first face-up card; a gap card (under the up arrow) while more cards lie above the view;
// maxOpen - 2 cards ending scroll cards before the last; a gap card for the scrolled-off
// cards; the last card, the only one whole, over the down arrow. The first card counts
// toward the maxOpen - 1 cards before the last, so at most maxOpen + 2 pictures show.
void paintScrolled(Graphics* g, Column& c, std::int32_t maxOpen)
{
    StaticFields& f = statics();
    const bool free = f.cGame_s_heldCount == 0;
    const std::int32_t scroll = std::min(f.cGame_s_yukonScroll, c.faceUp - maxOpen);
    const std::int32_t last = c.count - 1;
    paintFace(g, c, c.firstUp, false);
    std::int32_t j = c.firstUp + 1;
    if (j < last && maxOpen + scroll < c.faceUp) {
        if (free) CardTable::paintColumnArrowUp(g);
        paintGap(g, c, j);
        j = c.count - scroll - maxOpen + 1;
    }
    for (std::int32_t painted = 1; painted < maxOpen - 1 && j < last; ++painted) {
        paintFace(g, c, j++, false);
    }
    if (scroll >= 1 && j < last) paintGap(g, c, j);
    const std::int32_t y = c.y;
    paintFace(g, c, last, true);
    if (!free) return;
    f.cGame_s_arrowY = y + 86;
    CardTable::paintColumnArrowDown(g);
}

// A highlighted card in the upper half of the face-up run shows the run's beginning, one in
// the lower half its end; the half counts within the run.
std::int32_t modeForHint(std::int32_t mode, std::int32_t indexInRun, std::int32_t faceUp)
{
    if (indexInRun < faceUp / 2) return mode == 0 ? 1 : mode;
    return mode == 1 ? 0 : mode;
}

}  // namespace

void CardTable::drawColumn(Graphics* g, std::int32_t pile, std::int32_t x, std::int32_t y,
                           std::int32_t step, std::int32_t maxOpen, std::int32_t mode,
                           std::int32_t n)
{
    drawCardColumn(g, tablePile(pile), x, y, step, maxOpen, mode, n);
}

void CardTable::drawCardColumn(Graphics* g, const ByteArray* p, std::int32_t x, std::int32_t y,
                               std::int32_t step, std::int32_t maxOpen, std::int32_t mode,
                               std::int32_t n)
{
    if (g == nullptr || !card::present(slotOf(p, 0))) return;
    Column c{p, x, y, step, n};
    c.count = countLeading(p);
    c.faceUp = countFaceUpLeading(p);
    c.firstUp = c.count - c.faceUp;
    if (n != -1) mode = modeForHint(mode, n - c.firstUp, c.faceUp);
    if (c.faceUp <= maxOpen || maxOpen < 1) {
        paintPlain(g, c);
        return;
    }
    paintBacks(g, c);
    if (mode == 0) {
        paintRunEnd(g, c, maxOpen);
    } else if (mode == 2) {
        paintScrolled(g, c, maxOpen);
    } else {
        paintRunStart(g, c, maxOpen);
    }
}

namespace {

std::int32_t bob() { return static_cast<std::int32_t>((statics().cGame_s_frameTickLo / 4) % 4); }

// The arrows sit over the cursor column: Klondike's columns start at x 109, Yukon's at 103.
std::int32_t arrowLeft()
{
    const StaticFields& f = statics();
    return 90 * f.cGame_s_cursorPile + (f.cGame_s_state == STATE_YUKON ? 102 : 108);
}

}  // namespace

void CardTable::paintColumnArrowUp(Graphics* g)
{
    if (g == nullptr) return;
    const std::int32_t left = arrowLeft();
    const std::int32_t b = bob();
    g->m_color = kArrowColour;
    g->fillTriangle(left, 147 - b, left + 23, 140 - b, left + 46, 147 - b);
}

void CardTable::paintColumnArrowDown(Graphics* g)
{
    if (g == nullptr) return;
    const std::int32_t left = arrowLeft();
    const std::int32_t y = statics().cGame_s_arrowY + bob();
    g->m_color = kArrowColour;
    g->fillTriangle(left, y + 3, left + 23, y + 10, left + 46, y + 3);
}
