#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"
#include "game/table/Yukon.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on Yukon's table: the move the hand carried out is applied to the
// piles, the column ends left face down are turned up, and the deal is tested for its end.

namespace yukon {
namespace {

void turnUpAll()
{
    while (CardTable::turnUpColumnTops()) {}
}

void putDown()
{
    StaticFields& f = statics();
    const std::int32_t held = f.cGame_s_heldCount;
    CardTable::dropAllHeld(false);
    CardTable::setHandAction(-1);
    if (held > 1) {
        CardTable::setRedrawBox(kColumnX + kColumnWidth * f.cGame_s_cursorPile, kColumnY,
                                kColumnWidth, (f.cGame_s_cursorCard + held + 1) * 45);
    }
    turnUpAll();
    checkEnd();
}

// The cursor card, which the command queue carries to its foundation.
void carried()
{
    StaticFields& f = statics();
    const std::int32_t c = cursorCard();
    const std::int32_t suit = card::suit(c);
    f.cGame_s_foundationSuit = suit;
    CardTable::recordUndo(undo::kToFoundation, false);
    ByteArray* foundation = foundationPile(suit);
    putSlot(foundation, CardTable::countLeading(foundation), c);
    CardTable::recordMove(5, c, suit);
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
    f.cGame_s_clearedCards += 1;
    turnUpAll();
    checkEnd();
    CardTable::moveColumnCursor(1, false);
    CardTable::playOverlayEffect(0, 315 + kColumnWidth * suit, 97);
    CardTable::setCursorAnim(1);
    CardTable::checkCursorAfterMove();
    CardTable::setHandAction(-1);
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    switch (f.cGame_s_handAction) {
    case 4: putDown(); break;
    case 5: carried(); break;
    default: break;
    }
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace yukon
