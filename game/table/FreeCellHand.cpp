#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a hand action on FreeCell's table, and the automatic pass: a script {find,
// carry} that repeats until the find has nothing left to send. Aces and Twos always go up;
// a higher card only once both foundations of the other colour are one rank below it, so no
// card goes up that a column may still need. The '0' key's pass sends every fitting card.

namespace freecell {
namespace {

constexpr std::int32_t kFind = 2;
constexpr std::int32_t kToFoundationZone = 3;
constexpr std::int32_t kPutDown = 1;
constexpr std::int32_t kPickUp = 0;
constexpr std::int32_t kCarry = 7;

void putDown()
{
    StaticFields& f = statics();
    CardTable::dropAllHeld(false);
    if (f.cGame_s_zone == kFoundations) CardTable::checkWinKings();
    startPass();
    if (!f.cGame_s_gameWon) CardTable::checkNoMovesFreeCell();
    CardTable::setHandAction(-1);
}

// The card at the cursor (a column's last card or a cell's) onto its suit's foundation.
void carried()
{
    StaticFields& f = statics();
    const bool cell = f.cGame_s_zone == kCellZone;
    const std::int32_t c = cell ? cellCard(f.cGame_s_cellSlot) : cursorCard();
    const std::int32_t suit = card::suit(c);
    ByteArray* foundation = foundationPile(suit);
    putSlot(foundation, CardTable::countLeading(foundation), c);
    f.cGame_s_clearedCards += 1;
    CardTable::recordMove(5, c, suit);
    if (cell) {
        putSlot(f.cGame_s_freeCells, f.cGame_s_cellSlot, 0);
    } else {
        putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
        CardTable::moveColumnCursor(1, false);
    }
    CardTable::setCursorAnim(1);
    CardTable::setHandAction(-1);
    CardTable::checkCursorAfterMove();
}

// Both foundations of the other colour hold cards, show no Ace and reach rank r - 1.
bool otherColourReaches(std::int32_t suit, std::int32_t r)
{
    const std::int32_t first = suit < 2 ? 2 : 0;
    for (std::int32_t k = first; k < first + 2; ++k) {
        const ByteArray* pile = foundationPile(k);
        const std::int32_t top = slotOf(pile, lastCardIndex(pile));
        if (!card::present(top) || card::rank(top) == card::kAce || card::rank(top) < r - 1) {
            return false;
        }
    }
    return true;
}

bool safeToSend(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    return statics().cGame_s_forcedAutoMove || r == card::kAce || r == card::kTwo ||
           otherColourReaches(card::suit(c), r);
}

bool fitsOwn(std::int32_t c, std::int32_t k)
{
    return card::present(c) && card::suit(c) == k && foundationTakes(c, k);
}

// The card that fits foundation k: the cells' first, else a column's last card; the cursor
// goes there when it may be sent.
bool findFor(std::int32_t k)
{
    StaticFields& f = statics();
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        if (!fitsOwn(cellCard(cell), k)) continue;
        if (!safeToSend(cellCard(cell))) return false;
        toCell(cell);
        return true;
    }
    for (std::int32_t j = 0; j < tablePileCount(); ++j) {
        const std::int32_t c = slotOf(tablePile(j), lastCardIndex(tablePile(j)));
        if (!fitsOwn(c, k)) continue;
        if (!safeToSend(c)) return false;
        f.cGame_s_cursorPile = j;
        CardTable::moveColumnCursor(1, false);
        CardTable::toZone(kTableau);
        return true;
    }
    return false;
}

bool findNext()
{
    for (std::int32_t k = 0; k < 4; ++k) {
        if (findFor(k)) return true;
    }
    return false;
}

// The cursor leaves a place the pass emptied: an empty column to the left, an empty cell to
// the previous occupied one, or to the columns when every cell is empty.
void cursorOffEmptyPlace()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kTableau && columnEmpty(f.cGame_s_cursorPile)) {
        CardTable::moveColumnCursor(2, false);
    } else if (f.cGame_s_zone == kCellZone && !card::present(cellCard(f.cGame_s_cellSlot))) {
        const std::int32_t slot = f.cGame_s_cellSlot;
        for (std::int32_t n = 1; n <= kCells; ++n) {
            const std::int32_t k = ((slot - n) % kCells + kCells) % kCells;
            if (card::present(cellCard(k))) {
                toCell(k);
                return;
            }
        }
        CardTable::toColumn(f.cGame_s_cursorPile);
        if (columnEmpty(f.cGame_s_cursorPile)) CardTable::moveColumnCursor(3, false);
    }
}

void endPass()
{
    StaticFields& f = statics();
    f.cGame_s_commandPending = false;
    f.cGame_s_forcedAutoMove = false;
    f.cGame_s_autoRepeat = false;
    f.cGame_s_playPhase = PLAY_RETARGET;
    CardTable::checkWinKings();
    if (f.cGame_s_gameWon) {
        f.cGame_s_showHand = false;
        return;
    }
    CardTable::checkNoMovesFreeCell();
    if (f.cGame_s_gameLost) return;
    cursorOffEmptyPlace();
    if (f.cGame_s_autoMoveCount == 0) CardTable::setCursorAnim(2);
}

void handStep(std::int32_t action, std::int32_t phase)
{
    CardTable::setHandAction(action);
    statics().cGame_s_playPhase = phase;
}

// One step; false when it ended the script.
bool playStep(std::int32_t step)
{
    StaticFields& f = statics();
    switch (step) {
    case kPickUp:
        CardTable::pickUpCard();
        handStep(3, PLAY_RETARGET);
        return true;
    case kPutDown: handStep(4, PLAY_HAND_DONE); return true;
    case kFind:
        if (!findNext()) {
            endPass();
            return false;
        }
        f.cGame_s_autoMoveCount += 1;
        f.cGame_s_hintShown = false;
        return true;
    case kToFoundationZone: CardTable::toFoundation(card::suit(heldCard(0))); return true;
    case kCarry: handStep(5, PLAY_HAND_DONE); return true;
    default: return true;
    }
}

void finishScript()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    f.cGame_s_autoRepeat = false;
    CardTable::checkCursorAfterMove();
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

void runCommand()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    if (command == nullptr || !command->inBounds(f.cGame_s_commandIndex)) {
        finishScript();
        return;
    }
    f.cGame_s_stateChanged = true;
    const std::int32_t step = command->data()[f.cGame_s_commandIndex];
    if (!playStep(step)) return;
    if (step == kCarry && command->data()[0] == kFind) {
        f.cGame_s_autoRepeat = true;
        f.cGame_s_commandIndex = 0;
    } else {
        f.cGame_s_commandIndex += 1;
    }
}

}  // namespace freecell
