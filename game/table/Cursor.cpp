/*
 * Moves the table cursor between piles and zones and works out the pixel it aims at. The moves
 * change the logical place (zone, pile, card or slot) and set PLAY_RETARGET; cursorToFoundation
 * and cursorToColumn turn that place into cGame_s_cursorX and cGame_s_cursorY. The column
 * painter's compression flag is shared between the two halves: cursorToColumn raises it and the
 * next column move lowers it.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kLeft = 2;
constexpr std::int32_t kRight = 3;
constexpr std::int32_t kColumnZone = 0;
constexpr std::int32_t kFoundationZone = 1;

// Below 0 is the last, past the last is 0.
std::int32_t wrap(std::int32_t i, std::int32_t count)
{
    if (i < 0) return count - 1;
    return i >= count ? 0 : i;
}

bool pileEmpty(std::int32_t pile) { return !card::present(slotOf(tablePile(pile), 0)); }

// The pile dir reaches, with the touch's step count for a touch arrow.
std::int32_t stepPile(std::int32_t dir)
{
    StaticFields& f = statics();
    // A touch arrow is used up here, while a key moves by one. wrap goes to an end and does not
    // count on: with 7 piles, 3 steps right from pile 5 give 8, which becomes 0.
    bool& arrow = dir == kLeft ? f.cGame_s_touchLeftArrow : f.cGame_s_touchRightArrow;
    const std::int32_t steps = arrow ? f.cGame_s_touchSteps : 1;
    arrow = false;
    const std::int32_t sign = dir == kLeft ? -1 : 1;
    return wrap(f.cGame_s_cursorPile + sign * steps, tablePileCount());
}

// The last present card among slots 1.., 0 for a pile of at most one card.
std::int32_t lastCardOf(std::int32_t pile)
{
    const ByteArray* p = tablePile(pile);
    std::int32_t last = 0;
    for (std::int32_t i = 1; i < lengthOf(p); ++i) {
        if (card::present(slotOf(p, i))) last = i;
    }
    return last;
}

}  // namespace

void CardTable::moveColumnCursor(std::int32_t dir, bool allowEmpty)
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_RETARGET;
    if (f.cGame_s_columnCompressed) {
        f.cGame_s_columnCompressed = false;
        f.cGame_s_stateChanged = true;
    }
    const std::int32_t count = tablePileCount();
    if ((dir == kLeft || dir == kRight) && count > 0) {
        std::int32_t pile = stepPile(dir);
        const std::int32_t sign = dir == kLeft ? -1 : 1;
        // Empty columns are skipped in the direction of travel. taken ends the walk when every
        // column is empty; without it the loop would never stop.
        for (std::int32_t taken = 1; !allowEmpty && pileEmpty(pile) && taken < count; ++taken) {
            pile = wrap(pile + sign, count);
        }
        f.cGame_s_cursorPile = pile;
    }
    // A dir other than 2 or 3 keeps the pile and only puts the card index back on its last card,
    // which is what toColumn wants with its 1.
    f.cGame_s_cursorCard = f.cGame_s_cursorPile == -1 ? 0 : lastCardOf(f.cGame_s_cursorPile);
}

void CardTable::toZone(std::int32_t zone)
{
    StaticFields& f = statics();
    f.cGame_s_zone = zone;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void CardTable::toFoundation(std::int32_t slot)
{
    statics().cGame_s_zoneSlot = slot;
    toZone(kFoundationZone);
}

void CardTable::toColumn(std::int32_t pile)
{
    statics().cGame_s_cursorPile = pile;
    moveColumnCursor(1, false);
    toZone(kColumnZone);
}

void CardTable::cursorToFoundation(std::int32_t x, std::int32_t step, std::int32_t y)
{
    StaticFields& f = statics();
    // Held cards choose the foundation by the suit of the first one; with an empty hand the slot
    // stays as it was.
    if (f.cGame_s_heldCount > 0) f.cGame_s_zoneSlot = card::suit(slotOf(f.cGame_s_heldCards, 0));
    f.cGame_s_cursorX = x + step * f.cGame_s_zoneSlot;
    f.cGame_s_cursorY = y;
}

// The pixel target: the top edge of the column's last card as the column painter places it.
std::int32_t CardTable::cursorToColumn(std::int32_t x0, std::int32_t y0, std::int32_t columnWidth,
                                       std::int32_t step, std::int32_t maxOpen)
{
    StaticFields& f = statics();
    const std::int32_t pile = f.cGame_s_cursorPile;
    f.cGame_s_cursorX = x0 + columnWidth * pile;
    f.cGame_s_cursorY = y0;
    const ByteArray* p = tablePile(pile);
    if (pile == -1 || !card::present(slotOf(p, 0))) return 0;
    // Each card adds its height, so y ends one card too low and the last step is taken off below.
    // With y0 40, step 12, maxOpen 6, two cards face down and three up, y runs 44, 48, 60, 72, 84
    // and the target is 72. Open cards past maxOpen add nothing.
    std::int32_t y = y0;
    std::int32_t open = 0;
    for (std::int32_t i = 0; card::present(slotOf(p, i)); ++i) {
        if (!card::faceUp(slotOf(p, i))) {
            y += step / 3;
        } else if (++open <= maxOpen) {
            y += step;
        } else if (open == maxOpen + 1) {
            f.cGame_s_columnCompressed = true;
            f.cGame_s_stateChanged = true;
        }
    }
    const std::int32_t faceUp = countFaceUpLeading(p);
    f.cGame_s_cursorY = faceUp > maxOpen ? y - step / 2 : y - step;
    return faceUp;
}
