#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ColumnKeys.h"
#include "game/table/Yukon.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The keys of Yukon's table after select: the cursor's moves between the columns and the
// foundations, the scroll of a long cursor column, the automatic foundation moves, the hint
// and undo. Every cursor move ends in PLAY_RETARGET; every change of the cursor column ends
// the scroll.

namespace yukon {
namespace {

bool holding() { return statics().cGame_s_heldCount > 0; }
std::int32_t heldSuit() { return card::suit(heldCard(0)); }

void columnStep(std::int32_t dir)
{
    statics().cGame_s_yukonScroll = 0;
    CardTable::moveColumnCursor(dir, holding());
    CardTable::toZone(kTableau);
}

// The next foundation holding a card in direction dir, wrapping; the cursor stays when none
// does.
void foundationStep(std::int32_t dir)
{
    const std::int32_t slot = statics().cGame_s_zoneSlot;
    for (std::int32_t n = 1; n <= 4; ++n) {
        const std::int32_t i = ((slot + dir * n) % 4 + 4) % 4;
        if (foundationHolds(i)) {
            CardTable::toFoundation(i);
            return;
        }
    }
}

void sideways(std::int32_t columnDir, std::int32_t foundationDir)
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau) {
        columnStep(columnDir);
    } else if (!holding()) {
        foundationStep(foundationDir);
    }
}

void upWithNothingHeld()
{
    StaticFields& f = statics();
    if (cursorColumnLong()) {
        if (f.cGame_s_yukonScroll < f.cGame_s_yukonOpenCount - f.cGame_s_yukonOpenLimit) {
            f.cGame_s_yukonScroll += 1;
            f.cGame_s_stateChanged = true;
        }
        f.cGame_s_playPhase = PLAY_RETARGET;
        return;
    }
    const std::int32_t above = f.cGame_s_cursorPile - 3;
    CardTable::toFoundation(above >= 0 && foundationHolds(above) ? above : firstFilledFoundation());
}

void up()
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone != kTableau) return;
    if (f.cGame_s_heldCount == 1) {
        CardTable::toFoundation(heldSuit());
    } else if (!holding()) {
        upWithNothingHeld();
    } else if (f.cGame_s_cursorPile == f.cGame_s_heldFrom) {
        // No record of its own: the lift's pick-up records stay, so the drop of the cards
        // still held undoes to the table before the whole lift.
        CardTable::dropHeldCard(false, false);
    } else if (CardTable::canStackOn(heldCard(f.cGame_s_heldCount - 1), cursorCard())) {
        CardTable::setHandAction(4);
        statics().cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

// Below the foundations lie columns 3..6; an empty one with nothing held gives way to the
// next column holding cards, away from the nearer edge.
void downFromFoundation()
{
    StaticFields& f = statics();
    const std::int32_t pile = f.cGame_s_zoneSlot + 3;
    f.cGame_s_yukonScroll = 0;
    f.cGame_s_cursorPile = pile;
    CardTable::moveColumnCursor(1, false);
    if (!holding() && !card::present(slotOf(tablePile(pile), 0))) {
        CardTable::moveColumnCursor(pile < 3 ? 3 : 2, false);
    }
    CardTable::toZone(kTableau);
}

void downInColumn()
{
    StaticFields& f = statics();
    if (!holding() && cursorColumnLong()) {
        if (f.cGame_s_yukonScroll > 0) {
            f.cGame_s_yukonScroll -= 1;
            f.cGame_s_stateChanged = true;
        }
    } else if (holding() && f.cGame_s_cursorPile == f.cGame_s_heldFrom &&
               card::present(cursorCard()) && card::faceUp(cursorCard())) {
        f.cGame_s_yukonScroll = 0;
        CardTable::pickUpCard();
        CardTable::setHandAction(3);
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void down()
{
    StaticFields& f = statics();
    if (const TesselPlayer* hand = f.cGame_s_handPlayer) {
        CardTable::setRedrawBox(hand->m_x - 15, hand->m_y - 20, 80, 70);
    }
    if (f.cGame_s_zone == kFoundations) {
        downFromFoundation();
    } else {
        downInColumn();
    }
}

void toFoundationKey()
{
    if (statics().cGame_s_zone != kTableau) return;
    CardTable::toFoundation(holding() ? heldSuit() : firstFilledFoundation());
}

void toLastFoundationKey()
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau && f.cGame_s_heldCount == 1) {
        CardTable::toZone(kFoundations);
    } else if (!holding()) {
        CardTable::toFoundation(lastFilledFoundation());
    }
}

void toEdgeColumn(bool first)
{
    StaticFields& f = statics();
    f.cGame_s_yukonScroll = 0;
    f.cGame_s_cursorPile = first ? -1 : tablePileCount();
    CardTable::moveColumnCursor(first ? 3 : 2, holding());
    CardTable::toZone(kTableau);
}

void autoMoves()
{
    StaticFields& f = statics();
    if (f.cGame_s_commandPending) return;
    if (holding()) {
        CardTable::setCursorAnim(2);
        return;
    }
    f.cGame_s_autoMoveCount = 0;
    CardTable::startFoundationCommand();
}

void right() { sideways(3, 1); }
void left() { sideways(2, -1); }
void hint() { CardTable::showHint(CardTable::findHintKlondikeYukon()); }

constexpr columnkeys::Keys kKeys{{&right, &left, &up, &down},
                                 &toFoundationKey,
                                 &toLastFoundationKey,
                                 &toEdgeColumn,
                                 &autoMoves,
                                 &hint};

}  // namespace

bool navigate() { return columnkeys::navigate(kKeys); }

}  // namespace yukon
