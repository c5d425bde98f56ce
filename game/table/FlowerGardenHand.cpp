#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on Flower garden's table (the held cards put down, or the cursor
// card carried to its foundation), and the automatic moves' command, a step a frame. A card
// sent writes one record, kind 5, whether the player or the command sent it.

namespace flower {
namespace {

void putDown()
{
    StaticFields& f = statics();
    if (f.cGame_s_cursorCard < 0) f.cGame_s_cursorCard = 0;
    CardTable::dropAllHeld(false);
    CardTable::setHandAction(-1);
    CardTable::columnRunsFlowerGarden();
    CardTable::readNodeFlowerGarden(f.cGame_s_cursorPile);
    f.cGame_s_cursorCard = f.cGame_s_gardenTopIndex;
    f.cGame_s_redrawRequest = 1;
}

void appendToFoundation(std::int32_t c)
{
    ByteArray* pile = foundationPile(card::suit(c));
    putSlot(pile, CardTable::countLeading(pile), c);
}

void sent()
{
    StaticFields& f = statics();
    const std::int32_t c = cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    if (!fitsFoundation(c)) {
        CardTable::setHandAction(-1);
        return;
    }
    const std::int32_t suit = card::suit(c);
    f.cGame_s_foundationSuit = suit;
    CardTable::recordUndo(undo::kToFoundation, false);
    appendToFoundation(c);
    CardTable::recordMove(5, c, -1);
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
    if (f.cGame_s_cursorPile == kBouquet) {
        CardTable::compactBouquetFlowerGarden();
    } else if (!f.cGame_s_fastHand) {
        CardTable::playOverlayEffect(0, 203 + kBedWidth * suit, 100);
    }
    CardTable::moveColumnCursor(1, false);
    CardTable::setCursorAnim(1);
    f.cGame_s_clearedCards += 1;
    CardTable::setHandAction(-1);
}

void stepCursor()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex;
    f.cGame_s_zone = command->get(i + 1);
    f.cGame_s_cursorPile = command->get(i + 2);
    f.cGame_s_cursorCard = command->get(i + 3);
    if (f.cGame_s_cursorPile == kBouquet) f.cGame_s_bouquetCursor = f.cGame_s_cursorCard;
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_commandIndex = i + 4;
}

// Once every bed is in order the next send is queued, and so on to the end of the deal.
void commandEnd()
{
    StaticFields& f = statics();
    f.cGame_s_commandPending = false;
    f.cGame_s_commandIndex = 0;
    checkEnd();
    if (!f.cGame_s_gameWon && !f.cGame_s_gameLost && CardTable::isWonFlowerGarden()) {
        f.cGame_s_fastHand = true;
        if (CardTable::autoMovesFlowerGarden()) CardTable::checkCursorAfterMove();
    }
    if (f.cGame_s_zone == kBedZone && !f.cGame_s_gameLost &&
        CardTable::countFaceUp(tablePile(f.cGame_s_cursorPile)) == 0) {
        CardTable::moveColumnCursor(3, false);
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    switch (f.cGame_s_handAction) {
    case 4: putDown(); break;
    case 5: sent(); break;
    default: CardTable::setHandAction(-1); break;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
    checkEnd();
    CardTable::checkCursorAfterMove();
}

void runCommand()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex;
    if (command == nullptr || i >= command->m_length) {
        commandEnd();
        return;
    }
    f.cGame_s_stateChanged = true;
    if (command->get(i) == kStepCursor && i + 3 < command->m_length) {
        stepCursor();
    } else {
        f.cGame_s_commandIndex = i + 1;
        CardTable::setHandAction(5);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

}  // namespace flower
