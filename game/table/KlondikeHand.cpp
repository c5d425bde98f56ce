/*
 * Carries out on the piles what the finished hand action stands for. handDone picks the helper by
 * action number: a drawn card, a turned card, held cards put down, a card carried to its
 * foundation, or the waste recycled. The helpers take the card and its place from the shared
 * cursor, zone and held-card fields, so these must still be as they were for the action.
 * Afterwards the action is ended and PLAY_RETARGET sends the hand to the cursor's new place.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Klondike.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on Klondike's table: the move the hand carried out is applied to
// the piles. A card turned by hand writes no undo record, so an undo leaves it face up.

namespace klondike {
namespace {

void effectAtHand()
{
    const TesselPlayer* hand = statics().cGame_s_handPlayer;
    if (hand != nullptr) CardTable::playOverlayEffect(0, hand->m_x, hand->m_y);
}

// The undo record was already written when action 1 started, before the waste changed.
void drawn()
{
    StaticFields& f = statics();
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, f.cGame_s_movingCard | card::kFaceUp);
    f.cGame_s_wasteCount += 1;
}

void turned()
{
    StaticFields& f = statics();
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard,
            f.cGame_s_movingCard | card::kFaceUp);
    CardTable::setRedrawBox(kColumnX + kColumnWidth * f.cGame_s_cursorPile,
                            kColumnY + kStep * f.cGame_s_cursorCard, kColumnWidth, 45);
    CardTable::setHandAction(-1);
    effectAtHand();
}

void putDown()
{
    StaticFields& f = statics();
    // Count and zone are read before the drop, so the later tests still see the move as it was
    // made.
    const std::int32_t held = f.cGame_s_heldCount;
    const bool onFoundation = f.cGame_s_zone == kFoundations;
    CardTable::dropAllHeld(false);
    CardTable::setHandAction(-1);
    // This comes after the action is ended, because ending it stores a small box of its own. Two
    // cards dropped with the cursor at slot 3 give a height of (3 + 2 + 1) * 45 = 270.
    if (held > 1) {
        CardTable::setRedrawBox(kColumnX + kColumnWidth * f.cGame_s_cursorPile, kColumnY,
                                kColumnWidth, (f.cGame_s_cursorCard + held + 1) * 45);
    }
    if (onFoundation) {
        CardTable::checkWinKings();
        effectAtHand();
    }
    CardTable::turnUpColumnTops();
}

// The suit number is also the foundation's index, and the count of leading cards is the first free
// slot.
void appendToFoundation(std::int32_t c)
{
    ByteArray* pile = foundationPile(card::suit(c));
    putSlot(pile, CardTable::countLeading(pile), c);
}

// A card the command queue carries to its foundation: the cursor card or the waste top.
void carried()
{
    StaticFields& f = statics();
    CardTable::setCursorAnim(1);
    const bool fromColumn = f.cGame_s_zone == kTableau;
    const std::int32_t c = fromColumn ? cursorCard() : wasteTop();
    const std::int32_t suit = card::suit(c);
    f.cGame_s_foundationSuit = suit;
    // The undo record is written before any pile changes.
    CardTable::recordUndo(undo::kToFoundation, false);
    appendToFoundation(c);
    if (fromColumn) {
        CardTable::recordMove(5, c, suit);
        putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
        // Repeats until a pass reports nothing more to turn.
        while (CardTable::turnUpColumnTops()) {}
        CardTable::moveColumnCursor(1, false);
    } else {
        CardTable::recordMove(1, c, suit);
        // Lowering the count first makes it the index of the old top: from 5 cards it becomes 4,
        // and slot 4 is cleared.
        f.cGame_s_wasteCount -= 1;
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
    }
    f.cGame_s_zoneSlot = suit;
    f.cGame_s_clearedCards += 1;
    CardTable::checkWinKings();
    if (!f.cGame_s_fastHand) CardTable::playOverlayEffect(0, 319 + kColumnWidth * suit, 99);
    CardTable::checkCursorAfterMove();
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    switch (f.cGame_s_handAction) {
    case 1: drawn(); break;
    case 2: turned(); break;
    case 4: putDown(); break;
    case 5: carried(); break;
    case 7:
        CardTable::recycleWasteToStock();
        f.cGame_s_zone = kStock;
        break;
    default: break;
    }
    // Turning and putting down have ended the action themselves; a second -1 returns at once and
    // leaves the redraw box alone.
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace klondike
