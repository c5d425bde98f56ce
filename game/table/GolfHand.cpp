#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on Golf's table, and Golf's commands. A turned stock card wrote
// its undo record as the hand started (kind 4); a played column card writes kind 8 here,
// before the waste card changes. After every move the won test, then the lost test.

namespace golf {
namespace {

constexpr std::int32_t kNoIcon = -1;
constexpr std::int32_t kMenuIcon = 7;

void turned()
{
    StaticFields& f = statics();
    f.cGame_s_baseCard = f.cGame_s_movingCard;
    if (f.cGame_s_stockCount > 0) return;
    cGame::setSoftkeys(kNoIcon, kMenuIcon);
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_zone = kTableau;
    cursorToFilled(0, 3);
}

// Columns 0..2 look right for cards, columns 3..6 left, so the cursor keeps to the middle.
void played()
{
    StaticFields& f = statics();
    const std::int32_t column = f.cGame_s_cursorPile;
    const std::int32_t slot = f.cGame_s_cursorCard;
    const std::int32_t c = slotOf(tablePile(column), slot);
    CardTable::recordUndo(undo::kToBase, false);
    CardTable::recordMove(5, c, -1);
    f.cGame_s_golfWasteRedraw = true;
    f.cGame_s_baseCard = c;
    putSlot(tablePile(column), slot, 0);
    f.cGame_s_clearedCards += 1;
    CardTable::setRedrawBox(kColumnX + kColumnWidth * column, kColumnY + kStep * slot, kColumnWidth,
                            45);
    CardTable::checkWinGolf();
    if (f.cGame_s_gameWon) {
        f.cGame_s_zone = kWaste;
    } else {
        cursorToFilled(column, column >= 3 ? 2 : 3);
    }
}

// Step 10 outside the stock: the cursor goes there first and the step runs again.
bool turnStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone != kStock) {
        CardTable::toZone(kStock);
        return false;
    }
    if (f.cGame_s_stockCount > 0) CardTable::turnStockCard();
    return true;
}

std::int32_t operand(std::int32_t k)
{
    const StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex + k;
    return command != nullptr && command->inBounds(i) ? command->data()[i] : 0;
}

// The cursor card onto the waste; a card that does not fit (the table changed under the
// command) is left where it is.
void playStep()
{
    StaticFields& f = statics();
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    if (!fitsWaste(c, f.cGame_s_baseCard)) return;
    CardTable::setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

// The operands a step of code step takes, after running it; -1 when it must run again.
std::int32_t runStep(std::int32_t step)
{
    StaticFields& f = statics();
    switch (step) {
    case kStepCursor:
        f.cGame_s_cursorPile = operand(1);
        f.cGame_s_cursorCard = operand(2);
        CardTable::toZone(kTableau);
        return 2;
    case kStepPlay: playStep(); return 0;
    case kStepTurn: return turnStep() ? 0 : -1;
    default: return 0;
    }
}

void finishCommand()
{
    StaticFields& f = statics();
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    if (f.cGame_s_zone == kTableau && !card::present(c)) {
        cursorToFilled(f.cGame_s_cursorPile, 3);
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_handAction == 1) turned();
    if (f.cGame_s_handAction == 5) played();
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
    if (!f.cGame_s_gameWon && f.cGame_s_stockCount == 0 && !CardTable::findHintGolf()) {
        f.cGame_s_gameLost = true;
    }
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
    if (operands >= 0) f.cGame_s_commandIndex += 1 + operands;
}

}  // namespace golf
