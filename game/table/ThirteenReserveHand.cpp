#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ThirteenReserve.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on the thirteen-card reserve's table, and its command queue. A
// card sent to a foundation writes kind 6, whose chain-start byte says whether a player's
// shortcut began the send (one undo takes it back with the automatic sends after it); a
// reserve card into an empty pile writes kind 7, taken back with the move that emptied it.
// After every move the automatic moves, then the won and lost tests once none is queued.

namespace thirteen {
namespace {

constexpr std::int32_t kEffectY = 104;

void effectOnFoundation(std::int32_t slot)
{
    CardTable::playOverlayEffect(0, kPileX + 28 + kPileWidth * slot, kEffectY);
}

// Nothing queued after a move: the deal is over or the table waits for the player.
void settleAfterMove()
{
    StaticFields& f = statics();
    CardTable::autoMoveThirteenReserve(false);
    if (!f.cGame_s_commandPending) CardTable::checkNoMovesThirteenReserve();
}

void turned()
{
    StaticFields& f = statics();
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, f.cGame_s_movingCard | card::kFaceUp);
    f.cGame_s_wasteCount += 1;
    settleAfterMove();
}

void putDown()
{
    StaticFields& f = statics();
    const bool onFoundation = f.cGame_s_zone == kFoundations;
    CardTable::dropAllHeld(f.cGame_s_zone == kTableau &&
                           f.cGame_s_cursorPile != f.cGame_s_heldFrom);
    CardTable::setHandAction(-1);
    if (onFoundation) {
        CardTable::checkWinThirteenReserve();
        effectOnFoundation(f.cGame_s_zoneSlot);
    }
    if (!f.cGame_s_gameWon) settleAfterMove();
}

// The card a send takes from the cursor's zone; 0 outside the waste, the reserve and a pile's
// last card.
std::int32_t cardToSend()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kWaste: return wasteTop();
    case kReserve: f.cGame_s_cellSlot = reserveCount() - 1; return reserveCard();
    case kTableau:
        f.cGame_s_cursorCard = lastCardIndex(tablePile(f.cGame_s_cursorPile));
        return lastOfPile(f.cGame_s_cursorPile);
    default: return 0;
    }
}

void takeSent()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kWaste:
        f.cGame_s_wasteCount -= 1;
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, 0);
        break;
    case kReserve: putSlot(f.cGame_s_freeCells, f.cGame_s_cellSlot, 0); break;
    default: putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0); break;
    }
}

// The rule is tested again here: the table may have changed since the send was asked for.
void sent()
{
    StaticFields& f = statics();
    const std::int32_t c = cardToSend();
    if (!fitsFoundation(c)) return;
    const std::int32_t suit = card::suit(c);
    CardTable::recordUndo(undo::kReserveMove, false);
    ByteArray* foundation = foundationPile(suit);
    putSlot(foundation, CardTable::countLeading(foundation), c);
    f.cGame_s_clearedCards += 1;
    const std::int32_t zone = f.cGame_s_zone;
    f.cGame_s_zone = kFoundations;
    CardTable::recordMove(5, c, suit);
    f.cGame_s_zone = zone;
    takeSent();
    effectOnFoundation(suit);
    CardTable::setCursorAnim(1);
    CardTable::checkCursorAfterMove();
}

void refilled()
{
    StaticFields& f = statics();
    if (reserveCount() == 0) return;
    for (std::int32_t i = 0; i < kPiles; ++i) {
        if (!pileEmpty(i)) continue;
        f.cGame_s_turnedPile = i;
        CardTable::recordUndo(undo::kReserveRefill, false);
        putSlot(tablePile(i), 0, reserveCard());
        putSlot(f.cGame_s_freeCells, reserveCount() - 1, 0);
        return;
    }
}

std::int32_t operand(std::int32_t k)
{
    const StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex + k;
    return command != nullptr && command->inBounds(i) ? command->data()[i] : 0;
}

void handStep(std::int32_t action)
{
    CardTable::setHandAction(action);
    statics().cGame_s_playPhase = PLAY_HAND_DONE;
}

// Runs step; the operands it takes.
std::int32_t runStep(std::int32_t step)
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_RETARGET;
    switch (step) {
    case kStepToWaste: f.cGame_s_zone = kWaste; return 0;
    case kStepToReserve: f.cGame_s_zone = kReserve; return 0;
    case kStepRestoreZone:
        f.cGame_s_zone = operand(1);
        CardTable::setHandAction(-1);
        return 1;
    case kStepSend: handStep(5); return 0;
    case kStepRefill: handStep(6); return 0;
    default: return 0;
    }
}

// The queue's end: the next automatic move, else the end tests and the cursor's repair.
void finishCommand()
{
    StaticFields& f = statics();
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    CardTable::autoMoveThirteenReserve(f.cGame_s_dealAutoMoves);
    if (f.cGame_s_commandPending) return;
    f.cGame_s_playPhase = PLAY_RETARGET;
    CardTable::checkWinThirteenReserve();
    if (!f.cGame_s_gameWon) CardTable::checkNoMovesThirteenReserve();
    CardTable::checkCursorAfterMove();
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    const std::int32_t action = f.cGame_s_handAction;
    switch (action) {
    case 1: turned(); break;
    case 4: putDown(); break;
    case 5: sent(); break;
    case 6: refilled(); break;
    default: break;
    }
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
    // A send outside a command (the quick move) ends as a command does.
    if (action == 5 && !f.cGame_s_commandPending) finishCommand();
}

void runCommand()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    if (command == nullptr || f.cGame_s_commandIndex < 0 ||
        f.cGame_s_commandIndex >= command->m_length) {
        finishCommand();
        return;
    }
    f.cGame_s_stateChanged = true;
    const std::int32_t operands = runStep(command->data()[f.cGame_s_commandIndex]);
    f.cGame_s_commandIndex += 1 + operands;
}

}  // namespace thirteen

void CardTable::landStockCardThirteenReserve()
{
    StaticFields& f = statics();
    if (f.cGame_s_playPhase != PLAY_HAND_DONE || f.cGame_s_handAction != 1) return;
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, f.cGame_s_movingCard | card::kFaceUp);
    f.cGame_s_wasteCount += 1;
    setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
}
