#include "game/table/GridCapture.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Grid capture: a card captures a neighbour of its rank or suit by moving onto its cell; the
// three stock cards come one by one as captures earn them, into empty cells. Won with 17
// captures, lost as soon as nothing can be played (also while an unearned stock waits).

namespace gridcapture {
namespace {

constexpr std::int32_t kCaptureSound = 11;
constexpr std::int32_t kEffectDx = 28;
constexpr std::int32_t kEffectDy = 34;

void newTable()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = nullptr;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = newByteArray(kShape.handSlots);
    f.cGame_s_heldCount = 0;
    f.cGame_s_waste = newByteArray(kShape.wasteSlots);
    f.cGame_s_wasteCount = 0;
    f.cGame_s_piles = CardTable::emptyPiles(kCells, kShape.pileSlots);
    f.cGame_s_captureSuitGone = false;
    f.cGame_s_captureRowCleared = false;
}

void setFirstPick(std::int32_t cell)
{
    statics().cGame_s_firstPickPile = cell;
    statics().cGame_s_firstPickCard = cell < 0 ? -1 : 0;
}

bool rowEmpty(std::int32_t row)
{
    for (std::int32_t c = 0; c < kColumns; ++c) {
        if (card::present(cardAt(row * kColumns + c))) return false;
    }
    return true;
}

// The deal's challenge facts, each set once: a suit of the dealt grid gone, a row emptied.
void noteFacts()
{
    StaticFields& f = statics();
    if (!f.cGame_s_captureSuitGone &&
        (f.cGame_s_suitMask & ~CardTable::suitMaskOfFirstCards()) != 0) {
        f.cGame_s_captureSuitGone = true;
    }
    if (!f.cGame_s_captureRowCleared) {
        for (std::int32_t r = 0; r < kRows; ++r) {
            if (rowEmpty(r)) f.cGame_s_captureRowCleared = true;
        }
    }
}

// After every move: 17 captures win, a table with nothing left to play loses.
void checkEnd()
{
    StaticFields& f = statics();
    if (f.cGame_s_clearedCards >= kWinningCaptures) {
        f.cGame_s_gameWon = true;
    } else if (noMoveLeft()) {
        f.cGame_s_gameLost = true;
    }
}

// The first pick's card moves onto the cursor cell's, its own cell left empty.
void capture()
{
    StaticFields& f = statics();
    const std::int32_t to = f.cGame_s_cursorPile;
    const std::int32_t from = f.cGame_s_firstPickPile;
    f.cGame_s_stateChanged = true;
    CardTable::recordUndo(undo::kRemovePair, false);
    CardTable::recordMove(5, cardAt(to), -1);
    putSlot(tablePile(to), 0, cardAt(from));
    putSlot(tablePile(from), 0, 0);
    noteFacts();
    CardTable::setCursorAnim(1);
    CardTable::playOverlayEffect(0, kGridX + kEffectDx + kCellWidth * (to % kColumns),
                                 kGridY + kEffectDy + kCellHeight * (to / kColumns));
    f.cGame_s_clearedCards += 1;
    checkEnd();
    cGame::playSound(0, kCaptureSound, 1, true);
}

// PLAY_APPLY_PAIR: the first pick captures the cursor cell's card, or the select is refused.
void applyCapture()
{
    StaticFields& f = statics();
    if (CardTable::canPairGridCapture(f.cGame_s_cursorPile, f.cGame_s_firstPickPile)) {
        capture();
    } else {
        CardTable::setCursorAnim(2);
    }
    setFirstPick(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// A select on a card: the first pick, its own cell again clears it, another cell captures.
void pickCell()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_firstPickPile < 0) {
        setFirstPick(f.cGame_s_cursorPile);
        f.cGame_s_playPhase = PLAY_INPUT;
    } else if (f.cGame_s_firstPickPile == f.cGame_s_cursorPile) {
        setFirstPick(-1);
        f.cGame_s_playPhase = PLAY_INPUT;
    } else {
        f.cGame_s_playPhase = PLAY_APPLY_PAIR;
    }
}

// The released stock card lies on the waste until the hand has glided there to take it.
void released()
{
    StaticFields& f = statics();
    CardTable::recordMove(6, -1, -1);
    CardTable::recordUndo(undo::kPickUp, false);
    putSlot(f.cGame_s_waste, 0, f.cGame_s_movingCard);
    f.cGame_s_wasteCount = 1;
    toZone(kWaste, f.cGame_s_cursorPile);
}

// The held stock card into the cursor cell. Its undo record is never written: the pick-up
// from the waste asked for the log to be emptied, so the placement is final.
void placed()
{
    StaticFields& f = statics();
    CardTable::recordUndo(undo::kStockToGrid, true);
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_zone == kGrid) {
        f.cGame_s_heldCount = 0;
        putSlot(tablePile(f.cGame_s_cursorPile), 0, slotOf(f.cGame_s_heldCards, 0));
        putSlot(f.cGame_s_heldCards, 0, 0);
        f.cGame_s_heldFrom = -1;
    }
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_INPUT;
    checkEnd();
}

// PLAY_HAND_DONE. The select of a card acts in the frame after it, whether or not its carry
// has ended by then; the stock's release and the placement wait for the hand.
void handDone()
{
    const StaticFields& f = statics();
    const std::int32_t action = f.cGame_s_handAction;
    if (action != 1 && action != 4) {
        pickCell();
        return;
    }
    if (!f.cGame_s_handDone) return;
    if (action == 1) {
        released();
    } else {
        placed();
    }
}

void select()
{
    StaticFields& f = statics();
    const bool holding = f.cGame_s_heldCount > 0;
    const bool onCard = f.cGame_s_zone == kGrid && card::present(cardAt(f.cGame_s_cursorPile));
    if (!holding && onCard) {
        CardTable::setHandAction(5);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    } else if (!holding && f.cGame_s_zone == kStock && stockAvailable()) {
        f.cGame_s_movingCard = nextStockCard();
        CardTable::setHandAction(1);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        f.cGame_s_stockCount -= 1;
    } else if (holding && f.cGame_s_zone == kGrid && !onCard) {
        CardTable::setHandAction(4);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    } else if (holding) {
        CardTable::setCursorAnim(2);
    }
}

void input()
{
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchGridCapture();
    CardTable::syncTouchSelect();
    statics().cGame_s_showHand = true;
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStock) {
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kStockY;
    } else if (f.cGame_s_zone == kWaste) {
        f.cGame_s_cursorX = kWasteX;
        f.cGame_s_cursorY = kWasteY;
    } else {
        CardTable::cursorPosGridCapture();
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

// Landed on the waste: the released card goes into the hand.
void glide()
{
    StaticFields& f = statics();
    CardTable::glideHand();
    if (f.cGame_s_playPhase != PLAY_INPUT || f.cGame_s_zone != kWaste) return;
    if (f.cGame_s_wasteCount == 0) return;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
}

// No command is queued by this game; one left by another (a lesson's) is dropped.
void dropCommand()
{
    StaticFields& f = statics();
    f.cGame_s_commandPending = false;
    f.cGame_s_commandIndex = 0;
    f.cGame_s_playPhase = PLAY_INPUT;
}

}  // namespace

void toZone(std::int32_t zone, std::int32_t cell)
{
    StaticFields& f = statics();
    f.cGame_s_zone = zone;
    f.cGame_s_cursorPile = cell;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

}  // namespace gridcapture

void CardTable::dealGridCapture()
{
    using namespace gridcapture;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_GRID_CAPTURE;
    newGame();
    f.cGame_s_deckStyle = 0;
    newTable();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    setDeckFaceUp(true);
    shuffleDeck();
    for (std::int32_t i = 0; i < kCells; ++i) putSlot(tablePile(i), 0, slotOf(f.cGame_s_deck, i));
    // The header counts the captures against this.
    f.cGame_s_deckSize = kWinningCaptures;
    f.cGame_s_stockCount = kStockCards;
    f.cGame_s_zone = kGrid;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_cursorX = kGridX;
    f.cGame_s_cursorY = kGridY;
    finishDeal();
    if (noMoveLeft()) f.cGame_s_gameLost = true;
}

void CardTable::updateGridCapture()
{
    using namespace gridcapture;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glide(); break;
    case PLAY_HAND_DONE: handDone(); break;
    case PLAY_APPLY_PAIR: applyCapture(); break;
    case PLAY_AUTO_QUEUE: dropCommand(); break;
    default: break;
    }
    endPlayStep();
}

void CardTable::cursorPosGridCapture()
{
    using namespace gridcapture;
    StaticFields& f = statics();
    const std::int32_t cell = f.cGame_s_cursorPile;
    f.cGame_s_cursorX = kGridX + kCellWidth * (cell % kColumns);
    f.cGame_s_cursorY = kGridY + kCellHeight * (cell / kColumns);
}
