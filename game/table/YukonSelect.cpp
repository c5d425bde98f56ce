#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Yukon.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Select on Yukon's table: what it does depends on the zone under the cursor and on whether
// cards are held.

namespace yukon {
namespace {

void putDown()
{
    CardTable::setHandAction(4);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

void pickUp(std::int32_t from)
{
    StaticFields& f = statics();
    f.cGame_s_yukonScroll = 0;
    f.cGame_s_heldFrom = from;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// An Ace on an empty foundation, a Two on the Ace, else one rank up. The suit is not tested:
// while cards are held the cursor only reaches their suit's foundation.
bool fitsFoundationSlot(std::int32_t c, std::int32_t slot)
{
    const ByteArray* pile = foundationPile(slot);
    if (!card::present(c) || pile == nullptr) return false;
    const std::int32_t n = CardTable::countLeading(pile);
    if (n >= pile->m_length) return false;
    if (n == 0) return card::rank(c) == card::kAce;
    const std::int32_t top = slotOf(pile, n - 1);
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    return card::rank(c) != card::kAce && card::rank(c) - card::rank(top) == 1;
}

void selectColumn()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount > 0) {
        const std::int32_t bottom = heldCard(f.cGame_s_heldCount - 1);
        if (f.cGame_s_cursorPile == f.cGame_s_heldFrom ||
            CardTable::canStackOn(bottom, cursorCard())) {
            putDown();
            return;
        }
        CardTable::setCursorAnim(2);
        if (f.cGame_s_heldFrom >= 0) CardTable::toColumn(f.cGame_s_heldFrom);
        f.cGame_s_playPhase = PLAY_RETARGET;
        return;
    }
    const std::int32_t c = cursorCard();
    if (card::present(c) && card::faceUp(c)) pickUp(f.cGame_s_cursorPile);
}

// A foundation card lifted counts as from the foundations, so that no column takes it back
// as its own without the stacking rule.
void selectFoundation()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount == 1 && fitsFoundationSlot(heldCard(0), f.cGame_s_zoneSlot)) {
        putDown();
    } else if (f.cGame_s_heldCount == 0 && foundationHolds(f.cGame_s_zoneSlot)) {
        pickUp(kFromFoundation);
    } else {
        CardTable::setCursorAnim(2);
        if (f.cGame_s_heldCount > 0 && f.cGame_s_heldFrom >= 0) {
            f.cGame_s_cursorPile = f.cGame_s_heldFrom;
        }
        f.cGame_s_playPhase = PLAY_RETARGET;
    }
}

}  // namespace

void select()
{
    if (CardTable::quickMoveToFoundation()) return;
    if (statics().cGame_s_zone == kFoundations) {
        selectFoundation();
    } else {
        selectColumn();
    }
}

}  // namespace yukon
