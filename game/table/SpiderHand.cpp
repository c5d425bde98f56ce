#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Spider.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

// The end of a hand action on Spider's table, the row deal's paced steps and the command that
// carries a complete run to a foundation. Every put-down and every row deal ends with the run
// removal and the lost test; the lost test waits while a command is pending (its end runs it),
// since the run it carries may change the table.

namespace spider {
namespace {

constexpr std::int32_t kLiftRun = 0;
constexpr std::int32_t kPutDownRun = 1;
constexpr std::int32_t kCursorToColumn = 2;
constexpr std::int32_t kToFoundationZone = 3;

void effectAtHand()
{
    const TesselPlayer* hand = statics().cGame_s_handPlayer;
    if (hand != nullptr) CardTable::playOverlayEffect(0, hand->m_x, hand->m_y);
}

void afterChange()
{
    const StaticFields& f = statics();
    if (f.cGame_s_autoFoundationOn && !f.cGame_s_commandPending) CardTable::removeRunSpider();
    CardTable::checkNoMovesSpider();
}

// A hand lifted from two columns has no records that could return its cards: once it is down,
// no older record describes the table either.
void forgetTwoColumnHand()
{
    StaticFields& f = statics();
    if (!f.cGame_s_heldTwoColumns || f.cGame_s_heldCount > 0) return;
    f.cGame_s_heldTwoColumns = false;
    CardTable::initUndoLog();
}

// A run that has left stays out. Its records would return it to the column it left, where
// it would leave again at once: an undo that changes nothing. So nothing is left to undo.
void forgetRemovedRun() { CardTable::initUndoLog(); }

void putDown()
{
    StaticFields& f = statics();
    const std::int32_t held = f.cGame_s_heldCount;
    const bool onFoundation = f.cGame_s_zone == kFoundations;
    CardTable::dropAllHeld(false);
    forgetTwoColumnHand();
    if (onFoundation) forgetRemovedRun();
    while (CardTable::turnUpColumnTops()) {}
    if (onFoundation) {
        effectAtHand();
        toFirstFilledColumn();
        CardTable::checkWinFoundationsFull();
    }
    if (!f.cGame_s_gameWon) afterChange();
    CardTable::setHandAction(-1);
    if (held > 1 && !onFoundation) {
        CardTable::setRedrawBox(kColumnX + kColumnWidth * f.cGame_s_cursorPile, kColumnY,
                                kColumnWidth, kFrameHeight - kColumnY);
    }
}

void startRowDeal()
{
    StaticFields& f = statics();
    CardTable::setHandAction(-1);
    f.cGame_s_dealStep = 0;
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis();
    f.cGame_s_playPhase = PLAY_DEAL_STEP;
}

void endRowDeal()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau) {
        f.cGame_s_cursorCard = lastCardIndex(tablePile(f.cGame_s_cursorPile));
    } else if (f.cGame_s_stockCount == 0) {
        toFirstFilledColumn();
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
    if (f.cGame_s_stockCount == 0) {
        cGame::setSoftkeys(-1, f.cGame_s_softkeyRight);
        f.cGame_s_redrawRequest = 1;
    }
    afterChange();
}

std::int32_t operand(std::int32_t k)
{
    const StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    const std::int32_t i = f.cGame_s_commandIndex + k;
    return command != nullptr && command->inBounds(i) ? command->data()[i] : 0;
}

// Step 0: the run's cards one a frame into the hand, which lands at once.
void liftRunCard()
{
    StaticFields& f = statics();
    f.cGame_s_heldFrom = f.cGame_s_cursorPile;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
    CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep,
                              f.cGame_s_cursorPile <= 2 ? 3 : 9);
    const bool more = f.cGame_s_heldCount < kRunLength && card::present(cursorCard());
    f.cGame_s_autoRepeat = more;
    CardTable::glideHand();
    if (more) {
        f.cGame_s_playPhase = PLAY_AUTO_QUEUE;
        return;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_commandIndex += 1;
}

std::int32_t playStep(std::int32_t step)
{
    StaticFields& f = statics();
    switch (step) {
    case kLiftRun: liftRunCard(); return -1;
    case kPutDownRun:
        CardTable::setHandAction(4);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        return 0;
    case kCursorToColumn:
        f.cGame_s_zone = kTableau;
        f.cGame_s_cursorPile = operand(1);
        f.cGame_s_cursorCard = lastCardIndex(tablePile(f.cGame_s_cursorPile));
        return 1;
    case kToFoundationZone: CardTable::toZone(kFoundations); return 0;
    default: return 0;
    }
}

void finishCommand()
{
    StaticFields& f = statics();
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    f.cGame_s_autoRepeat = false;
    if (!card::present(cursorCard())) CardTable::moveColumnCursor(3, false);
    CardTable::toZone(kTableau);
    CardTable::turnUpColumnTops();
    CardTable::checkWinFoundationsFull();
    if (!f.cGame_s_gameWon) afterChange();
}

}  // namespace

void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    f.cGame_s_playPhase = PLAY_RETARGET;
    switch (f.cGame_s_handAction) {
    case 4: putDown(); break;
    case 5: startRowDeal(); break;
    default: CardTable::setHandAction(-1); break;
    }
}

// One card of the row each time the timer has run out, column by column.
void dealStep()
{
    StaticFields& f = statics();
    if (!cGame::isTimerExpired()) return;
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_stateChanged = true;
    CardTable::recordMove(4, card::kNone, -1);
    ByteArray* pile = tablePile(f.cGame_s_dealStep);
    if (f.cGame_s_stockCount > 0) {
        const std::int32_t c = slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
        putSlot(pile, CardTable::countLeading(pile), c | card::kFaceUp);
        f.cGame_s_stockCount -= 1;
    }
    if (f.cGame_s_dealStep < tablePileCount() - 1) {
        f.cGame_s_dealStep += 1;
        f.cGame_s_timerLo = java_lang_System::currentTimeMillis() + kRowDealMillis;
        f.cGame_s_backgroundDirty = true;
        return;
    }
    endRowDeal();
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
    const std::int32_t operands = playStep(command->data()[f.cGame_s_commandIndex]);
    if (operands >= 0) f.cGame_s_commandIndex += 1 + operands;
}

}  // namespace spider

// Every column is examined, so a complete run at a later column's end leaves even while an
// earlier column ends in an Ace without one.
void CardTable::removeRunSpider()
{
    using namespace spider;
    if (firstEmptyFoundation() < 0) return;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const ByteArray* pile = tablePile(i);
        const std::int32_t last = lastCardIndex(pile);
        if (last < kRunLength - 1 || card::rank(slotOf(pile, last)) != card::kAce) continue;
        bool run = true;
        for (std::int32_t k = last; k > last - (kRunLength - 1) && run; --k) {
            run = canPlaceSpider(slotOf(pile, k), slotOf(pile, k - 1), true);
        }
        if (!run) continue;
        queueCommand({kCursorToColumn, i, kLiftRun, kToFoundationZone, kPutDownRun});
        return;
    }
}

void CardTable::checkWinFoundationsFull()
{
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        if (!card::present(slotOf(foundationPile(i), spider::kRunLength - 1))) return;
    }
    statics().cGame_s_gameWon = true;
}

void CardTable::checkNoMovesSpider()
{
    StaticFields& f = statics();
    if (f.cGame_s_gameWon || f.cGame_s_commandPending) return;
    if (f.cGame_s_stockCount > 0 && !spider::anyColumnEmpty()) return;
    if (!findHintSpider()) f.cGame_s_gameLost = true;
}
